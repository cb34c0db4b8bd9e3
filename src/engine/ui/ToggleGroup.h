#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/NotCopied.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; with `allowSwitchOff` false, the one that is on stays on when clicked.
class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ToggleGroup>(*this); }

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    // Switches every other toggle off (a missing or foreign toggle is logged and ignored).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return *toggles_; }

private:
    bool allowSwitchOff_ = false;
    // Toggles register themselves as they are enabled.
    NotCopied<std::vector<Toggle*>> toggles_;
};

}  // namespace engine::ui
