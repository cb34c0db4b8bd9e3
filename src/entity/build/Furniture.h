#pragma once

#include "entity/Entity.h"
#include "entity/IVisit.h"

// A placed piece of furniture (a home box, a station, a decoration).
class Furniture : public Entity, public IVisit {
public:
    using Entity::Entity;

    // No visit effect is drawn yet, so there is nothing to take away.
    void OnVisitExit(IEntity*) override {}
};
