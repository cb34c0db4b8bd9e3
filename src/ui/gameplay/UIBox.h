#pragma once

#include "ui/framework/UIWidget.h"

// The container panel of the inventory window: the visited scene container's slots and Take-all.
class UIBox : public UIWidget {
public:
    explicit UIBox(engine::Transform* transform) : UIWidget(transform) {}
};
