#pragma once

#include <memory>

#include "engine/Component.h"

class Player;

// Keyboard steering of a player character; its step does nothing and nothing adds it.
class PlayerInput : public engine::Component {
public:
    std::weak_ptr<Player> player;

protected:
    void Update() override {}
};
