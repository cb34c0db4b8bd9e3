/*
 * Builds by hand the small scene that interface tests start from. The camera comes first because
 * the canvas is tied to it, then the canvas gets its layers, and an event system is added beside
 * them. The camera pointer handed back is what ScreenCentre needs to turn canvas positions into
 * pointer positions.
 */
#include "support/FirstScene.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"

namespace testing_support {

void AddLayerRoots(engine::GameObject& canvas) {
    using namespace engine;
    for (const char* name : {"Hud", "Window", "Sub", "Tip", "WorldView", "Loading"}) {
        GameObject& layer = GameObject::CreateWith<ui::RectTransform>(name, &canvas.transform());
        auto& rt = static_cast<ui::RectTransform&>(layer.transform());
        // Anchors on opposite corners of the parent with no extra size or offset make each layer
        // fill the canvas.
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
        rt.setSizeDelta({0, 0});
        rt.setAnchoredPosition({0, 0});
    }
}

engine::Camera* BuildFirstScene() {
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
    AddLayerRoots(canvasObject);
    GameObject::Create("EventSystem").AddComponent<ui::EventSystem>();
    // The component stays attached to its object; the caller only borrows the pointer.
    return uiCamera;
}

glm::vec2 ScreenCentre(const engine::ui::RectTransform& rect, const engine::Camera* uiCamera) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (0, 0) and (4, 2)
    // give (2, 1).
    const auto corners = rect.GetWorldCorners();
    return engine::ui::RectTransformUtility::WorldToScreenPoint(uiCamera, (corners[0] + corners[2]) * 0.5f);
}

}  // namespace testing_support
