/*
 * Adds the hunt to the base machine. MoveState follows the target until InRange holds,
 * AttackTargetState attacks until it no longer does, and both return to the search when LiveTarget
 * gives none. BeAttacked enters the pursuit from outside and skips the search.
 */
#include "entity/ai/MonsterAI.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "entity/IEntityView.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "game/MonsterVO.h"

namespace {
const engine::Transform* RootOf(const IEntity& entity) {
    const IEntityView* view = entity.view();
    return view ? view->transform() : nullptr;
}
}  // namespace

void MonsterAI::InitState() {
    BaseAI::InitState();
    m_States->AddState(AttackTargetState,
                       States::CreateState(
                           nullptr, [this](uint32_t dt, const Arg& data) { AttackTarget_Update(dt, data); },
                           [this](const Arg& data) { AttackTarget_Exit(data); }));
}

bool MonsterAI::InRange(const Player& target) const {
    const engine::Transform* from = RootOf(*m_Monster);
    const engine::Transform* to = RootOf(target);
    const auto& record = m_Monster->monsterVO();
    // A missing view or record counts as out of range, so an attack on such a target falls back to
    // MoveState.
    if (!from || !to || !record) return false;
    // The limit is inclusive: with a range of 2, a distance of exactly 2 attacks.
    return glm::distance(to->position(), from->position()) <= record->range();
}

void MonsterAI::Move_Update(uint32_t, const Arg&) {
    const auto target = LiveTarget();
    if (!target || !m_Monster) {
        SetState(FindTargetState);
        return;
    }
    if (InRange(*target)) {
        SetState(AttackTargetState);
        return;
    }
    if (const engine::Transform* to = RootOf(*target)) m_Monster->Move(to->position());
}

void MonsterAI::AttackTarget_Update(uint32_t, const Arg&) {
    const auto target = LiveTarget();
    if (!target || !m_Monster) {
        SetState(FindTargetState);
        return;
    }
    if (!InRange(*target)) {
        SetState(MoveState);
        return;
    }
    m_Monster->Attack(target);
}

void MonsterAI::AttackTarget_Exit(const Arg&) {
    // The swing under way ends; no new one starts.
    if (m_Monster) m_Monster->StopAttack();
}

void MonsterAI::BeAttacked() {
    // SetState dereferences the machine, which is null before Init and after Destroy.
    if (!m_States) return;
    SetTarget(BasePlayer::self());
    // Should the player be dead or absent, the next Move_Update goes back to searching.
    SetState(MoveState);
}
