#pragma once

#include "ui/framework/UIWidget.h"

// The role panel of the inventory window, shown in the Normal mode: the player's figure and worn equipment.
class UIRole : public UIWidget {
public:
    explicit UIRole(engine::Transform* transform) : UIWidget(transform) {}
};
