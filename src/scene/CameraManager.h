#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/Ref.h"
#include "framework/Arg.h"
#include "framework/BaseInstance.h"
#include "framework/States.h"

namespace engine {
class Camera;
class Component;
class Transform;
}  // namespace engine
class CameraFollow;
class CameraBuild;
class CameraMovement;

// The one game camera under "GameCamera", its three rigs and the state machine that enables one of them:
// "camera_follow", "camera_build" and "camera_movement" (with the world point to hover over).
class CameraManager : public BaseInstance<CameraManager> {
public:
    void Init();
    void Update(uint32_t deltaTime);

    engine::Camera* camera() const { return m_Camera.get(); }
    States* fsm() const { return m_Fsm.get(); }
    engine::Component* currentCamera() const { return m_CurrentCamera.get(); }
    CameraFollow* follow() const { return m_CameraFollow.get(); }
    CameraBuild* build() const { return m_CameraBuild.get(); }
    CameraMovement* movement() const { return m_CameraMovement.get(); }

    // What the follow rig trails (the local player's view); nothing without the rig.
    void setTarget(engine::Transform* target);
    engine::Transform* target() const;
    // Aims the active rig at a point: the build rig locates there, the world-map rig glides over it; any
    // other rig ignores it.
    void setLocation(const glm::vec3& point);
    // Whether a click on the world map may open its field.
    bool isAbleToOpenUI() const;

private:
    void SetCurrentCamera(engine::Component* rig);
    void EnterFollow(const Arg& data);
    void EnterBuild(const Arg& data);
    void EnterMovement(const Arg& data);

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<CameraFollow> m_CameraFollow;
    engine::Ref<CameraBuild> m_CameraBuild;
    engine::Ref<CameraMovement> m_CameraMovement;
    engine::Ref<engine::Component> m_CurrentCamera;
    std::unique_ptr<States> m_Fsm;
};
