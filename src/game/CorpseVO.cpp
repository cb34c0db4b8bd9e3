/*
 * Builds a lootable body from its wire record; an empty record replaces a null one so the
 * constructor can read it unchecked.
 */
#include "game/CorpseVO.h"

#include "config/PlayerConfig.h"

CorpseVO::CorpseVO(std::shared_ptr<proto::CorpseProto> proto) : m_Proto(std::move(proto)) {
    if (!m_Proto) m_Proto = std::make_shared<proto::CorpseProto>();
    m_Config = PlayerConfig::Instance().GetItem(m_Proto->modelid());
    // The record's flat y becomes the world z, and the height is 0.
    m_DeathPositioin = {m_Proto->pos().x(), 0.0f, m_Proto->pos().y()};
    m_BodyPartDict = BodyPartDict(m_Config.get());
}

void CorpseVO::Destroy() {
    RemoveBag();
    m_Proto = nullptr;
    m_Config = nullptr;
}
