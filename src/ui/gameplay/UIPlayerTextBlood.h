#pragma once

#include "ui/gameplay/UIPlayerTextTip.h"

// A health change of the local player, floated from its figure: "- 5", "+ 3".
class UIPlayerTextBlood : public UIPlayerTextTip {
public:
    using UIPlayerTextTip::UIPlayerTextTip;
};
