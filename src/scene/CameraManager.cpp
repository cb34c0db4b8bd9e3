#include "scene/CameraManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "framework/Debugger.h"
#include "scene/CameraBuild.h"
#include "scene/CameraFollow.h"
#include "scene/CameraMovement.h"

void CameraManager::Init() {
    engine::GameObject* root = engine::GameObject::Find("GameCamera");
    if (!root) {
        Debugger::LogError("CameraManager: no \"GameCamera\" in the first scene");
        return;
    }
    m_Camera = engine::Ref<engine::Camera>(root->GetComponentInChildren<engine::Camera>());
    auto& follow = root->AddComponent<CameraFollow>();
    auto& build = root->AddComponent<CameraBuild>();
    auto& movement = root->AddComponent<CameraMovement>();
    follow.setEnabled(false);
    build.setEnabled(false);
    movement.setEnabled(false);
    m_CameraFollow = engine::Ref<CameraFollow>(&follow);
    m_CameraBuild = engine::Ref<CameraBuild>(&build);
    m_CameraMovement = engine::Ref<CameraMovement>(&movement);
    engine::DontDestroyOnLoad(*root);

    m_Fsm = std::make_unique<States>();
    AddRigState("camera_follow", &follow);
    AddRigState("camera_build", &build);
    AddRigState("camera_movement", &movement);
}

// Entering a state enables its rig alone.
void CameraManager::AddRigState(const std::string& name, engine::Component* rig) {
    engine::Ref<engine::Component> target(rig);
    auto enter = [this, target](const Arg&) {
        for (engine::Component* r : {static_cast<engine::Component*>(m_CameraFollow.get()),
                                     static_cast<engine::Component*>(m_CameraBuild.get()),
                                     static_cast<engine::Component*>(m_CameraMovement.get())})
            if (r) r->setEnabled(r == target.get());
        m_CurrentCamera = target;
    };
    m_Fsm->AddState(name, States::CreateState(enter, nullptr, nullptr));
}

void CameraManager::Update(uint32_t deltaTime) {
    if (m_Fsm) m_Fsm->Update(deltaTime);
}

void CameraManager::setTarget(engine::Transform* target) {
    if (m_CameraFollow) m_Target = engine::Ref<engine::Transform>(target);
}

bool CameraManager::isAbleToOpenUI() const {
    const CameraMovement* movement = m_CameraMovement.get();
    return !movement || movement->IsItemClickAvailable();
}
