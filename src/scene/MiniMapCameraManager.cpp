/*
 * Makes sure the minimap camera has a render target once it starts, then keeps a shared handle to
 * it. The handle is null until Start has run and stays null without a camera.
 */
#include "scene/MiniMapCameraManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/Debugger.h"

void MiniMapCameraManager::Start() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) {
        Debugger::LogError("MiniMapCameraManager: no camera on " + gameObject().name());
        return;
    }
    // A target already set on the camera is kept and not redrawn here.
    if (!camera->targetTexture()) {
        auto texture = std::make_shared<engine::RenderTexture>(512, 512, 24);
        camera->setTargetTexture(texture);
        texture->Create();
        gameObject().SetActive(true);
        camera->setEnabled(true);
        engine::RenderTexture::setActive(texture);
        // One immediate draw fills the new texture before a screen shows it.
        camera->Render();
    }
    m_RenderTexture = camera->targetTexture();
}

void MiniMapCameraManager::RegisterType() {
    engine::ComponentRegistry::Register(
        "MiniMapCameraManager", [](engine::GameObject& owner, const nlohmann::json&, engine::LayoutContext&) {
            return static_cast<engine::Component*>(&owner.AddComponent<MiniMapCameraManager>());
        });
}
