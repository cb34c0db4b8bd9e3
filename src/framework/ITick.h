#pragma once

#include <cstdint>

// Something ticked once per frame by the tick list, with the frame time in whole milliseconds.
class ITick {
public:
    virtual ~ITick() = default;
    virtual void OnTick(uint32_t deltaTime) = 0;
};
