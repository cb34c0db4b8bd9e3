#pragma once

#include "entity/Entity.h"
#include "entity/IVisit.h"

// A monster or animal in the scene; its loot is visited like a container.
class Monster : public Entity, public IVisit {
public:
    using Entity::Entity;

    // No visit effect is drawn yet, so there is nothing to take away.
    void OnVisitExit(IEntity*) override {}
};
