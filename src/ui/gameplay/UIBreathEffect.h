#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Makes the text (or, without one, the picture) on its object breathe: its opacity falls from full to half
// and rises back, `1 / (2 * breathSpeed)` per second, so one breath takes two seconds. Layouts attach it as
// "UIBreathEffect".
class UIBreathEffect : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override;
    static void RegisterType();

    float breathSpeed = 2.0f;
    // Rising.
    bool plus = false;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Image> m_Img;
    engine::Ref<engine::ui::Text> m_Txt;
};
