#pragma once

// The kinds of bunker mechanism, as the gear table numbers them.
enum class GearType : int {
    ElevatorDoor = 1,
    Door = 2,
    Box = 3,
};
