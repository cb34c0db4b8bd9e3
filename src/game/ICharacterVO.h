#pragma once

#include <memory>

#include "config/CharacterDD.h"
#include "game/IEntityVO.h"

// The value object of a fighter: its row, health and strength.
class ICharacterVO : public IEntityVO {
public:
    virtual std::shared_ptr<const CharacterDD> data() const = 0;
    virtual void AddHealth(int value) = 0;
    virtual bool isDead() const = 0;
    virtual int view() const = 0;
    virtual float range() const = 0;
    virtual int health() const = 0;
    virtual int maxHealth() const = 0;
    virtual int attack() const = 0;
    virtual int defense() const = 0;
};
