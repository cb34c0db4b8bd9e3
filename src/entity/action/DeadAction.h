#pragma once

#include "entity/action/ActionBase.h"

// Lying dead. The manager makes a DefaultAction for a Dead request, so nothing runs this one.
class DeadAction : public ActionBase {
public:
    ActionType type() const override { return ActionType::Dead; }
    bool isOnly() const override { return true; }
    void Start() override;
};
