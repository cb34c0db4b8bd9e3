#pragma once

#include "ui/framework/UIWidget.h"

// A widget over an existing transform with no behaviour of its own: a parent for the widgets bound below it.
class UIRoot : public UIWidget {
public:
    explicit UIRoot(engine::Transform* transform) : UIWidget(transform) {}
};
