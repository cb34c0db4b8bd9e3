#pragma once

#include "ui/framework/UIWidget.h"

// The gear-lock panel of the inventory window: requirement cards filled by dragging items onto it.
class UIGear : public UIWidget {
public:
    explicit UIGear(engine::Transform* transform) : UIWidget(transform) {}
};
