#pragma once

#include <cstdint>

#include "engine/Component.h"

// The one root component of the first scene: turns the engine's calls into GameManager's.
class Launch : public engine::Component {
public:
    // Frame seconds to whole milliseconds, truncated.
    static uint32_t ToMilliseconds(float seconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
