/*
 * Walks a monster to a point through its navigation agent. SetData stores the point and raises a
 * flag, Start finds the agent and plays the walk, and Update passes a newly set point to the agent
 * once and then watches for arrival. Dispose halts the agent and drops the references.
 */
#include "entity/action/NavMoveAction.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "entity/EntityActor.h"
#include "entity/Monster.h"
#include "framework/Debugger.h"

void NavMoveAction::SetData(const Args& data) {
    if (data.size() >= 3) {
        m_Position = {data[0].GetFloat(), data[1].GetFloat(), data[2].GetFloat()};
    } else if (const glm::vec3* point = data.empty() ? nullptr : data[0].As<glm::vec3>()) {
        m_Position = *point;
    } else {
        Debugger::LogWarning("[NavMoveAction] no destination");
        return;
    }
    m_UpdatePosition = true;
}

void NavMoveAction::Start() {
    m_Monster = dynamic_cast<Monster*>(owner);
    if (!m_Monster) return;
    // The monster's agent sits on its view's root.
    engine::GameObject* root = m_Monster->view() ? m_Monster->view()->gameObject() : nullptr;
    m_Agent = engine::Ref<engine::NavMeshAgent>(root ? root->GetComponent<engine::NavMeshAgent>() : nullptr);
    if (EntityActor* actor = m_Monster->actor()) actor->Play(m_Monster->moveAnim());
}

void NavMoveAction::Update(uint32_t) {
    engine::NavMeshAgent* agent = m_Agent.get();
    if (!owner || !agent) return;
    if (m_UpdatePosition) {
        m_UpdatePosition = false;
        agent->SetDestination(m_Position);
    }
    const glm::vec3 at = OwnerPosition();
    const glm::vec3& to = agent->destination();
    // Arrival is the exact point, or a standstill within kNearEnough: 0.8 away with zero velocity
    // finishes, 0.8 away and still moving goes on.
    if (at == to || (glm::distance(at, to) <= kNearEnough && agent->velocity() == glm::vec3(0.0f))) Finish();
}

void NavMoveAction::Dispose() {
    engine::NavMeshAgent* agent = m_Agent.get();
    // Sending the agent to where it already stands cancels the rest of its path.
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(OwnerPosition());
    m_Agent = engine::Ref<engine::NavMeshAgent>();
    m_Monster = nullptr;
    m_UpdatePosition = false;
    ActionBase::Dispose();
}
