/*
 * Keeps the wanted look of one slot in plain fields and pushes it onto the child objects its
 * layout has. A setter stores its value and calls the matching Sync method, which does nothing
 * when the child it draws on is missing; OnInit binds the children and then calls the Sync
 * methods, so values set earlier are not lost. Input travels the other way: OnAddEvent hooks
 * private handlers to the drag and button components, and these raise the public callbacks with
 * type and index. Selection is shared by all slots through one static pointer, which lets a newly
 * selected slot clear the previous one.
 */
#include "ui/gameplay/UIItem.h"

#include "ui/framework/UIUtil.h"

namespace {

// This pointer owns nothing. The destructor and OnDestroy both reset it when it points at the slot
// that is going away; otherwise the next setSelected(true) elsewhere would call into a freed
// object.
UIItem*& SelectedSlot() {
    static UIItem* slot = nullptr;
    return slot;
}

void SetActive(engine::Component* c, bool value) {
    if (c) c->gameObject().SetActive(value);
}

}  // namespace

UIItem::~UIItem() {
    if (SelectedSlot() == this) SelectedSlot() = nullptr;
}

UIItem* UIItem::selectedItem() {
    return SelectedSlot();
}

void UIItem::setIcon(const std::string& value) {
    if (value == m_Icon) return;
    m_Icon = value;
    SyncIcon();
}

void UIItem::setText(const std::string& value) {
    if (value == m_TxtStr) return;
    m_TxtStr = value;
    SyncText();
}

void UIItem::setGray(bool value) {
    if (value == m_Gray) return;
    m_Gray = value;
    SyncGray();
}

void UIItem::setEnabled(bool value) {
    m_Enabled = value;
    SyncEnabled();
}

// If dragging was off during OnInit, no drag component was fetched, so the first switch to true on
// a ready slot does it here. Switching off later keeps the component and only disables it. Before
// the slot is ready only the flag matters, and OnInit reads it.
void UIItem::setDragEnabled(bool value) {
    m_DragEnabled = value;
    if (m_Ready && value && !m_Drag) {
        AddDrag();
        AttachDrag();
    }
    SyncDragEnabled();
}

void UIItem::setTapEnabled(bool value) {
    m_TapEnabled = value;
    if (m_Ready && value && !m_Button) {
        AddButton();
        AttachTap();
    }
    SyncTapEnabled();
}

// With A selected, setSelected(true) on B marks B, then calls A.setSelected(false), which raises
// A's onSelect with false; only then does the shared pointer move to B and B's onSelect fire with
// true. The inner call stops there because a false value skips the hand-over. A disabled slot
// still stores the flag and raises onSelect, but leaves the shared pointer and the previous slot
// alone.
void UIItem::setSelected(bool value) {
    if (value == m_Selected) return;
    m_Selected = value;
    SyncSelected();
    if (m_Enabled && m_Selected) {
        UIItem* previous = SelectedSlot();
        if (previous && previous != this) previous->setSelected(false);
        SelectedSlot() = this;
    }
    onSelect.Invoke(type, index, value);
}

void UIItem::setShowSlider(bool value) {
    if (value == m_ShowSlider) return;
    m_ShowSlider = value;
    SyncShowSlider();
}

void UIItem::setSliderValue(float value) {
    if (value == m_SliderValue) return;
    m_SliderValue = value;
    SyncSliderValue();
}

void UIItem::OnValueChanged(bool value) {
    onSelect.Invoke(type, index, value);
}

void UIItem::RemoveCallbacks() {
    onSelect.RemoveAllListeners();
    onDoubleClick.RemoveAllListeners();
    onBeginDrag.RemoveAllListeners();
    onDragin.RemoveAllListeners();
    onLongPressStart.RemoveAllListeners();
    onLongPressEnd.RemoveAllListeners();
}

// Returns the content to its defaults, touching only what differs from them. A slot that was
// selected raises onSelect with false, so handlers can run during the call. The enabled, drag and
// tap flags and the callbacks themselves are kept for the next item.
void UIItem::Clear() {
    setIcon("");
    setText("");
    if (m_SliderValue != 0.0f) {
        m_SliderValue = 0.0f;
        SyncSliderValue();
    }
    if (m_ShowSlider) {
        m_ShowSlider = false;
        SyncShowSlider();
    }
    setSelected(false);
    if (m_Gray) {
        m_Gray = false;
        SyncGray();
    }
}

void UIItem::SyncIcon() {
    engine::ui::Image* image = m_Image.get();
    if (!image) return;
    UIUtil::SetIcon(image, m_Icon);
    SetActive(image, m_Enabled && !m_Icon.empty());
    SetActive(m_Plus.get(), !m_Enabled || m_Icon.empty());
}

void UIItem::SyncText() {
    if (engine::ui::Text* t = m_Text.get()) t->setText(m_TxtStr);
}

void UIItem::SyncShowSlider() {
    SetActive(m_Slider.get(), m_Enabled && m_ShowSlider);
}

void UIItem::SyncSliderValue() {
    if (engine::ui::Slider* s = m_Slider.get()) s->setValue(m_SliderValue);
}

void UIItem::SyncSelected() {
    if (engine::GameObject* frame = m_SelectGO.get())
        frame->SetActive(!m_Icon.empty() && m_Selected && m_Enabled && m_TapEnabled);
}

void UIItem::SyncDragEnabled() {
    if (SmartDrag* d = m_Drag.get()) d->setEnabled(m_Enabled && m_DragEnabled);
}

void UIItem::SyncTapEnabled() {
    if (SmartButton* b = m_Button.get()) b->setEnabled(m_Enabled && m_TapEnabled);
    // The selection frame also depends on the enabled and tap flags, so it has to be worked out
    // again whenever either changes.
    SyncSelected();
}

void UIItem::SyncGray() {
    if (!m_Ready) return;
    UIUtil::SetGray(m_Image.get(), m_Gray);
}

void UIItem::SyncEnabled() {
    if (!m_Ready) return;
    SyncDragEnabled();
    SyncTapEnabled();
    SyncShowSlider();
    SetActive(m_Lock.get(), m_Enabled);
    SetActive(m_Image.get(), m_Enabled && !m_Icon.empty());
    SetActive(m_Plus.get(), !m_Enabled || m_Icon.empty());
    SetActive(m_Text.get(), m_Enabled);
}

// A component already on the instance is reused, so a second one is not added. The drag target is
// the icon image, which is why OnInit must look up the image before it calls this.
void UIItem::AddDrag() {
    if (!m_Instance) return;
    SmartDrag* d = m_Instance->GetComponent<SmartDrag>();
    if (!d) d = &m_Instance->AddComponent<SmartDrag>();
    d->target = engine::Ref<engine::ui::Graphic>(m_Image.get());
    m_Drag = engine::Ref<SmartDrag>(d);
}

void UIItem::AddButton() {
    if (!m_Instance) return;
    SmartButton* b = m_Instance->GetComponent<SmartButton>();
    if (!b) b = &m_Instance->AddComponent<SmartButton>();
    m_Button = engine::Ref<SmartButton>(b);
}

void UIItem::OnInit() {
    m_Image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("icon"));
    m_Text = engine::Ref<engine::ui::Text>(TryGetComponent<engine::ui::Text>("text"));
    m_Lock = engine::Ref<engine::ui::Image>(TryGetComponent<engine::ui::Image>("lock"));
    m_Plus = engine::Ref<engine::ui::Image>(TryGetComponent<engine::ui::Image>("plus"));
    m_Slider = engine::Ref<engine::ui::Slider>(TryGetComponent<engine::ui::Slider>("progress"));
    if (engine::Transform* frame = TryFind("selectable"))
        m_SelectGO = engine::Ref<engine::GameObject>(&frame->gameObject());
    if (m_DragEnabled) AddDrag();
    if (m_TapEnabled) AddButton();
    SyncGray();
    SyncEnabled();
    SyncIcon();
    SyncText();
    SyncSliderValue();
}

void UIItem::AttachDrag() {
    SmartDrag* d = m_Drag.get();
    // Without the attached check, a component created while events are detached would get its
    // listeners here and again in OnAddEvent.
    if (!d || !m_Attached) return;
    d->onBeginDrag().AddListener(this, &UIItem::OnDragStart);
    d->onDragin().AddListener(this, &UIItem::OnDropHere);
}

void UIItem::DetachDrag() {
    SmartDrag* d = m_Drag.get();
    if (!d) return;
    d->onBeginDrag().RemoveListener(this, &UIItem::OnDragStart);
    d->onDragin().RemoveListener(this, &UIItem::OnDropHere);
}

void UIItem::AttachTap() {
    SmartButton* b = m_Button.get();
    if (!b || !m_Attached) return;
    b->onClick().AddListener(this, &UIItem::OnTap);
    b->onDoubleClick().AddListener(this, &UIItem::OnDoubleTap);
    b->onLongPressStart().AddListener(this, &UIItem::OnLongPressBegin);
    b->onLongPressEnd().AddListener(this, &UIItem::OnLongPressFinish);
}

void UIItem::DetachTap() {
    SmartButton* b = m_Button.get();
    if (!b) return;
    b->onClick().RemoveListener(this, &UIItem::OnTap);
    b->onDoubleClick().RemoveListener(this, &UIItem::OnDoubleTap);
    b->onLongPressStart().RemoveListener(this, &UIItem::OnLongPressBegin);
    b->onLongPressEnd().RemoveListener(this, &UIItem::OnLongPressFinish);
}

void UIItem::OnAddEvent() {
    if (m_Attached) return;
    // Set before the two calls, because AttachDrag and AttachTap return early while it is false.
    m_Attached = true;
    AttachDrag();
    AttachTap();
}

void UIItem::OnRemoveEvent() {
    if (!m_Attached) return;
    DetachDrag();
    DetachTap();
    m_Attached = false;
}

void UIItem::OnDestroy() {
    if (SelectedSlot() == this) SelectedSlot() = nullptr;
    UIWidget::OnDestroy();
}

void UIItem::OnTap() {
    // A tap toggles, so tapping the selected slot again deselects it.
    setSelected(!m_Selected);
}

void UIItem::OnDoubleTap() {
    onDoubleClick.Invoke(type, index);
}

void UIItem::OnLongPressBegin(engine::ui::PointerEventData& data) {
    onLongPressStart.Invoke(type, index, data);
}

void UIItem::OnLongPressFinish() {
    onLongPressEnd.Invoke(type, index);
}

void UIItem::OnDragStart() {
    onBeginDrag.Invoke(type, index);
}

void UIItem::OnDropHere() {
    onDragin.Invoke(type, index);
}
