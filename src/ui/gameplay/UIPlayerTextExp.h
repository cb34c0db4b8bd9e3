#pragma once

#include <string>

#include "ui/gameplay/UIFloatingText.h"

// An experience gain ("+ {0}EXP", formatted by the account) beside the player: it rises to y 100 over 1 s
// while it fades, and goes.
class UIPlayerTextExp : public UIFloatingText {
public:
    UIPlayerTextExp(std::string path, std::string text);

protected:
    void Ready() override;
    void Play() override;
};
