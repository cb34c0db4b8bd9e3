#include "entity/build/Furniture.h"

#include "framework/GameObjectEx.h"
#include "framework/Layers.h"

void Furniture::Init(std::shared_ptr<IEntityVO> data) {
    Structure::Init(std::move(data));
    if (engine::GameObject* root = view() ? view()->gameObject() : nullptr)
        SetLayer(*root, Layers::Furniture, true);
    setInteractive(true);
}
