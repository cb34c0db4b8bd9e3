/*
 * Fills in the base walk for interacting with a target. GetTargetPosition computes a stopping
 * point short of the target, CheckComplete decides whether the player is near enough or the agent
 * has arrived, and Complete finishes the walk before it interacts.
 */
#include "entity/action/PrepareOperateAction.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "config/ResourceDD.h"
#include "engine/navigation/NavMeshAgent.h"
#include "entity/IVisit.h"
#include "entity/Player.h"
#include "framework/Util.h"
#include "game/PlayerVO.h"
#include "scene/ResourceVO.h"

namespace {
constexpr float kArrived = 0.1f;
}

bool PrepareOperateAction::NeedsTool() const {
    const auto record = m_Target ? std::dynamic_pointer_cast<ResourceVO>(m_Target->data()) : nullptr;
    const auto& row = record ? record->config() : nullptr;
    return row && row->needPropId != 0;
}

float PrepareOperateAction::Reach() const {
    const auto* visit = dynamic_cast<const IVisit*>(m_Target.get());
    const float range = visit ? visit->visitEffectRange() : 0.0f;
    // A range of 5 gives a reach of 4, while 2 stays 2.
    return range > 2.0f ? range - 1.0f : range;
}

glm::vec3 PrepareOperateAction::GetTargetPosition() {
    const glm::vec3 p = OwnerPosition();
    if (!m_Target) return p;
    float reach = Reach();
    if (NeedsTool()) {
        const auto& record = m_Player ? m_Player->playerVO() : nullptr;
        const auto& row = record ? record->config() : nullptr;
        // A tool resource has its own stopping distance, and CheckComplete skips the reach test
        // for it, so the player walks on to the computed point.
        reach = row ? row->collectToolMinRange : 0.0f;
    }
    const glm::vec3 t = PositionOf(*m_Target);
    const float e = glm::radians(static_cast<float>(std::fmod(Util::GetAngle(t, p), 360.0)));
    // With the target 10 away and a reach of 3, the point lies 7 from the player. Its height stays
    // the player's.
    const float far = glm::distance(t, p) - reach;
    return {p.x - far * std::sin(e), p.y, p.z - far * std::cos(e)};
}

bool PrepareOperateAction::CheckComplete() {
    if (!m_Target) return true;
    const glm::vec3 p = OwnerPosition();
    if (m_TargetPosition == p) return true;
    if (!NeedsTool() && glm::distance(PositionOf(*m_Target), p) <= Reach()) return true;
    // Zero means no destination has been sent yet, so the agent's destination below would be a
    // stale one.
    if (m_TargetPosition == glm::vec3(0.0f)) return false;
    const engine::NavMeshAgent* agent = m_Agent.get();
    // Without an agent nothing walks: interact from here.
    if (!agent) return true;
    if (p == agent->destination()) return true;
    return glm::distance(p, agent->destination()) <= kArrived && agent->velocity() == glm::vec3(0.0f);
}

void PrepareOperateAction::Complete() {
    Player* player = m_Player;
    // Dispose clears m_Player, so the pointer is copied before finishing.
    Finish();
    if (player) player->Interact();
}
