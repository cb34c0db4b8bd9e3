#pragma once

#include "entity/build/Structure.h"

// A placed floor, wall, door or window; never visited.
class Building : public Structure {
public:
    using Structure::Structure;

    // Placed on its tile, the whole model on the building layer.
    void Init(std::shared_ptr<IEntityVO> data) override;
};
