#pragma once

#include "entity/action/ActionBase.h"

class BasePlayer;

// A short idle after a swing: the weapon's after-attack stance, or the two-handed stance while a collect tool
// is still in the hand. It waits behind the current action, lets any request through, and ends when the
// body state changes.
class IntertialIdleAction : public ActionBase {
public:
    ~IntertialIdleAction() override;

    ActionType type() const override { return ActionType::IntertialIdle; }
    bool isOnly() const override { return true; }
    bool DoNow() const override { return false; }
    // [ActionType of the action before it].
    void SetData(const Args& data) override;
    void Start() override;
    bool AllowStopByType(ActionType) const override { return true; }
    void Dispose() override;

    bool isCollect = false;

private:
    void OnSneakChange(const Args& args);

    ActionType m_LastType = ActionType::None;
    BasePlayer* m_Player = nullptr;
};
