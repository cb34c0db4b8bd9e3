/*
 * Keeps an on/off state, lets the group have its say on a change, then shows the result and
 * reports it. Clicks and submits pass through InternalToggle to Set, where the state changes.
 * OnEnable joins the remembered group, and OnDisable leaves it without forgetting it.
 */
#include "ui/framework/SmartToggle.h"

#include "engine/CloneMap.h"
#include "ui/framework/SmartToggleGroup.h"

void SmartToggle::RemapReferences(const engine::CloneMap& copies) {
    Selectable::RemapReferences(copies);
    copies.Remap(onGraphic);
    copies.Remap(offGraphic);
    copies.Remap(textComponent);
    copies.Remap(m_Group);
}

SmartToggle::~SmartToggle() {
    // The group's list holds raw pointers, so a toggle has to leave it before it is gone.
    if (SmartToggleGroup* g = m_Group.get()) g->UnregisterToggle(this);
}

void SmartToggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_Group.get(), false);
    PlayEffect(true);
}

void SmartToggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void SmartToggle::Start() {
    PlayEffect(true);
}

void SmartToggle::setGroup(SmartToggleGroup* value) {
    m_Group = engine::Ref<SmartToggleGroup>(value);
    SetToggleGroup(m_Group.get(), true);
    PlayEffect(true);
}

void SmartToggle::SetToggleGroup(SmartToggleGroup* newGroup, bool setMemberValue) {
    SmartToggleGroup* old = m_Group.get();
    if (old) old->UnregisterToggle(this);
    if (setMemberValue) m_Group = engine::Ref<SmartToggleGroup>(newGroup);
    if (newGroup && isActiveAndEnabled()) newGroup->RegisterToggle(this);
    // OnEnable and setGroup arrive here with the old and new group the same, so a toggle that is
    // already on switches its neighbours off as it joins.
    if (newGroup && old && m_IsOn && isActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void SmartToggle::Set(bool value, bool sendCallback) {
    if (value == m_IsOn) return;
    // Stored before the group is asked, because AnyTogglesOn reads this value.
    m_IsOn = value;
    if (SmartToggleGroup* g = m_Group.get(); g && isActiveAndEnabled()) {
        // If the only toggle that is on is switched off and the group does not allow that,
        // AnyTogglesOn is false, so the toggle goes back on and the callback below reports true.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_IsOn = true;
            g->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) m_OnValueChanged->Invoke(m_IsOn, index);
}

void SmartToggle::PlayEffect(bool instant) {
    const float duration = instant ? 0.0f : kFadeDuration;
    if (engine::ui::Graphic* g = onGraphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, duration, true);
    if (engine::ui::Graphic* g = offGraphic.get()) g->CrossFadeAlpha(m_IsOn ? 0.0f : 1.0f, duration, true);
    if (!textColorChange) return;
    if (engine::ui::Text* t = textComponent.get())
        t->CrossFadeColor(m_IsOn ? textOnColor : textOffColor, duration, true, true);
}

std::string SmartToggle::text() const {
    const engine::ui::Text* t = textComponent.get();
    return t ? t->text() : std::string();
}

void SmartToggle::setText(const std::string& value) {
    if (engine::ui::Text* t = textComponent.get()) t->setText(value);
}

void SmartToggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!m_IsOn);
}

void SmartToggle::OnPointerClick(engine::ui::PointerEventData& data) {
    if (data.button != engine::ui::PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void SmartToggle::OnSubmit(engine::ui::BaseEventData&) {
    InternalToggle();
}
