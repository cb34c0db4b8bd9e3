/*
 * Moves the build mode rig either by a glide to a point or by the finger, with m_IsLocating
 * deciding which. Location sets the flag and FixedUpdate then closes part of the gap each physics
 * step; a gesture clears it and shifts the rig directly. Gestures arrive only while the component
 * is enabled.
 */
#include "scene/CameraBuild.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Util.h"

void CameraBuild::Location(const glm::vec3& pos) {
    m_IsLocating = true;
    m_Location = pos;
}

void CameraBuild::OnEnable() {
    auto swipe = [this](const engine::Gesture& g) { OnSwipe(&g); };
    m_SwipeListener = engine::Gestures::Add(engine::Gesture::Type::Swipe, swipe);
    m_DragListener = engine::Gestures::Add(engine::Gesture::Type::Drag, swipe);
}

void CameraBuild::OnDisable() {
    engine::Gestures::Remove(m_SwipeListener);
    engine::Gestures::Remove(m_DragListener);
    m_SwipeListener = 0;
    m_DragListener = 0;
}

void CameraBuild::FixedUpdate() {
    if (!m_IsLocating) return;
    // Smoothing 10 with a 0.02 s step covers 0.2 of the remaining gap; the clamp stops a long step
    // from overshooting.
    const float k = std::clamp(smoothing * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    transform().setPosition(glm::mix(transform().position(), m_Location + distance, k));
}

// The finger's screen direction, turned by the angle between the screen and ground axes, moves the rig in
// its own axes: a rig looking along its diagonal follows the finger over the ground.
void CameraBuild::OnSwipe(const engine::Gesture* gesture) {
    if (!gesture) return;
    // Otherwise the next FixedUpdate would pull the rig back toward the old point.
    m_IsLocating = false;
    const double dx = gesture->deltaPosition.x;
    const double dy = gesture->deltaPosition.y;
    const double a = std::fmod(
        Util::GetAngle(glm::vec3(0.0f), glm::vec3(static_cast<float>(dx), 0.0f, static_cast<float>(dy))),
        360.0);
    // The added 360 keeps the angle from going negative: 10 with an offset of 45 gives 325.
    const double b = std::fmod(a - offsetAngle + 360.0, 360.0);
    const double m = std::abs(std::sqrt(dx * dx + dy * dy));
    const double r = b * 3.1415927 / 180.0;
    const double height = static_cast<double>(engine::Screen::height());
    // Dividing by the screen height makes the pan independent of resolution: a swipe of half the
    // height moves the rig 5 units at ratio 10.
    const float left = static_cast<float>(m * std::sin(r) / height * ratio);
    const float back = static_cast<float>(m * std::cos(r) / height * ratio);
    engine::Transform& t = transform();
    t.setPosition(t.position() + t.rotation() * (glm::vec3(-1.0f, 0.0f, 0.0f) * left));
    t.setPosition(t.position() + t.rotation() * (glm::vec3(0.0f, 0.0f, -1.0f) * back));
}
