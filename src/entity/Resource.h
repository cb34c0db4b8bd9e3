#pragma once

#include "entity/Locator.h"

// A tree, rock or box in the scene: visitable from its Init until it is used up.
class Resource : public Locator {
public:
    using Locator::Locator;

    // Places the view, turns it to the record's free angle and makes it interactive.
    void Init(std::shared_ptr<IEntityVO> data) override;
    // The row's circle when positive, else the record's volume.
    float visitEffectRange() const override;
    // The exhaustion animation, when the model has one; the model comes with the entity views.
    void PlayDieAnim();
};
