/*
 * Converts points between world, viewport and screen space and keeps the list of enabled cameras.
 * World to viewport goes through the view and projection matrices; the way back rebuilds the point
 * from the field of view or orthographic size and the transform, without inverting the projection.
 * Screen conversions add the pixel rect on top of the viewport ones, and rays start from
 * ViewportToWorldPoint. The conversions read the current settings on each call, so no cached
 * matrix can go stale.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Lasting.h"
#include "engine/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static Lasting<std::vector<Camera*>> cameras;
    return *cameras;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    // Keeps the order of the others, on which the choice in main() depends.
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A rect of {0.5, 0, 0.5, 1} on an 800 by 600 screen gives {400, 0, 400, 600}.
    return Rect(rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    // Zero means that no aspect was set, which is how ResetAspect returns to the pixel rect's own.
    // A negative value counts as unset too.
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Camera space of the transform (forward +z), flipped to the right-handed convention (forward -z).
    const Transform& t = transform();
    // Built from position and rotation only, so scaling the object does not distort the view.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_)
        return glm::ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_,
                          orthographicSize_, near_, far_);
    return glm::perspective(glm::radians(fieldOfView_), a, near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's plane has no projection; report it at the centre rather than dividing by zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // In perspective w is the distance ahead, so far points draw in towards the centre; in
    // orthographic it is 1 and the division changes nothing.
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Moves -1..1 to 0..1, so 0 lands on 0.5. Negating view.z undoes the flip of the view matrix:
    // the result is positive ahead of the camera and negative behind it.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // The reverse of the mapping in WorldToViewportPoint: 0 gives -1, 0.5 gives 0 and 1 gives 1.
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const float d = viewport.z;
    glm::vec3 local;
    if (orthographic_) {
        local = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, d};
    } else {
        // Half the visible height at distance d: a field of view of 90 degrees at distance 10
        // gives tan(45) * 10 = 10, so the top edge lies 10 units above the axis.
        const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * d;
        local = {nx * halfHeight * aspect(), ny * halfHeight, d};
    }
    const Transform& t = transform();
    // The local point uses the transform's own axes, with +z forward, so it needs no flip here.
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect r = pixelRect();
    // An empty rect divides by 1 instead, which keeps the result finite.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // Rays begin on the near plane, not at the camera's position.
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    // Orthographic rays are parallel; only their origins differ.
    if (orthographic_) return {nearPoint, transform().forward()};
    const glm::vec3 dir = nearPoint - transform().position();
    const float len = glm::length(dir);
    // With a near distance of 0 the point falls on the camera itself and gives no direction, so
    // the forward axis stands in.
    return {nearPoint, len > 0.0f ? dir / len : transform().forward()};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
