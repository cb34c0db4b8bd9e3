#pragma once

#include "engine/Component.h"

// Drags the world map and glides to a chosen point.
class CameraMovement : public engine::Component {};
