/*
 * Places a rect once per frame through handles that may go empty: nothing moves unless both
 * cameras, the target, the layer and the own rect are alive. LayerPoint does the conversion from
 * its arguments alone, so other code can use it without a hud.
 */
#include "ui/framework/Hud.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

void Hud::Awake() {
    // Stays empty when the object's transform is not a rect; LateUpdate then does nothing.
    m_RectTransform =
        engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(&transform()));
}

void Hud::LateUpdate() {
    engine::Camera* ui = uiCamera.get();
    engine::Camera* main = mainCamera.get();
    engine::Transform* t = target.get();
    engine::ui::RectTransform* self = m_RectTransform.get();
    engine::ui::RectTransform* layer = canvas.get();
    if (!ui || !main || !t || !self || !layer) return;
    const auto local = LayerPoint(*main, ui, *layer, t->position());
    if (!local) return;
    self->setAnchoredPosition(*local + offset);
}

std::optional<glm::vec2> Hud::LayerPoint(const engine::Camera& main, const engine::Camera* ui,
                                         const engine::ui::RectTransform& layer, const glm::vec3& world) {
    // The depth is dropped, as the rect conversion takes a screen x and y.
    const glm::vec3 screen = main.WorldToScreenPoint(world);
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        layer, glm::vec2(screen.x, screen.y), ui);
}
