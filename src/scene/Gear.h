#pragma once

#include "entity/Locator.h"

// A bunker mechanism in the scene, shown by a GearView. A door lock can be visited only while it is
// closed; the other gears always can.
class Gear : public Locator {
public:
    using Locator::Locator;

    void Init(std::shared_ptr<IEntityVO> data) override;
    float visitEffectRange() const override { return _visitEffectRange; }
    // Degrees about the vertical axis.
    void UpdateDirection(int direction) override;

protected:
    void CreateView() override;

private:
    float _visitEffectRange = 0.0f;
};
