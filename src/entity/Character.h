#pragma once

#include "entity/Container.h"

// A scene entity that moves, fights and dies: players and monsters. Its actions come with the action
// system.
class Character : public Container {
public:
    using Container::Container;

protected:
    void CreateView() override;
};
