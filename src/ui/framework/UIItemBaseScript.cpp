/*
 * Drives a list cell whose icon, text and progress bar are child objects looked up by name in
 * Awake. A child may be absent: its reference then stays empty, the text reads as an empty string
 * and the slider as hidden and 0. The button and drag components are fetched or added at the first
 * call that switches them on or off, and their events are wired to the virtual handlers at that
 * moment. OnDestroy unhooks them again.
 */
#include "ui/framework/UIItemBaseScript.h"

#include "engine/GameObject.h"
#include "ui/framework/UIUtil.h"

namespace {
// Gives an empty Ref both when the child is missing and when it lacks the component, so callers
// have one case to check.
template <class T>
engine::Ref<T> ChildComponent(engine::Transform& root, const char* name) {
    engine::Transform* t = root.Find(name);
    return engine::Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}
}  // namespace

UIItemBaseScript::~UIItemBaseScript() = default;

void UIItemBaseScript::Awake() {
    m_Image = ChildComponent<engine::ui::Image>(transform(), "icon");
    m_Text = ChildComponent<engine::ui::Text>(transform(), "text");
    m_Slider = ChildComponent<engine::ui::Slider>(transform(), "progress");
}

void UIItemBaseScript::OnDestroy() {
    // The events were given this object as receiver, so they have to let go of it before it is
    // gone.
    RemoveTapListener();
    RemoveDragListener();
}

void UIItemBaseScript::setIcon(const std::string& value) {
    // Compares with the last value set, not with the image, so an icon changed directly on the
    // image goes unnoticed here.
    if (value == m_Icon) return;
    m_Icon = value;
    engine::ui::Image* image = m_Image.get();
    UIUtil::SetIcon(image, value);
    if (image) image->gameObject().SetActive(!value.empty());
}

std::string UIItemBaseScript::text() const {
    const engine::ui::Text* t = m_Text.get();
    return t ? t->text() : std::string();
}

void UIItemBaseScript::setText(const std::string& value) {
    if (engine::ui::Text* t = m_Text.get()) t->setText(value);
}

void UIItemBaseScript::setGray(bool value) {
    if (value == m_Gray) return;
    m_Gray = value;
    UIUtil::SetGray(static_cast<engine::ui::Graphic*>(m_Image.get()), value);
}

bool UIItemBaseScript::showSlider() const {
    const engine::ui::Slider* s = m_Slider.get();
    return s && s->gameObject().activeSelf();
}

void UIItemBaseScript::setShowSlider(bool value) {
    if (engine::ui::Slider* s = m_Slider.get()) s->gameObject().SetActive(value);
}

float UIItemBaseScript::sliderValue() const {
    const engine::ui::Slider* s = m_Slider.get();
    return s ? s->value() : 0.0f;
}

void UIItemBaseScript::setSliderValue(float value) {
    if (engine::ui::Slider* s = m_Slider.get()) s->setValue(value);
}

bool UIItemBaseScript::tapEnabled() const {
    const SmartButton* b = m_Button.get();
    return b && b->enabled();
}

void UIItemBaseScript::setTapEnabled(bool value) {
    // Runs once per button: the listeners are added only while m_Button is empty, since adding
    // them on each call would register the handlers repeatedly. Even a call with false creates the
    // component, wires it and then disables it.
    if (!m_Button) {
        SmartButton* b = gameObject().GetComponent<SmartButton>();
        if (!b) b = &gameObject().AddComponent<SmartButton>();
        m_Button = engine::Ref<SmartButton>(b);
        AddTapListener();
    }
    m_Button.get()->setEnabled(value);
}

bool UIItemBaseScript::dragEnabled() const {
    const SmartDrag* d = m_Drag.get();
    return d && d->enabled();
}

void UIItemBaseScript::setDragEnabled(bool value) {
    // Same lazy set-up as for taps: fetch or add the component, wire it once, then just toggle it.
    if (!m_Drag) {
        SmartDrag* d = gameObject().GetComponent<SmartDrag>();
        if (!d) d = &gameObject().AddComponent<SmartDrag>();
        m_Drag = engine::Ref<SmartDrag>(d);
        AddDragListener();
    }
    m_Drag.get()->setEnabled(value);
}

void UIItemBaseScript::AddTapListener() {
    SmartButton* b = m_Button.get();
    if (!b) return;
    b->onDown().AddListener(this, &UIItemBaseScript::OnDown);
    b->onUp().AddListener(this, &UIItemBaseScript::OnUp);
    b->onClick().AddListener(this, &UIItemBaseScript::OnClick);
    b->onDoubleClick().AddListener(this, &UIItemBaseScript::OnDoubleClick);
    b->onLongPressStart().AddListener(this, &UIItemBaseScript::OnLongPressStart);
    b->onLongPressEnd().AddListener(this, &UIItemBaseScript::OnLongPressEnd);
}

// Must mirror AddTapListener line by line: a gesture added there needs its removal here.
void UIItemBaseScript::RemoveTapListener() {
    SmartButton* b = m_Button.get();
    if (!b) return;
    b->onDown().RemoveListener(this, &UIItemBaseScript::OnDown);
    b->onUp().RemoveListener(this, &UIItemBaseScript::OnUp);
    b->onClick().RemoveListener(this, &UIItemBaseScript::OnClick);
    b->onDoubleClick().RemoveListener(this, &UIItemBaseScript::OnDoubleClick);
    b->onLongPressStart().RemoveListener(this, &UIItemBaseScript::OnLongPressStart);
    b->onLongPressEnd().RemoveListener(this, &UIItemBaseScript::OnLongPressEnd);
}

void UIItemBaseScript::AddDragListener() {
    SmartDrag* d = m_Drag.get();
    if (!d) return;
    d->onBeginDrag().AddListener(this, &UIItemBaseScript::OnBeginDrag);
    d->onDragin().AddListener(this, &UIItemBaseScript::OnDragin);
}

void UIItemBaseScript::RemoveDragListener() {
    SmartDrag* d = m_Drag.get();
    if (!d) return;
    d->onBeginDrag().RemoveListener(this, &UIItemBaseScript::OnBeginDrag);
    d->onDragin().RemoveListener(this, &UIItemBaseScript::OnDragin);
}

// Resets the cell for its next use through the setters, so that m_Icon and m_Gray stay in step
// with what is shown and the next setIcon or setGray compares against the right value.
void UIItemBaseScript::Clear() {
    setDragEnabled(false);
    setTapEnabled(false);
    setIcon("");
    setText("");
    setSliderValue(0.0f);
    setShowSlider(false);
    if (m_Gray) setGray(false);
}
