#include "entity/build/Building.h"

#include "framework/GameObjectEx.h"
#include "framework/Layers.h"

void Building::Init(std::shared_ptr<IEntityVO> data) {
    Structure::Init(std::move(data));
    if (engine::GameObject* root = view() ? view()->gameObject() : nullptr)
        SetLayer(*root, Layers::Building, true);
    setInteractive(false);
}
