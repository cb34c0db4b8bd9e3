#pragma once

#include <memory>

#include "entity/EntityView.h"

// The drawn gear: its model on layer 0, with every door in the model bound to the gear's record so the
// doors follow the gear's state.
class GearView : public EntityView {
public:
    explicit GearView(int id) : EntityView("GearView", id) {}

    int layer() const override { return 0; }
    // A record without a model, or a model that cannot be had, leaves the gear standing without one.
    void Init(const std::shared_ptr<IEntityVO>& data) override;
};
