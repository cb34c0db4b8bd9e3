/*
 * Swings a graphic's alpha between two limits, one step per frame. Start finds the graphics and
 * resets them to opaque white, and Update then moves the alpha and turns the direction at each
 * limit.
 */
#include "ui/gameplay/UIBreathEffect.h"

#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/LayoutProps.h"

std::unique_ptr<engine::Component> UIBreathEffect::Clone() const {
    auto copy = std::make_unique<UIBreathEffect>();
    copy->breathSpeed = breathSpeed;
    copy->plus = plus;
    return copy;
}

void UIBreathEffect::RegisterType() {
    engine::LayoutProps::Register<UIBreathEffect>("UIBreathEffect",
                                                  [](UIBreathEffect&, const engine::LayoutProps&) {});
}

void UIBreathEffect::Start() {
    m_Img = engine::Ref<engine::ui::Image>(gameObject().GetComponent<engine::ui::Image>());
    m_Txt = engine::Ref<engine::ui::Text>(gameObject().GetComponent<engine::ui::Text>());
    breathSpeed = 2.0f;
    const glm::vec4 white(1.0f);
    if (engine::ui::Image* img = m_Img.get()) img->setColor(white);
    if (engine::ui::Text* txt = m_Txt.get()) txt->setColor(white);
    plus = false;
}

void UIBreathEffect::Update() {
    engine::ui::Graphic* graphic = m_Txt.get();
    if (!graphic) graphic = m_Img.get();
    if (!graphic) return;
    glm::vec4 color = graphic->color();
    // Between the limits neither branch runs, so the direction holds. A step may overshoot a limit
    // slightly; the next frame turns it back.
    if (color.a >= 1.0f)
        plus = false;
    else if (color.a <= 0.5f)
        plus = true;
    // With breathSpeed at 2, alpha moves 0.5 per second; a larger value breathes more slowly.
    const float step = engine::Time::deltaTime() / breathSpeed;
    color.a += plus ? step : -step;
    graphic->setColor(color);
}
