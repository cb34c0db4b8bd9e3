#pragma once

#include "ui/framework/UIWidget.h"

// The bare drawing panel of the inventory window, shown in the Drawing mode.
class UIDrawing : public UIWidget {
public:
    explicit UIDrawing(engine::Transform* transform) : UIWidget(transform) {}
};
