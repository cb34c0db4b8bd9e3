#pragma once

#include "ui/framework/UIWidget.h"

// The production panel of the inventory window: a station's material, fuel and product slots.
class UIProduce : public UIWidget {
public:
    explicit UIProduce(engine::Transform* transform) : UIWidget(transform) {}
};
