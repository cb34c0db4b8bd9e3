#include "entity/build/Structure.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entity/ContainerView.h"

void Structure::CreateView() {
    SetView(std::make_unique<ContainerView>("StructureView", id()));
}

bool Structure::Contains(const engine::GameObject& picked) const {
    const engine::Transform* root = view() ? view()->transform() : nullptr;
    return root && (&picked.transform() == root || picked.transform().IsChildOf(*root));
}
