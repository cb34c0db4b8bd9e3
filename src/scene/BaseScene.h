#pragma once

#include <cstdint>

// A loaded game scene: its entities and per-frame update.
class BaseScene {
public:
    virtual ~BaseScene() = default;
    virtual void Update(uint32_t deltaTime) { (void)deltaTime; }
};
