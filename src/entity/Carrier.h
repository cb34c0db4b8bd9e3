#pragma once

#include "entity/Container.h"

// A visitable entity with nothing of its own; the client makes none.
class Carrier : public Container {
public:
    using Container::Container;
};
