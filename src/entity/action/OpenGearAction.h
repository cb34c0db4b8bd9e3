#pragma once

#include "entity/action/ActionBase.h"

// The local player operates the visited bunker gear; it stays until any request replaces it.
class OpenGearAction : public ActionBase {
public:
    ActionType type() const override { return ActionType::OpenGear; }
    void Start() override;
    bool AllowStopByType(ActionType) const override { return true; }
};
