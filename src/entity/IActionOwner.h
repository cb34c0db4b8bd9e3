#pragma once

#include <string>

#include "entity/action/ActionType.h"
#include "framework/Args.h"

class EntityActor;
class IEntityView;

// What an action needs of the character or corpse that runs it.
class IActionOwner {
public:
    virtual ~IActionOwner() = default;

    virtual IEntityView* view() const = 0;
    // The animation driver on the model; null while no model is held.
    virtual EntityActor* actor() const = 0;
    // Animation state names.
    virtual std::string currentAnim() const = 0;
    virtual std::string defaultAnim() const = 0;
    virtual std::string moveAnim() const = 0;
    virtual std::string attackAnim() const = 0;
    virtual float attackSpeed() const = 0;
    // Key of the animation-keys row of the current attack.
    virtual std::string animKeysName() const = 0;
    virtual bool isSneak() const = 0;
    virtual bool attacking() const = 0;
    virtual void DoDefaultAction() = 0;
    virtual void DoAction(ActionType type, const Args& args) = 0;
};
