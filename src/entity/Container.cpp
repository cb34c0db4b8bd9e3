#include "entity/Container.h"

namespace {
// Views are numbered in the order they are made, as the entities are.
int NextViewId() {
    static int next = 0;
    return next++;
}
}  // namespace

Container::Container(std::shared_ptr<IEntityVO> data) : Container(std::move(data), "ContainerView") {}

Container::Container(std::shared_ptr<IEntityVO> data, const char* viewName) : Entity(std::move(data)) {
    SetView(std::make_unique<EntityView>(viewName, NextViewId()));
}

Container::Container(std::shared_ptr<IEntityVO> data, ViewMaker makeView) : Entity(std::move(data)) {
    if (makeView) SetView(makeView(NextViewId()));
}
