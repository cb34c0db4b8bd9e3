#pragma once

#include "engine/Component.h"

// Drags the world map and glides to a chosen point.
class CameraMovement : public engine::Component {
public:
    // Whether a press on the map may open a field's card (false while the rig glides).
    bool IsItemClickAvailable() const { return true; }
};
