#pragma once

#include "entity/Player.h"

// The player's figure in the role panel: dressed like the player and following the equipment, but never
// a second live player, so no huds, text tip, health texts, character controller or navigation agent.
class UIPlayer : public Player {
public:
    using Player::Player;

    bool isSuper() const override { return false; }

protected:
    void CreateView() override;
    void InitCharacterController() override {}
    void InitNavAgent() override {}
    void OnInited() override;
    void OnHealthChangeHandler(int change) override { (void)change; }
};
