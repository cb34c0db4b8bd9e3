#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

// Keeps its object over a world object: every frame (after the world moved in Update) the target's position,
// seen by the main camera, becomes a point of the hud layer's rect seen by the UI camera, plus the offset.
// There is no visibility test; a hud whose target is gone stays where it was.
class Hud : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Hud>(*this); }

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::ui::RectTransform> canvas;
    glm::vec2 offset{0.0f};

    // A world point seen by `main` as a point of `layer`'s rect seen by `ui`; none when it cannot be had.
    static std::optional<glm::vec2> LayerPoint(const engine::Camera& main, const engine::Camera* ui,
                                               const engine::ui::RectTransform& layer,
                                               const glm::vec3& world);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::ui::RectTransform> m_RectTransform;
};
