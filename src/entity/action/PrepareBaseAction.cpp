/*
 * Walks the player's agent towards a target and hands over to the subclass once it is in reach.
 * Start and Update both ask CheckComplete first and call Complete on a yes; otherwise Update asks
 * GetTargetPosition and redirects the agent when the answer has changed. Start begins listening
 * for sneak changes, and Dispose ends that and clears the members the subclasses read.
 */
#include "entity/action/PrepareBaseAction.h"

#include "engine/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "entity/EntityActor.h"
#include "entity/IEntityView.h"
#include "entity/Player.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/PlayerVO.h"

PrepareBaseAction::~PrepareBaseAction() {
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &PrepareBaseAction::OnSneakChange});
}

void PrepareBaseAction::SetData(const Args& data) {
    m_Target =
        !data.empty() && data[0].Is<std::shared_ptr<IEntity>>() ? data[0].GetObject<IEntity>() : nullptr;
}

void PrepareBaseAction::Start() {
    m_Player = dynamic_cast<Player*>(owner);
    if (m_Player) m_Agent = engine::Ref<engine::NavMeshAgent>(m_Player->navAgent());
    // Asked before the agent is enabled, so a target already in reach needs no walk. Complete can
    // replace this action, hence the immediate return.
    if (CheckComplete()) {
        Complete();
        return;
    }
    if (!m_Player) return;
    BroadcastEvent::Register(EventConst::PLAYER_CHANGE_SNEAK, {this, &PrepareBaseAction::OnSneakChange});
    const auto& record = m_Player->playerVO();
    const auto& row = record ? record->config() : nullptr;
    EntityActor* actor = m_Player->actor();
    if (engine::NavMeshAgent* agent = m_Agent.get()) {
        if (row) agent->speed = m_Player->isSneak() ? row->sneakMoveSpeed : row->navMoveSpeed;
        if (actor) actor->SetFloat("speed", 1.0f);
        agent->setEnabled(true);
    }
    if (actor) actor->Play(m_Player->moveAnim());
}

void PrepareBaseAction::OnSneakChange(const Args&) {
    if (!m_Player) return;
    if (EntityActor* actor = m_Player->actor()) actor->Play(m_Player->moveAnim());
}

void PrepareBaseAction::Update(uint32_t) {
    if (!owner) return;
    if (CheckComplete()) {
        Complete();
        return;
    }
    const glm::vec3 position = GetTargetPosition();
    // An unmoved target causes no new path request.
    if (position == m_TargetPosition) return;
    m_TargetPosition = position;
    if (engine::NavMeshAgent* agent = m_Agent.get()) agent->SetDestination(position);
}

bool PrepareBaseAction::CheckComplete() {
    return true;
}

glm::vec3 PrepareBaseAction::GetTargetPosition() {
    return OwnerPosition();
}

void PrepareBaseAction::Complete() {
    Finish();
}

void PrepareBaseAction::Dispose() {
    engine::NavMeshAgent* agent = m_Agent.get();
    if (agent && agent->isActiveAndEnabled()) {
        // The path is reset while the agent is still enabled; the order cannot be swapped.
        agent->SetDestination(OwnerPosition());
        agent->setEnabled(false);
    }
    m_Agent = engine::Ref<engine::NavMeshAgent>();
    // Needs m_Player, so it has to run before the pointer is cleared below.
    if (engine::CharacterController* cc = m_Player ? m_Player->cc() : nullptr) cc->setEnabled(true);
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &PrepareBaseAction::OnSneakChange});
    m_Target = nullptr;
    m_Player = nullptr;
    m_TargetPosition = glm::vec3(0.0f);
    ActionBase::Dispose();
}
