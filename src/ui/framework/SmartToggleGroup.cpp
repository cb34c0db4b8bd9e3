/*
 * Holds the list of registered toggles and switches the others off when one goes on. A toggle
 * first stores its own state and then calls NotifyToggleOn, which calls setIsOn(false) on the
 * rest. Those calls come back to AnyTogglesOn, which finds the new toggle on and so lets the
 * others go off.
 */
#include "ui/framework/SmartToggleGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Snapshot.h"
#include "framework/Debugger.h"
#include "ui/framework/SmartToggle.h"

SmartToggleGroup::~SmartToggleGroup() {
    for (SmartToggle* t : *m_Toggles) t->m_Group = engine::Ref<SmartToggleGroup>();
}

bool SmartToggleGroup::Has(const SmartToggle* toggle) const {
    return std::find(m_Toggles->begin(), m_Toggles->end(), toggle) != m_Toggles->end();
}

void SmartToggleGroup::NotifyToggleOn(SmartToggle* toggle) {
    if (!toggle || !Has(toggle)) {
        Debugger::LogError("Toggle " + (toggle ? toggle->gameObject().name() : std::string("null")) +
                           " is not part of ToggleGroup " + gameObject().name());
        return;
    }
    // Listeners may switch toggles or leave the group: walk a copy, skipping those that left.
    const engine::Snapshot<SmartToggle*> toggles(*m_Toggles, [](SmartToggle* t) { return t; });
    for (size_t i = 0; i < toggles.size(); ++i) {
        SmartToggle* t = toggles[i];
        if (t == toggle) {
            // The event fires at this toggle's place in the list, so toggles registered after it
            // may still be on when the listeners run.
            m_ValueChangeEvent->Invoke(toggle);
            continue;
        }
        if (Has(t)) t->setIsOn(false);
    }
}

void SmartToggleGroup::RegisterToggle(SmartToggle* toggle) {
    // The duplicate check keeps a toggle from being listed, and later handled, twice.
    if (toggle && !Has(toggle)) m_Toggles->push_back(toggle);
}

void SmartToggleGroup::UnregisterToggle(SmartToggle* toggle) {
    std::erase(*m_Toggles, toggle);
}

bool SmartToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles->begin(), m_Toggles->end(), [](const SmartToggle* t) { return t->isOn(); });
}

std::vector<SmartToggle*> SmartToggleGroup::ActiveToggles() const {
    std::vector<SmartToggle*> on;
    for (SmartToggle* t : *m_Toggles)
        if (t->isOn()) on.push_back(t);
    return on;
}

void SmartToggleGroup::SetAllTogglesOff() {
    const bool old = m_AllowSwitchOff;
    // Set consults this flag before letting the last toggle go off; with it false, that toggle
    // would put itself back on.
    m_AllowSwitchOff = true;
    const engine::Snapshot<SmartToggle*> toggles(*m_Toggles, [](SmartToggle* t) { return t; });
    for (size_t i = 0; i < toggles.size(); ++i)
        if (Has(toggles[i])) toggles[i]->setIsOn(false);
    m_AllowSwitchOff = old;
}

void SmartToggleGroup::ActiveDefaultToggle() {
    // An empty vector has no front element, so an empty group does nothing.
    if (!m_Toggles->empty()) NotifyToggleOn(m_Toggles->front());
}
