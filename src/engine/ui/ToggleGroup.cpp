/*
 * Holds the registered toggles and, when one goes on, switches the others off through Toggle::Set,
 * which in turn asks this group whether a toggle may go off. Both sides point at each other
 * without owning, so whichever dies first removes itself from the other.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Snapshot.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

ToggleGroup::~ToggleGroup() {
    // The toggles forget a group that is gone.
    for (Toggle* t : *toggles_) t->group_ = Ref<ToggleGroup>();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    if (std::find(toggles_->begin(), toggles_->end(), &toggle) == toggles_->end()) {
        Log::Error("Toggle " + toggle.gameObject().name() + " is not part of ToggleGroup " +
                   gameObject().name());
        return;
    }
    // A listener may switch toggles or leave the group: walk a copy, by index.
    const Snapshot<Toggle*> toggles(*toggles_, [](Toggle* t) { return t; });
    for (size_t i = 0; i < toggles.size(); ++i) {
        Toggle* t = toggles[i];
        if (t == &toggle) continue;
        // An earlier Set may have run a listener that removed or destroyed this toggle, so the
        // copied pointer is looked up in the live list before it is used.
        if (std::find(toggles_->begin(), toggles_->end(), t) == toggles_->end()) continue;
        t->Set(false, sendCallback);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_->begin(), toggles_->end(), &toggle) == toggles_->end())
        toggles_->push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(*toggles_, &toggle);
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

// The order is that of registration; a toggle that is disabled and enabled again moves to the end.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : *toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Without this, Set would turn the last toggle back on, since it asks allowSwitchOff() once no
    // other is on. Listeners called during the loop see the flag as true.
    allowSwitchOff_ = true;
    const Snapshot<Toggle*> toggles(*toggles_, [](Toggle* t) { return t; });
    for (size_t i = 0; i < toggles.size(); ++i)
        if (std::find(toggles_->begin(), toggles_->end(), toggles[i]) != toggles_->end())
            toggles[i]->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

}  // namespace engine::ui
