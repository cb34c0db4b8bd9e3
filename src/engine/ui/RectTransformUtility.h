#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/Camera.h"

namespace engine::ui {

class RectTransform;

// Conversions between screen pixels and rectangles. A null camera means an overlay canvas, whose world
// coordinates are screen pixels.
class RectTransformUtility {
public:
    // The world point of the rect's plane under a screen point; none when the ray misses the plane (parallel,
    // or behind the camera).
    static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screen,
                                                                       const Camera* camera);
    // The same point in the rect's local space (the pivot at the origin).
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screen,
                                                                       const Camera* camera);
    // The same for a ray already made from the screen point (`throughCamera`: it came from a camera, which
    // cannot see behind itself).
    static std::optional<glm::vec3> RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray,
                                                               bool throughCamera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                             const Camera* camera);
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
    static Ray ScreenPointToRay(const Camera* camera, glm::vec2 screen);
};

}  // namespace engine::ui
