/*
 * Looks the shadow object up once among the direct children, then on each update compares its
 * active state with a view test on the character's position and switches it only on a difference.
 * A missing character or main camera counts as out of view, which hides the shadow.
 */
#include "scene/ShadowManager.h"

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void ShadowManager::Start() {
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name() != "shadow") continue;
        m_Shadow = child->gameObject().ref();
        return;
    }
}

void ShadowManager::Update() {
    engine::GameObject* shadow = m_Shadow.get();
    if (!shadow) return;
    const bool show = InView();
    if (shadow->activeSelf() != show) shadow->SetActive(show);
}

bool ShadowManager::InView() const {
    const engine::Transform* father = fatherView.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!father || !camera) return false;
    const glm::vec3 position = father->position();
    const glm::vec3 viewport = camera->WorldToViewportPoint(position);
    // Both edges count as inside: x = 1.0 still passes, x = 1.01 hides the shadow.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return false;
    // Points behind the camera project into the viewport too.
    const engine::Transform& eye = camera->transform();
    return glm::dot(position - eye.position(), eye.forward()) > 0.0f;
}
