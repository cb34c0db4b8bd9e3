#pragma once

#include "entity/action/ActionBase.h"

// The local player operates the visited production station, until an idle request (or a death) ends it.
// Anything that opens no station ends it at once.
class ProduceAction : public ActionBase {
public:
    ActionType type() const override { return ActionType::Produce; }
    void Start() override;
    bool AllowStopByType(ActionType type) const override {
        return type == ActionType::Default || type == ActionType::Die;
    }
};
