/*
 * Plays the death animation chosen by damage type and, for a monster that is the player's current
 * enemy, clears that link.
 */
#include "entity/action/DieAction.h"

#include "entity/EntityActor.h"
#include "entity/IActionOwner.h"
#include "entity/Monster.h"
#include "entity/Player.h"

void DieAction::SetData(const Args& data) {
    m_DamageType = data.empty() ? DamageType::Attack : data[0].GetEnum<DamageType>();
}

void DieAction::Start() {
    if (!owner) return;
    if (EntityActor* actor = owner->actor()) actor->Play(m_DamageType == DamageType::Health ? "die3" : "die");
    auto* monster = dynamic_cast<Monster*>(owner);
    const auto player = BasePlayer::self();
    // Other owners, and monsters the player is not fighting, need nothing beyond the animation.
    if (!monster || !player || player->enemy().get() != monster) return;
    // A dead monster's ring is its loot's.
    monster->ResetVisitEffect();
    player->ClearEnemy();
}

void DieAction::Dispose() {
    m_DamageType = DamageType::Attack;
    ActionBase::Dispose();
}
