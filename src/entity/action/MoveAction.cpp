/*
 * Walks the player in the requested direction on each physics step. SetData stores the direction
 * and marks it fresh, StepUpdate uses up the mark and moves the controller, and the timer's
 * CheckCompelte finishes the walk if no newer request has set the mark again. Callers therefore
 * have to keep sending requests for the walk to go on.
 */
#include "entity/action/MoveAction.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "entity/BasePlayer.h"
#include "entity/CharacterView.h"
#include "entity/EntityActor.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/Timer.h"
#include "framework/Util.h"
#include "game/PlayerVO.h"

MoveAction::~MoveAction() {
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &MoveAction::OnSneakChange});
    if (m_Timer) m_Timer->Destroy();
}

void MoveAction::SetData(const Args& data) {
    m_IsMove = true;
    // Each request restarts the countdown; there is no timer yet when this runs before Start.
    if (m_Timer) m_Timer->Reset(kEndFrames);
    // A request with fewer than three arguments keeps the walk alive in its old direction.
    if (data.size() < 3) return;
    length = std::min(data[0].GetFloat(), 1.0f);
    x = data[1].GetFloat();
    y = data[2].GetFloat();
}

void MoveAction::Start() {
    m_Player = dynamic_cast<BasePlayer*>(owner);
    if (!m_Player) return;
    m_View = m_Player->characterView();
    m_Anim = m_Player->moveAnim();
    if (EntityActor* actor = m_Player->actor()) actor->Play(m_Anim);
    m_Timer = Timer::Create(
        kEndFrames, [this](const Arg&) { CheckCompelte(); }, {}, false, true);
    cc = engine::Ref<engine::CharacterController>(m_Player->cc());
    BroadcastEvent::Register(EventConst::PLAYER_CHANGE_SNEAK, {this, &MoveAction::OnSneakChange});
}

void MoveAction::OnSneakChange(const Args&) {
    if (!m_Player) return;
    m_Anim = m_Player->moveAnim();
    if (EntityActor* actor = m_Player->actor()) actor->Play(m_Anim);
}

void MoveAction::StepUpdate(uint32_t) {
    m_IsMove = false;
    if (!m_Player || !m_View || !m_View->transform()) return;
    if (EntityActor* actor = m_View->actor()) actor->SetFloat("speed", length);
    const double bearing = Util::GetAngle(glm::vec3(0.0f), glm::vec3(x, 0.0f, y));
    // The bearing is turned back by 45 degrees, and 360 is added so that small ones stay positive:
    // 90 becomes 45 and 30 becomes 345.
    const float heading =
        glm::radians(static_cast<float>(std::fmod(std::fmod(bearing, 360.0) - 45.0 + 360.0, 360.0)));
    const auto& record = m_Player->playerVO();
    const auto& row = record ? record->config() : nullptr;
    const float speed = !row ? 0.0f : m_Player->isSneak() ? row->sneakMoveSpeed : row->navMoveSpeed;
    // A length of 0.5 at speed 4 with a 0.02 s step moves 0.04 units.
    const float step = std::abs(length) * speed * engine::Time::fixedDeltaTime();
    const float dx = step * std::sin(heading);
    const float dz = step * std::cos(heading);
    engine::Transform& root = *m_View->transform();
    const glm::vec3 at = root.position();
    m_View->LookAt(at.x + dx, at.z + dz);
    if (engine::CharacterController* controller = cc.get()) {
        controller->Move({dx, 0.0f, dz});
        // Read again because a collision may have shortened the move; the height is then pinned to
        // skinWidth.
        const glm::vec3 moved = root.position();
        root.setPosition({moved.x, controller->skinWidth, moved.z});
    }
    if (m_Timer && !m_Timer->isRunning()) m_Timer->Start();
}

void MoveAction::CheckCompelte() {
    if (!m_IsMove) Finish();
}

void MoveAction::Dispose() {
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &MoveAction::OnSneakChange});
    // The timer's callback captures this object, so it must not outlive the action.
    if (m_Timer) m_Timer->Destroy();
    m_Timer = nullptr;
    cc = engine::Ref<engine::CharacterController>();
    m_View = nullptr;
    m_Player = nullptr;
    m_Anim.clear();
    length = x = y = 0.0f;
    m_IsMove = false;
    ActionBase::Dispose();
}
