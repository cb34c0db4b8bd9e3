/*
 * Holds the door logic that the door kinds share: trigger contacts ask for opening or closing, and
 * isOpened and isMoving decide whether the request is taken. A taken request sets both flags first
 * and then calls RunDoorAnime, which reads isOpened to know where to go. The end of the move comes
 * back through OpenDoorComplete or CloseDoorComplete, which clear isMoving and switch the blocker.
 * Until isMoving is cleared, the door neither opens nor closes.
 */
#include "scene/DoorBehavior.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "config/GearConfig.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/LayoutProps.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tween.h"
#include "framework/Args.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "scene/FortressManager.h"
#include "scene/GearVO.h"
#include "scene/SceneManager.h"

void DoorBehavior::Awake() {
    KeepClosedPose();
}

void DoorBehavior::KeepClosedPose() {
    // Only the first call stores the pose. Both Awake and SetGearVO call this, and a later call
    // could find the door open and take that pose for the shut one.
    if (m_HasClosedPose) return;
    const engine::Transform* t = moved();
    if (!t) return;
    m_ClosedRotation = t->localRotation();
    m_ClosedPosition = t->localPosition();
    m_HasClosedPose = true;
}

void DoorBehavior::OnTriggerEnter(engine::Collider& other) {
    DoorOpen(other.transform().position(), type);
}

void DoorBehavior::OnTriggerStay(engine::Collider& other) {
    // A visitor inside an open door sets isStay, which holds off DoorClose. While the door is
    // shut, each stay contact repeats the request, so one turned down during a move is taken up
    // once the move has ended.
    if (isOpened) {
        isStay = true;
        return;
    }
    DoorOpen(other.transform().position(), type);
}

void DoorBehavior::OnTriggerExit(engine::Collider&) {
    // Cleared before the call below, because DoorClose refuses while it is set.
    isStay = false;
    if (!isAlwaysOpen) DoorClose(type);
}

void DoorBehavior::DoorOpen(const glm::vec3& pos, DoorType doorType) {
    // Gear state 0 locks the door; a door without a gear has no lock.
    if ((m_GearVo && m_GearVo->state() == 0) || isOpened) return;
    if (isMoving) {
        // Nothing carries a queued request out; it is only kept.
        if (m_moveQueue.empty()) m_moveQueue.push_back({isOpenForward, doorType, true});
        return;
    }
    // The side the visitor comes from, in the door's own frame: the door swings away from it.
    const engine::Transform& self = transform();
    const glm::vec3 forward = self.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float yaw = std::atan2(forward.x, forward.z);
    // Undoing the door's yaw turns the offset into door space. For a door facing world +x the yaw
    // is 90 degrees, so a visitor 2 units away along +x gives side.z = 2 and the door opens
    // backward.
    const glm::vec3 side = glm::angleAxis(-yaw, self.up()) * (pos - self.position());
    bool opened = false;
    if (side.z >= 0.0f && isBackwardOpenable) {
        isOpenForward = false;
        opened = true;
    } else if (side.z < 0.0f && isForwardOpenable) {
        isOpenForward = true;
        opened = true;
    }
    if (opened) {
        isOpened = true;
        isMoving = true;
        RunDoorAnime(true);
    }
    if (!m_GearVo || !m_GearVo->config()) return;
    // A gear that requires an item and is not yet in state 1 stops here, so neither the server
    // request nor the dark room events below go out.
    if (!m_GearVo->config()->requireditem.empty() && m_GearVo->state() != 1) return;
    // Only an opening is news to the server: a door that stayed shut changes nothing of the gear.
    if (opened)
        FortressManager::Instance().SendGearState(SceneManager::Instance().m_CurrentMapId, m_GearVo->uuid(),
                                                  1, "");
    // This does not depend on `opened`: the rooms are announced even when the visitor's side may
    // not be opened.
    if (const auto rooms = GearConfig::Instance().GetDarkRoomList(m_GearVo->id())) {
        for (const int room : *rooms) BroadcastEvent::Dispatch(EventConst::DARK_ROOM_FADEOUT, Args{room});
    }
}

void DoorBehavior::DoorClose(DoorType) {
    if (isStay || !isOpened || isMoving) return;
    isOpened = false;
    isMoving = true;
    RunDoorAnime(true);
}

void DoorBehavior::SetGearVO(std::shared_ptr<GearVO> vo) {
    if (!vo || !vo->config()) {
        Debugger::LogWarningFormat("DoorBehavior: door \"{0}\" is not bound to a gear without a table row",
                                   gameObject().name());
        return;
    }
    // Binding may come before Awake, and RunDoorAnime below needs the shut pose to measure from.
    KeepClosedPose();
    m_GearVo = std::move(vo);
    id = m_GearVo->config()->id;
    // A pooled model may come back from a use that left it moving or visited.
    isStay = false;
    isMoving = false;
    isOpenForward = false;
    m_moveQueue.clear();
    // Only state 1 places the door open; any other state places it shut.
    isOpened = m_GearVo->state() == 1;
    RunDoorAnime(false);
    isForwardOpenable = m_GearVo->config()->forwardOpenable == 1;
    isBackwardOpenable = m_GearVo->config()->backwardOpoenable == 1;
    isAlwaysOpen = m_GearVo->config()->isalwaysopen == 1;
}

void DoorBehavior::OpenDoorComplete() {
    isMoving = false;
    SetPassable(true);
}

void DoorBehavior::CloseDoorComplete() {
    isMoving = false;
    SetPassable(false);
}

void DoorBehavior::SetPassable(bool passable) const {
    engine::GameObject* object = blocker();
    if (!object) return;
    // As a trigger the box no longer blocks, and the obstacle is switched the opposite way so that
    // pathfinding agrees with the collider.
    if (auto* box = object->GetComponent<engine::BoxCollider>()) box->setIsTrigger(passable);
    if (auto* obstacle = object->GetComponent<engine::NavMeshObstacle>()) obstacle->setEnabled(!passable);
}

void DoorBehavior::StopMoving() const {
    if (const engine::Transform* t = moved()) engine::DOTween::Kill(*t);
}

void DoorBehavior::WhenMoved(engine::Tween& tween, bool opened) {
    // The callback holds a reference instead of `this`, since the tween can finish after the door
    // is gone. `opened` is the direction at the start of the move, whatever isOpened says later.
    tween.OnComplete([door = ref<DoorBehavior>(), opened] {
        DoorBehavior* self = door.get();
        if (!self) return;
        if (opened)
            self->OpenDoorComplete();
        else
            self->CloseDoorComplete();
    });
}

// Binding a gear later overwrites the three opening rules from its table row; isLeftDoor keeps the
// value read here.
engine::Component* DoorBehavior::ReadLayout(DoorBehavior& door, const nlohmann::json& properties) {
    const engine::LayoutProps p(properties, door.gameObject().name());
    if (auto v = p.Bool("isAlwaysOpen")) door.isAlwaysOpen = *v;
    if (auto v = p.Bool("isForwardOpenable")) door.isForwardOpenable = *v;
    if (auto v = p.Bool("isBackwardOpenable")) door.isBackwardOpenable = *v;
    if (auto v = p.Bool("isLeftDoor")) door.isLeftDoor = *v;
    return &door;
}
