/*
 * Slides one container between two rest positions, x 0 and minus m_TargetPosition.x. Arrow clicks
 * and the end of a drag go through MovePosition, which tweens the container, while OnDrag moves it
 * directly. OnInit has to run first, since it reads the page offset and finds the controls the
 * events attach to.
 */
#include "ui/framework/UITutorialImage.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ShortcutExtensions.h"

void UITutorialImage::OnInit() {
    UIWindow::OnInit();
    engine::Transform* container = Find("container");
    m_Container = engine::Ref<engine::Transform>(container);
    // Without the container the buttons and the drag listener stay null, and the null checks
    // further down skip them.
    if (!container) return;
    m_BtnRArrow = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("container/btn_RArrow"));
    m_BtnLArrow = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("container/btn_LArrow"));
    m_BtnOk = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("container/btn_ok"));
    // If the page is missing the offset stays 0, so both arrows lead to x 0.
    if (engine::Transform* page = Find("container/Image2")) m_TargetPosition = page->localPosition();
    m_Drag = engine::Ref<EventTriggerListener>(&EventTriggerListener::Get(container->gameObject()));
}

void UITutorialImage::OnAddEvent() {
    std::weak_ptr<UIWidget> self = weak_from_this();
    auto bind = [self](void (UITutorialImage::*method)()) {
        return [self, method] {
            if (auto w = std::static_pointer_cast<UITutorialImage>(self.lock())) (w.get()->*method)();
        };
    };
    if (auto* b = m_BtnRArrow.get()) b->onClick().AddListener(bind(&UITutorialImage::OnClickRArrow));
    if (auto* b = m_BtnLArrow.get()) b->onClick().AddListener(bind(&UITutorialImage::OnClickLArrow));
    if (auto* b = m_BtnOk.get()) b->onClick().AddListener(bind(&UITutorialImage::OnClickOk));
    if (EventTriggerListener* l = m_Drag.get()) {
        l->onDrag = [self](engine::ui::PointerEventData& d) {
            if (auto w = std::static_pointer_cast<UITutorialImage>(self.lock())) w->OnDrag(d);
        };
        l->onEndDrag = [self](engine::ui::PointerEventData& d) {
            if (auto w = std::static_pointer_cast<UITutorialImage>(self.lock())) w->OnDragEnd(d);
        };
    }
}

void UITutorialImage::OnRemoveEvent() {
    if (auto* b = m_BtnRArrow.get()) b->onClick().RemoveAllListeners();
    if (auto* b = m_BtnLArrow.get()) b->onClick().RemoveAllListeners();
    if (auto* b = m_BtnOk.get()) b->onClick().RemoveAllListeners();
    if (EventTriggerListener* l = m_Drag.get()) {
        l->onDrag = nullptr;
        l->onEndDrag = nullptr;
    }
}

void UITutorialImage::OnClickRArrow() {
    MovePosition(-m_TargetPosition.x);
}

void UITutorialImage::OnClickLArrow() {
    MovePosition(0.0f);
}

void UITutorialImage::OnClickOk() {
    Close();
}

void UITutorialImage::OnDrag(engine::ui::PointerEventData& data) {
    engine::Transform* c = m_Container.get();
    if (!c) return;
    glm::vec3 p = c->localPosition();
    // With a page offset of 800 the range is -800 to 0: at -790 a delta of -30 gives -820, held at
    // -800. The offset must not be negative, or the bounds of clamp would be reversed.
    p.x = std::clamp(p.x + data.delta.x, -m_TargetPosition.x, 0.0f);
    c->setLocalPosition(p);
}

void UITutorialImage::OnDragEnd(engine::ui::PointerEventData& data) {
    // The sign of this last delta picks the page, not how far the strip has moved: -5 goes to page
    // 2, while 5 or 0 goes back to page 1.
    MovePosition(data.delta.x < 0.0f ? -m_TargetPosition.x : 0.0f);
}

void UITutorialImage::MovePosition(float x) {
    engine::Transform* c = m_Container.get();
    if (!c) return;
    // A slide still running is stopped first, or two tweens would both write the container's x.
    engine::DOTween::Kill(*c);
    engine::ShortcutExtensions::DOLocalMoveX(*c, x, kMoveDuration);
}
