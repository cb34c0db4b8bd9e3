#pragma once

#include "engine/Component.h"

// Pans over the home base in build mode.
class CameraBuild : public engine::Component {};
