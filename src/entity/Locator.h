#pragma once

#include "entity/Container.h"
#include "net/proto/Data.pb.h"

// An entity placed on the tile grid: its view stands on its record's tile (or at its offset from it) and
// faces its record's direction.
class Locator : public Container {
public:
    using Container::Container;

    void Init(std::shared_ptr<IEntityVO> data) override;
    // The record's volume, 1 for a record that is not placed on the grid.
    float visitEffectRange() const override;
    void UpdatePosition(int x, int y);
    void UpdateSpecificPosition(int x, int y, const proto::Vector2Proto& offset);
    // Quarter turns about the vertical axis.
    virtual void UpdateDirection(int direction);
};
