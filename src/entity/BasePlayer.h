#pragma once

#include <memory>

#include "entity/Entity.h"

class Player;

// A player character in the scene.
class BasePlayer : public Entity {
public:
    using Entity::Entity;

    // The local player's character; null while none lives (the scene that holds it owns it).
    static std::shared_ptr<Player> self() { return s_Self.lock(); }
    static void setSelf(const std::shared_ptr<Player>& player) { s_Self = player; }

private:
    static inline std::weak_ptr<Player> s_Self;
};
