#pragma once

#include <memory>

#include "entity/Character.h"

class Player;

// A player character in the scene.
class BasePlayer : public Character {
public:
    explicit BasePlayer(std::shared_ptr<IEntityVO> data = nullptr) : Character(std::move(data), "PlayerView") {}

    // The local player's character; null while none lives (the scene that holds it owns it).
    static std::shared_ptr<Player> self() { return s_Self.lock(); }
    static void setSelf(const std::shared_ptr<Player>& player) { s_Self = player; }

    // Tags the view's root object.
    void SetTag(const std::string& tag);

private:
    static inline std::weak_ptr<Player> s_Self;
};
