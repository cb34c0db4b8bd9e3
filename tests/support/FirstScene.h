#pragma once

#include <glm/vec2.hpp>

#include "engine/Camera.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// The first scene of the game: the canvas "UICanvas" with its six layer roots, the UI camera and the event
// system, as the window manager expects to find them. Gives the UI camera.
engine::Camera* BuildFirstScene();

// The window manager's layer objects, full size, under a canvas.
void AddLayerRoots(engine::GameObject& canvas);

// The screen point at the middle of a rectangle of the canvas, for injected pointers.
glm::vec2 ScreenCentre(const engine::ui::RectTransform& rect, const engine::Camera* uiCamera);

}  // namespace testing_support
