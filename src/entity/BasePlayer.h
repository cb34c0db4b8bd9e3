#pragma once

#include <memory>

#include "entity/Character.h"

class Player;

// A player character in the scene.
class BasePlayer : public Character {
public:
    using Character::Character;

    // The local player's character; null while none lives (the scene that holds it owns it).
    static std::shared_ptr<Player> self() { return s_Self.lock(); }
    static void setSelf(const std::shared_ptr<Player>& player) { s_Self = player; }

    // Tags the view's root object.
    void SetTag(const std::string& tag);

protected:
    void CreateView() override;

private:
    static inline std::weak_ptr<Player> s_Self;
};
