/*
 * Runs the shared placement on the furniture layer, flag true.
 */
#include "entity/build/Furniture.h"

#include "framework/Layers.h"

void Furniture::Init(std::shared_ptr<IEntityVO> data) {
    Place(std::move(data), Layers::Furniture, true);
}
