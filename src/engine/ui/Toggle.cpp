/*
 * Passes each change of the on state through Set, where the group can overrule it before the fade
 * starts and the listeners hear of it. A toggle is registered with its group only while active and
 * enabled, but group_ outlasts a disable, so enabling can join the same group again.
 */
#include "engine/ui/Toggle.h"

#include "engine/CloneMap.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::RemapReferences(const CloneMap& copies) {
    Selectable::RemapReferences(copies);
    copies.Remap(graphic_);
    copies.Remap(group_);
}

namespace {
constexpr float kFadeDuration = 0.1f;
}

Toggle::~Toggle() {
    // The group holds plain pointers, so one left behind would dangle.
    if (ToggleGroup* g = group()) g->UnregisterToggle(*this);
}

std::unique_ptr<Component> Toggle::Clone() const {
    return std::make_unique<Toggle>(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // The false keeps group_ as it is; only the registration ends.
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    PlayEffect(true);
}

void Toggle::setGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMember) {
    if (ToggleGroup* old = group()) old->UnregisterToggle(*this);
    if (setMember) group_ = Ref<ToggleGroup>(newGroup);
    // Registering comes first because NotifyToggleOn refuses a toggle that is not in the list.
    if (newGroup && isActiveAndEnabled()) newGroup->RegisterToggle(*this);
    if (newGroup && isOn_ && isActiveAndEnabled()) newGroup->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    if (ToggleGroup* g = group(); g && isActiveAndEnabled()) {
        // isOn_ is already false when the group is asked, so AnyTogglesOn tells whether another
        // toggle is on. If none is and the group forbids that, this one goes back on. When
        // switching on, isOn_ is true before the others are told to go off, which is what lets
        // them pass this same test.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (notify) onValueChanged_->Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : kFadeDuration, true);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

}  // namespace engine::ui
