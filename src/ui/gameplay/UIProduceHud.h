#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "ui/framework/UIWidget.h"

// The accelerate button over a station in a friend's home, on the layout "widget/uiproducehud.ui": it asks
// the server to help the friend's station. It keeps the transform it is to follow; following it on the hud
// layer comes with the huds' common base.
class UIProduceHud : public UIWidget {
public:
    static constexpr const char* kPath = "widget/uiproducehud.ui";

    explicit UIProduceHud(std::string path) : UIWidget(std::move(path)) {}

    engine::Transform* target() const { return m_Target.get(); }
    void setTarget(engine::Transform* value) { m_Target = engine::Ref<engine::Transform>(value); }
    void OnAccelerateClick();

    // The station's uuid, set by its creator.
    int64_t uuid = 0;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    engine::Ref<engine::ui::Button> m_BtnAccelerate;
    engine::Ref<engine::Transform> m_Target;
};
