#pragma once

#include <string>

class IEntity;

// An entity the player can visit: a container, a monster's loot, a station.
class IVisit {
public:
    virtual ~IVisit() = default;

    virtual bool interactive() const = 0;
    virtual void setInteractive(bool value) = 0;
    // Size and asset of the visit ring.
    virtual float visitEffectRange() const = 0;
    virtual std::string visitEffect() const = 0;
    virtual void OnVisitEnter(IEntity* entity) = 0;
    // Ends a visit; `entity` (the visitor) may be null.
    virtual void OnVisitExit(IEntity* entity) = 0;
    virtual void AddVisitEffect() = 0;
    virtual void RemoveVisitEffect() = 0;
    virtual void ResetVisitEffect() = 0;
};
