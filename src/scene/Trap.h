#pragma once

#include <cstdint>
#include <memory>

#include "framework/Args.h"
#include "framework/BaseInstance.h"

class IEntity;
class Timer;

// The damage rules of the two kinds of trap: a step trap hurts three times over four seconds, slows the
// player and goes; an area trap hurts every two seconds while it is the nearest thing around the player.
// Each rule keeps one timer, which goes with the trap rules and when the player dies. Nothing schedules
// the scan yet.
class Trap : public BaseInstance<Trap> {
public:
    static constexpr int kStepTrapId = 1000088;
    static constexpr int kAreaTrapId = 1000311;

    // The repeats left of the step-trap damage.
    struct HoldNum {
        int num = 0;
    };

    static Trap& instance() { return Instance(); }

    Trap();
    ~Trap();
    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;

    // A step trap right at the player springs; otherwise the area traps are checked.
    void ScanTrap();
    void AreaTrap();
    // `count` hits of `val`, `time` seconds apart, the first at once.
    void HoldHealthChange(int val, int time, int count, int64_t attackerUuid);
    // The local player's health changes by `val`, reported as a hit by the trap.
    void HealthChange(int val, int64_t attackerUuid);
    // The trap leaves the scene content and the server is told.
    void RemoveTrap(int64_t uuid);

    // The area trap whose damage runs, -1 for none.
    int64_t m_nowTrap_uuid = -1;
    const HoldNum& holdNum() const { return m_HoldNum; }

private:
    // The nearest visitable entity within `distance` of the local player, or null.
    static std::shared_ptr<IEntity> FindNear(float distance);
    void StopHoldHurt();
    void StopHoldHealthChange();
    void OnPlayerDied(const Args& args);

    std::shared_ptr<Timer> m_HoldHurtTimer;
    std::shared_ptr<Timer> m_HoldHealthChangeTimer;
    HoldNum m_HoldNum;
};
