/*
 * Declares the group that toggles join as they are enabled and leave as they are disabled. A
 * toggle reports switching on through NotifyToggleOn, and the group answers by calling back into
 * its toggles, so listeners can run inside that call.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/ui/UIEvent.h"

class SmartToggle;

// Keeps at most one of its toggles on and reports the one switched on.
class SmartToggleGroup : public engine::Component {
public:
    using ValueChangeEvent = engine::ui::UIEvent<SmartToggle*>;

    ~SmartToggleGroup() override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SmartToggleGroup>(*this);
    }

    ValueChangeEvent& onValueChangeEvent() { return *m_ValueChangeEvent; }
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void setAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }
    // A live reference that changes as toggles register or leave, whereas ActiveToggles builds a
    // separate vector.
    const std::vector<SmartToggle*>& toggles() const { return *m_Toggles; }

    // The toggle must already be registered; otherwise an error is logged and nothing changes.
    void NotifyToggleOn(SmartToggle* toggle);
    void RegisterToggle(SmartToggle* toggle);
    void UnregisterToggle(SmartToggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<SmartToggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    void ActiveDefaultToggle();

private:
    bool Has(const SmartToggle* toggle) const;

    engine::NotCopied<ValueChangeEvent> m_ValueChangeEvent;
    bool m_AllowSwitchOff = false;
    // Toggles register themselves as they are enabled.
    engine::NotCopied<std::vector<SmartToggle*>> m_Toggles;
};
