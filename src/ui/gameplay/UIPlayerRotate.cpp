/*
 * Turns the figure by the horizontal pointer movement during a drag, and puts it back to its front
 * pose in each update while no drag is in progress.
 */
#include "ui/gameplay/UIPlayerRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Time.h"

namespace {
constexpr glm::vec3 kFront{0.0f, 180.0f, 0.0f};
}  // namespace

float UIPlayerRotate::RiSpeed() {
    zSpeed = isSlide ? -(pointDisX * engine::Time::deltaTime()) : 0.0f;
    return zSpeed;
}

void UIPlayerRotate::OnDrag(engine::ui::PointerEventData& data) {
    pointDisX = data.delta.x;
    const float f = RiSpeed();
    const glm::vec3 axis = pointDisX > 0.0f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, -1.0f, 0.0f);
    // With a movement of 10 and a frame time of 0.02 s, f is -0.2 and the turn is -110 degrees
    // about y; a movement of -10 gives +110, as the axis flips too.
    const glm::vec3 degrees = axis * pointDisX * f * speedRotate;
    if (engine::Transform* figure = player.get())
        figure->setRotation(glm::quat(glm::radians(degrees)) * figure->rotation());
    // Set after the turn, so the first event of a drag gets factor 0.
    isSlide = true;
}

void UIPlayerRotate::OnEndDrag(engine::ui::PointerEventData&) {
    isSlide = false;
}

void UIPlayerRotate::Update() {
    if (isSlide) return;
    if (engine::Transform* figure = player.get()) figure->setEulerAngles(kFront);
}
