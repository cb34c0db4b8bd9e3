#pragma once

// The client's stage as its first scene builds it (a camera canvas over six layer roots), with five windows
// under the window layer, each a nested canvas with its own raycaster as the window manager makes them:
// a background, thirteen labelled buttons and thirteen icons, forty graphics a window. Without a canvas, the
// same objects stand with neither canvases nor raycasters.
#include <glm/vec2.hpp>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bench_support {

inline engine::ui::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::ui::RectTransform&>(object.transform());
}

inline engine::GameObject& Node(const char* name, engine::Transform& parent, glm::vec2 position,
                                glm::vec2 size) {
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, &parent);
    Rect(go).setSizeDelta(size);
    Rect(go).setAnchoredPosition(position);
    return go;
}

// Adds the stage and its five windows to the live scene.
inline void BuildWindows(bool withCanvas) {
    using namespace engine;
    using namespace engine::ui;
    Screen::SetResolution(1280, 720);
    GameObject& cameraObject = GameObject::Create("UICamera");
    cameraObject.transform().setPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.setOrthographic(true);
    camera.setOrthographicSize(3.6f);
    GameObject& root = GameObject::CreateWith<RectTransform>("UICanvas");
    if (withCanvas) {
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.setRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.setWorldCamera(&camera);
        root.AddComponent<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
    } else {
        Rect(root).setSizeDelta({1280, 720});
    }
    Transform* windowLayer = nullptr;
    for (const char* name : {"Hud", "Window", "Sub", "Tip", "WorldView", "Loading"}) {
        GameObject& layer = GameObject::CreateWith<RectTransform>(name, &root.transform());
        Rect(layer).setAnchorMin({0, 0});
        Rect(layer).setAnchorMax({1, 1});
        Rect(layer).setSizeDelta({0, 0});
        if (std::string(name) == "Window") windowLayer = &layer.transform();
    }
    for (int w = 0; w < 5; ++w) {
        GameObject& window =
            Node("UIWindow", *windowLayer, {-300.0f + 150.0f * static_cast<float>(w), 0.0f}, {400, 500});
        if (withCanvas) {
            window.AddComponent<GraphicRaycaster>();
            window.AddComponent<Canvas>().setRenderMode(RenderMode::ScreenSpaceCamera);
        }
        window.AddComponent<Image>();
        for (int i = 0; i < 13; ++i) {
            const float y = 220.0f - 34.0f * static_cast<float>(i);
            GameObject& button = Node("Button", window.transform(), {-80, y}, {160, 30});
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            Node("Text", button.transform(), {0, 0}, {150, 28}).AddComponent<Text>().setRaycastTarget(false);
            Node("Icon", window.transform(), {120, y}, {30, 30}).AddComponent<Image>();
        }
    }
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
}

}  // namespace bench_support
