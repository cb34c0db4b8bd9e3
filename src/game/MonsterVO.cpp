/*
 * Builds a monster's state from its server record and its config row, and applies health changes
 * to that record. AddHealth limits the change, informs onHealthChange, stores the result and then
 * broadcasts it.
 */
#include "game/MonsterVO.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "config/MonsterConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"

MonsterVO::MonsterVO(std::shared_ptr<proto::MonsterProto> proto) : m_Proto(std::move(proto)) {
    if (!m_Proto) m_Proto = std::make_shared<proto::MonsterProto>();
    m_Config = MonsterConfig::Instance().GetItem(m_Proto->id());
    m_Position = Int2::ConvertProto(m_Proto->has_position() ? &m_Proto->position() : nullptr);
    if (m_Proto->has_offset()) m_Offset = m_Proto->offset();
    m_DeathPositioin = {m_Proto->deathpos().x(), 0.0f, m_Proto->deathpos().y()};
}

void MonsterVO::AddHealth(int value) {
    if (!m_Proto) return;
    const int64_t health = m_Proto->health();
    int64_t change = value;
    if (change <= 0) {
        // Health 30 with a value of -50 gives a change of -30, so subscribers get 30. They run
        // before the record is written and still read the old health.
        if (change + health < 0) change = -health;
        if (change != 0) onHealthChange(static_cast<int>(-change));
    }
    const int64_t next = std::clamp<int64_t>(health + change, 0, std::numeric_limits<int32_t>::max());
    m_Proto->set_health(static_cast<int32_t>(next));
    BroadcastEvent::Dispatch(EventConst::UPDATE_CHAR_HEALTH, Args{Arg(weak_from_this().lock())});
}

// Afterwards health() is 0, isDead() is true and AddHealth returns at once.
void MonsterVO::Destroy() {
    RemoveBag();
    m_Proto = nullptr;
    m_Config = nullptr;
}
