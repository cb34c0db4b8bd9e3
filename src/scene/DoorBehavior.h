#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/Component.h"
#include "scene/DoorState.h"
#include "scene/DoorType.h"

namespace engine {
class GameObject;
class Transform;
class Tween;
}  // namespace engine
class GearVO;

// A door that opens when anything with a collider walks into its trigger volume, away from the side it
// comes from, and closes behind it unless it is always open. A door bound to a bunker gear opens only while
// the gear is open. The door kinds say what moves and how.
class DoorBehavior : public engine::Component {
public:
    // The gear table id once bound to a gear, else -1.
    int id = -1;
    int gearId() const { return id; }
    bool isAlwaysOpen = false;
    bool isForwardOpenable = true;
    bool isBackwardOpenable = true;
    // Which leaf of a sliding pair this is.
    bool isLeftDoor = true;
    // Set when the door starts; carried with requests only.
    DoorType type = DoorType::Normal;
    bool isOpened = false;
    bool isStay = false;
    bool isOpenForward = false;
    bool isMoving = false;

    // Opens away from `pos` when the door is closed, still and not locked by its gear; an opening of a gear's
    // door asks the server for the gear's open state. The gear's dark rooms fade in any case.
    void DoorOpen(const glm::vec3& pos, DoorType type);
    // Closes an open, still door that nobody stands in.
    void DoorClose(DoorType type);
    // Follows the gear: placed as its state says, with the row's opening rules. A record without a table row
    // is not bound.
    void SetGearVO(std::shared_ptr<GearVO> vo);
    const std::shared_ptr<GearVO>& gearVO() const { return m_GearVo; }
    const std::vector<DoorState>& moveQueue() const { return m_moveQueue; }

protected:
    DoorBehavior() = default;
    DoorBehavior(const DoorBehavior&) = default;
    // The door settings an asset gives ("isAlwaysOpen", "isForwardOpenable", "isBackwardOpenable",
    // "isLeftDoor"); wrong types are logged and left at their defaults.
    static engine::Component* ReadLayout(DoorBehavior& door, const nlohmann::json& properties);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Moves the door to where `isOpened` says, with or without its animation.
    virtual void RunDoorAnime(bool withAnimation) = 0;
    virtual void OpenDoorComplete();
    virtual void CloseDoorComplete();

    // The object whose box collider and navigation obstacle block the doorway while the door is shut.
    virtual engine::GameObject* blocker() const = 0;
    // The transform the door kind moves; its pose when the door is shut is kept from the first time the
    // door wakes, so every move goes to a pose measured from the shut one.
    virtual engine::Transform* moved() const = 0;
    const glm::quat& closedRotation() const { return m_ClosedRotation; }
    const glm::vec3& closedPosition() const { return m_ClosedPosition; }
    // Ends any move of the moved transform; a finished move calls back on this door while it exists.
    void StopMoving() const;
    void WhenMoved(engine::Tween& tween, bool opened);

private:
    void KeepClosedPose();
    // Shut: the blocker is solid and the obstacle on; open: characters pass.
    void SetPassable(bool passable) const;

    std::shared_ptr<GearVO> m_GearVo;
    std::vector<DoorState> m_moveQueue;
    bool m_HasClosedPose = false;
    glm::quat m_ClosedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_ClosedPosition{0.0f};
};
