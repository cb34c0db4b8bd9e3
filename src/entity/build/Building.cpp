#include "entity/build/Building.h"

#include "framework/GameObjectEx.h"
#include "framework/Layers.h"

void Building::Init(std::shared_ptr<IEntityVO> data) {
    Structure::Init(std::move(data));
    if (auto* shown = dynamic_cast<EntityView*>(view()); shown && shown->gameObject())
        SetLayer(*shown->gameObject(), Layers::Building, true);
    setInteractive(false);
}
