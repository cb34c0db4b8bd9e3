#pragma once

#include <memory>

#include "engine/Component.h"

class UIWidget;

// Ties a scene object back to the widget bound to it; a widget bound to a transform finds its parent widget
// through the nearest of these above it.
class UIScript : public engine::Component {
public:
    std::weak_ptr<UIWidget> widget;
};
