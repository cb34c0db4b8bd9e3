/*
 * Sets up the game camera with three rigs on one root object and switches between them through a
 * state machine. Init must find the root first; until then the references are empty and the other
 * calls do nothing or return defaults. Entering a state enables its rig through SetCurrentCamera,
 * then sets its offset or position and the camera's angles and field of view. Outside callers
 * steer by setTarget, which feeds the follow rig, and setLocation, which goes to the active rig.
 */
#include "scene/CameraManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Debugger.h"
#include "scene/CameraBuild.h"
#include "scene/CameraFollow.h"
#include "scene/CameraMovement.h"
#include "scene/CameraState.h"

void CameraManager::Init() {
    engine::GameObject* root = engine::GameObject::Find("GameCamera");
    if (!root) {
        Debugger::LogError("CameraManager: no \"GameCamera\" in the first scene");
        return;
    }
    m_Camera = engine::Ref<engine::Camera>(root->GetComponentInChildren<engine::Camera>());
    auto& follow = root->AddComponent<CameraFollow>();
    follow.setCamera(m_Camera.get());
    auto& build = root->AddComponent<CameraBuild>();
    auto& movement = root->AddComponent<CameraMovement>();
    movement.setReferenceCamera(m_Camera.get());
    engine::DontDestroyOnLoad(*root);
    // The rigs share the root's transform and would pull it in different directions, so all start
    // disabled until a state is entered.
    follow.setEnabled(false);
    build.setEnabled(false);
    movement.setEnabled(false);
    m_CameraFollow = engine::Ref<CameraFollow>(&follow);
    m_CameraBuild = engine::Ref<CameraBuild>(&build);
    m_CameraMovement = engine::Ref<CameraMovement>(&movement);

    m_Fsm = std::make_unique<States>();
    // The states need only an enter handler, since SetCurrentCamera switches the previous rig off
    // when the next one comes in.
    m_Fsm->AddState(CameraState::Follow,
                    States::CreateState([this](const Arg& data) { EnterFollow(data); }, nullptr, nullptr));
    m_Fsm->AddState(CameraState::Build,
                    States::CreateState([this](const Arg& data) { EnterBuild(data); }, nullptr, nullptr));
    m_Fsm->AddState(CameraState::Movement,
                    States::CreateState([this](const Arg& data) { EnterMovement(data); }, nullptr, nullptr));
}

void CameraManager::Update(uint32_t deltaTime) {
    if (m_Fsm) m_Fsm->Update(deltaTime);
}

void CameraManager::SetCurrentCamera(engine::Component* rig) {
    // Disabling comes first so that entering the same rig again still leaves it enabled. A null
    // rig leaves none active.
    if (engine::Component* current = m_CurrentCamera.get()) current->setEnabled(false);
    if (rig) rig->setEnabled(true);
    m_CurrentCamera = engine::Ref<engine::Component>(rig);
}

void CameraManager::EnterFollow(const Arg&) {
    CameraFollow* follow = m_CameraFollow.get();
    if (!follow) return;
    SetCurrentCamera(follow);
    // With a target this also jumps the rig into place; without one the rig waits for setTarget to
    // do it.
    follow->setDistance({7.3f, 14.5f, -7.76f});
    follow->setRotate({51.9f, -45.0f, 0.0f});
    follow->smoothing = 10.0f;
    if (engine::Camera* c = m_Camera.get()) c->setFieldOfView(24.8f);
}

// Build mode starts over the local player; without one to start over, the camera stays as it is.
void CameraManager::EnterBuild(const Arg&) {
    CameraBuild* build = m_CameraBuild.get();
    engine::Transform* player = target();
    // Checked before the switch, so a refused entry leaves the previous rig enabled and its
    // settings untouched.
    if (!build || !player) {
        Debugger::LogWarning("CameraManager: build camera without a target; the camera stays as it is");
        return;
    }
    SetCurrentCamera(build);
    build->distance = {10.0f, 19.0f, -10.0f};
    build->smoothing = 10.0f;
    // Starts a glide from wherever the rig stands, so the view travels to the player and does not
    // jump.
    build->Location(player->position());
    if (engine::Camera* c = m_Camera.get()) {
        c->transform().setLocalEulerAngles({54.0f, -45.0f, 0.0f});
        c->setFieldOfView(24.8f);
    }
}

void CameraManager::EnterMovement(const Arg& data) {
    CameraMovement* movement = m_CameraMovement.get();
    if (!movement) return;
    SetCurrentCamera(movement);
    // Only x and z of the point count; a point (120, 5, -40) puts the rig at (120, 700, -40).
    if (const glm::vec3* p = data.Is<glm::vec3>() ? data.As<glm::vec3>() : nullptr)
        movement->transform().setLocalPosition({p->x, 700.0f, p->z});
    else
        Debugger::LogWarning(
            "CameraManager: the world-map camera came without a point; it stays where it is");
    if (engine::Camera* c = m_Camera.get()) {
        c->transform().setLocalPosition(glm::vec3(0.0f));
        c->transform().setLocalEulerAngles({60.0f, 180.0f, 0.0f});
        c->setFieldOfView(6.0f);
        c->setFarClipPlane(10000.0f);
    }
}

// Stored on the follow rig whichever rig is active, because EnterBuild reads the player's position
// from there.
void CameraManager::setTarget(engine::Transform* target) {
    if (CameraFollow* follow = m_CameraFollow.get()) follow->setTarget(target);
}

engine::Transform* CameraManager::target() const {
    CameraFollow* follow = m_CameraFollow.get();
    return follow ? follow->target() : nullptr;
}

void CameraManager::setLocation(const glm::vec3& point) {
    engine::Component* current = m_CurrentCamera.get();
    if (!current || !current->enabled()) return;
    // The pointer is tested as well as compared, so an empty reference can't match.
    if (CameraBuild* build = m_CameraBuild.get(); build && current == build) {
        build->Location(point);
        return;
    }
    if (CameraMovement* movement = m_CameraMovement.get(); movement && current == movement)
        movement->SetTargetPos(point);
}

bool CameraManager::isAbleToOpenUI() const {
    CameraMovement* movement = m_CameraMovement.get();
    // Without the world-map rig there is no drag that could be mistaken for a click.
    return !movement || movement->IsItemClickAvailable();
}
