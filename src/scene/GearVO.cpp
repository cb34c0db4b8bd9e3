/*
 * Finds the gear row by the wire record's id and releases everything on Destroy.
 */
#include "scene/GearVO.h"

#include "config/GearConfig.h"

GearVO::GearVO(std::shared_ptr<proto::GearProto> proto) : m_Proto(std::move(proto)) {
    if (m_Proto) m_Config = GearConfig::Instance().GetGear(m_Proto->id());
}

void GearVO::Destroy() {
    RemoveBag();
    m_Proto = nullptr;
    m_Config = nullptr;
}
