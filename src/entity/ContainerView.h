#pragma once

#include <string_view>

#include "entity/EntityView.h"

// The view of a container, a locator or a resource: the model and nothing more.
class ContainerView : public EntityView {
public:
    explicit ContainerView(int id) : EntityView("ContainerView", id) {}
    // For the kinds that derive from it, named after themselves.
    ContainerView(std::string_view className, int id) : EntityView(className, id) {}
};
