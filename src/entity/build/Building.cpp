/*
 * Runs the shared placement on the building layer, flag false.
 */
#include "entity/build/Building.h"

#include "framework/Layers.h"

void Building::Init(std::shared_ptr<IEntityVO> data) {
    Place(std::move(data), Layers::Building, false);
}
