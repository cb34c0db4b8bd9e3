#pragma once

#include "entity/Character.h"

// A character of the game's own, with no behaviour beyond a character's. Nothing in the client makes one.
class Npc : public Character {
public:
    using Character::Character;
};
