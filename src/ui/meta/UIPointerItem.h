#pragma once

#include <cstdint>
#include <string>

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIWidget.h"

// The arrow on the screen's edge that points at a guided field lying off screen; tapping it glides the map
// camera there. It sits on the world-view layer and follows its field only while shown.
class UIPointerItem : public UIWidget {
public:
    static constexpr const char* kPath = "widget/uipointeritem.ui";
    // How far inside the screen's edge the arrow sits.
    static constexpr float kInset = 30.0f;

    explicit UIPointerItem(std::string path) : UIWidget(std::move(path)) {}

    // Places the arrow on the edge toward the target, turned to point at it with its icon kept upright.
    void OnTick(uint32_t deltaTime) override;
    void OnClickHandler();

    // The field model pointed at.
    engine::Ref<engine::Transform> target;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnPrevShow() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> m_Btn;
    engine::Ref<engine::ui::RectTransform> m_Icon;
    engine::Ref<engine::ui::RectTransform> m_Canvas;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::Camera> m_Camera;
};
