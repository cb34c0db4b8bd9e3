#pragma once

#include <memory>

class Timer;

// One survival meter (hunger or thirst): loses `lossNum` points every `consumeTime` seconds.
struct DigestionSystem {
    int value = 0;
    int maxValue = 100;
    // One-second ticks left in the current period.
    int currentTime = 0;
    int consumeTime = 0;
    std::shared_ptr<Timer> timer;
    int lossNum = 1;
    // Health lost per bleed damage while this meter stands at 0.
    int damageNum = 0;
    // This meter's damage is counted in the player's bleedHealthNum.
    bool startDebuff = false;
};
