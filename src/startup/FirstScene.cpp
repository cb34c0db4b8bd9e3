/*
 * Builds the first scene from code and offers it to the engine under a name. Build lays out the
 * stage and then adds the root component, whose Awake starts the managers. BuildStage stops short
 * of that last step, so a caller of it has the objects in place and no manager running yet.
 */
#include "startup/FirstScene.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "startup/GameManager.h"
#include "startup/Launch.h"

namespace {
using engine::GameObject;
using engine::ui::RectTransform;

// A full-screen rect under the canvas.
void AddLayerRoot(GameObject& canvas, const char* name) {
    GameObject& layer = GameObject::CreateWith<RectTransform>(name, &canvas.transform());
    auto* rect = layer.GetComponent<RectTransform>();
    // Anchors at the parent's corners with no size difference make the rect as large as the
    // canvas, and keep it so when the canvas changes size.
    rect->setAnchorMin({0.0f, 0.0f});
    rect->setAnchorMax({1.0f, 1.0f});
    rect->setSizeDelta({0.0f, 0.0f});
}
}  // namespace

void FirstScene::Register() {
    engine::Scenes::Register(kName, &FirstScene::Build);
}

void FirstScene::Build() {
    BuildStage();
    // Last: its Awake starts the managers, which look for everything above.
    GameObject::Create("Launch").AddComponent<Launch>();
}

void FirstScene::BuildStage() {
    GameObject& cameraObject = GameObject::Create("GameCamera");
    // The game camera is the main camera: picks and camera looks go through it.
    GameObject& mainCamera = GameObject::Create("Main Camera", &cameraObject.transform());
    mainCamera.setTag("MainCamera");
    mainCamera.AddComponent<engine::Camera>();

    GameObject& uiCamera = GameObject::Create("UICamera");
    auto& canvasCamera = uiCamera.AddComponent<engine::Camera>();

    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("UICanvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.setRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&canvasCamera);
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
    for (const char* layer : {"Hud", "Window", "Sub", "Tip", "WorldView", "Loading"})
        AddLayerRoot(canvasObject, layer);

    GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    // An empty object that GameManager::Init finds by this name and keeps across scene loads; it
    // logs an error when there is none.
    GameObject::Create(GameManager::kTouchInputName);
}
