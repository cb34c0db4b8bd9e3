#pragma once

#include "entity/build/Structure.h"

// A placed piece of furniture (a home box, a station, a decoration); it can be visited.
class Furniture : public Structure {
public:
    using Structure::Structure;

    // Placed on its tile, the whole model on the furniture layer.
    void Init(std::shared_ptr<IEntityVO> data) override;
};
