/*
 * Fills in the base walk for an attack: reach is weapon range, the destination follows the
 * target's current position, and Complete starts the attack or merely finishes when the target is
 * dead or the player is missing.
 */
#include "entity/action/PrepareAttackAction.h"

#include <glm/geometric.hpp>

#include "entity/Player.h"
#include "game/ICharacterVO.h"
#include "game/PlayerVO.h"

bool PrepareAttackAction::TargetDead() const {
    const auto record = m_Target ? std::dynamic_pointer_cast<ICharacterVO>(m_Target->data()) : nullptr;
    return record && record->isDead();
}

bool PrepareAttackAction::CheckComplete() {
    if (!m_Target || TargetDead()) return true;
    const auto& record = m_Player ? m_Player->playerVO() : nullptr;
    // Without a player record the range is 0, so the player would have to stand exactly on the
    // target.
    const float range = record ? record->range() : 0.0f;
    return glm::distance(OwnerPosition(), GetTargetPosition()) <= range;
}

glm::vec3 PrepareAttackAction::GetTargetPosition() {
    return m_Target ? PositionOf(*m_Target) : OwnerPosition();
}

void PrepareAttackAction::Complete() {
    if (m_Target && TargetDead()) {
        Finish();
        return;
    }
    Player* player = m_Player;
    if (!player) {
        Finish();
        return;
    }
    // The attack replaces this action: only locals from here on.
    const bool held = player->attacking();
    const std::shared_ptr<IEntity> target = m_Target;
    player->Attack(target);
    if (!held) player->StopAttack();
}
