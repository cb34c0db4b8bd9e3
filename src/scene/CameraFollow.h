#pragma once

#include "engine/Component.h"

// Trails the local player in home, field and friend scenes.
class CameraFollow : public engine::Component {};
