#pragma once

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// What the game's first scene holds for its interface: the UI camera, the canvas "UICanvas" on it with the
// six layer roots, and the event system. Answers the UI camera.
inline engine::Camera* BuildUIFirstScene() {
    using namespace engine;
    GameObject& camObject = GameObject::Create("UICamera");
    Camera* uiCamera = &camObject.AddComponent<Camera>();
    uiCamera->setOrthographic(true);
    uiCamera->setOrthographicSize(3.0f);
    camObject.transform().setPosition({0, 0, -100});
    GameObject& canvasObject = GameObject::CreateWith<ui::RectTransform>("UICanvas");
    auto& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvas.setRenderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(uiCamera);
    canvasObject.AddComponent<ui::GraphicRaycaster>();
    ui::Canvas::ForceUpdateCanvases();
    for (const char* name : {"Hud", "Window", "Sub", "Tip", "WorldView", "Loading"}) {
        GameObject& layer = GameObject::CreateWith<ui::RectTransform>(name, &canvasObject.transform());
        auto& rt = static_cast<ui::RectTransform&>(layer.transform());
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
        rt.setSizeDelta({0, 0});
        rt.setAnchoredPosition({0, 0});
    }
    GameObject::Create("EventSystem").AddComponent<ui::EventSystem>();
    return uiCamera;
}

}  // namespace testing_support
