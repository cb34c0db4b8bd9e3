/*
 * Turns screen points into points on a rect by casting a ray at the rect's plane, then moving the
 * hit into local space if needed. The functions build on each other: containment uses the local
 * point, which uses the world point, which uses the ray. A miss travels up as an empty optional
 * and ends as false in the containment test.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, glm::vec2 screen) {
    if (camera) return camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    // Without a camera the ray starts at the pixel itself and runs straight along z, so x and y
    // pass through unchanged.
    return Ray{{screen.x, screen.y, -100.0f}, {0.0f, 0.0f, 1.0f}};
}

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screen,
                                                                                  const Camera* camera) {
    return RayToWorldPointInRectangle(rect, ScreenPointToRay(camera, screen), camera != nullptr);
}

std::optional<glm::vec3> RectTransformUtility::RayToWorldPointInRectangle(const RectTransform& rect,
                                                                          const Ray& ray,
                                                                          bool throughCamera) {
    const glm::vec3 normal = rect.rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    // The normal's sign does not matter, since it enters both dot products. For a rect at z 0 and
    // an overlay ray from z -100, facing is -1 and t is -100 / -1 = 100.
    const float facing = glm::dot(ray.direction, normal);
    // Near zero the ray runs along the plane, and the division below would blow up.
    if (std::abs(facing) < 1e-8f) return std::nullopt;
    const float t = glm::dot(rect.position() - ray.origin, normal) / facing;
    // An overlay canvas may sit on either side of the made-up ray origin; a camera cannot see behind itself.
    if (throughCamera && t < 0.0f) return std::nullopt;
    return ray.GetPoint(t);
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screen,
                                                                                  const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
    if (!world) return std::nullopt;
    return glm::vec2(rect.InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    // Both sides are measured from the pivot, so the point compares directly with the rect,
    // whatever its rotation or scale.
    return local && rect.rect().Contains(*local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

}  // namespace engine::ui
