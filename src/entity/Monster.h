#pragma once

#include "entity/Character.h"

// A monster or animal in the scene; its loot is visited like a container. Its behaviour comes with the
// monsters.
class Monster : public Character {
public:
    using Character::Character;
};
