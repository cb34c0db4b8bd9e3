#pragma once

class IEntity;

// An entity the player can visit: a container, a monster's loot, a station.
class IVisit {
public:
    virtual ~IVisit() = default;

    // Ends a visit; `entity` (the visitor) may be null.
    virtual void OnVisitExit(IEntity* entity) = 0;
};
