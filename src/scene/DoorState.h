#pragma once

#include "scene/DoorType.h"

// A door request that came while the door was moving.
struct DoorState {
    bool isOpenForward = false;
    DoorType type = DoorType::Normal;
    bool isOpened = false;
};
