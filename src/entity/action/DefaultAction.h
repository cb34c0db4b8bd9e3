#pragma once

#include <string>

#include "entity/action/ActionBase.h"

// Idling in the owner's default state; it waits behind the current action and lets any request through.
// A new idle request refreshes the state (after a change of weapon, say).
class DefaultAction : public ActionBase {
public:
    ~DefaultAction() override;

    ActionType type() const override { return ActionType::Default; }
    bool isOnly() const override { return true; }
    bool DoNow() const override { return false; }
    void SetData(const Args& data) override;
    void Start() override;
    bool AllowStopByType(ActionType) const override { return true; }
    void Dispose() override;

private:
    void UpdateAnim();
    void OnSneakChange(const Args& args);

    std::string m_Anim;
    bool m_IsStart = false;
};
