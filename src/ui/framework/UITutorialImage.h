#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/UIWindow.h"

// The two-page picture strip a new player sees once: arrows or a drag page it, OK leaves. Page 1 is the
// container at x 0, page 2 at minus the second page's x.
class UITutorialImage : public UIWindow {
public:
    static constexpr float kMoveDuration = 0.5f;

    explicit UITutorialImage(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Tip; }

    void OnClickRArrow();
    void OnClickLArrow();
    void OnClickOk();
    void OnDrag(engine::ui::PointerEventData& data);
    void OnDragEnd(engine::ui::PointerEventData& data);
    void MovePosition(float x);
    engine::Transform* container() const { return m_Container.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    engine::Ref<engine::Transform> m_Container;
    engine::Ref<engine::ui::Button> m_BtnRArrow;
    engine::Ref<engine::ui::Button> m_BtnLArrow;
    engine::Ref<engine::ui::Button> m_BtnOk;
    glm::vec3 m_TargetPosition{0.0f};
    engine::Ref<EventTriggerListener> m_Drag;
};
