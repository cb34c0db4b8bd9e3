#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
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

// The one game camera under "GameCamera" and the state machine that picks its rig.
class CameraManager : public BaseInstance<CameraManager> {
public:
    void Init();
    void Update(uint32_t deltaTime);

    engine::Camera* camera() const { return m_Camera.get(); }
    States* fsm() const { return m_Fsm.get(); }
    engine::Component* currentCamera() const { return m_CurrentCamera.get(); }
    // What the follow rig trails (the local player's view); nothing without the rig.
    void setTarget(engine::Transform* target);
    engine::Transform* target() const { return m_Target.get(); }

    // The world map takes field clicks only while its camera rig allows them.
    bool isAbleToOpenUI() const;

private:
    void AddRigState(const std::string& name, engine::Component* rig);

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<CameraFollow> m_CameraFollow;
    engine::Ref<CameraBuild> m_CameraBuild;
    engine::Ref<CameraMovement> m_CameraMovement;
    engine::Ref<engine::Component> m_CurrentCamera;
    engine::Ref<engine::Transform> m_Target;
    std::unique_ptr<States> m_Fsm;
};
