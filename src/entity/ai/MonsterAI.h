#pragma once

#include "entity/ai/BaseAI.h"

// The hunter: once it has seen (or been hit by) the player it follows and attacks until the player dies or
// leaves the scene, however far the player runs.
class MonsterAI : public BaseAI {
public:
    static constexpr const char* AttackTargetState = "AttackTargetState";

    // Hit by the player while alive: it hunts the player at once, seen or not.
    void BeAttacked();

protected:
    void InitState() override;
    void Move_Update(uint32_t deltaTime, const Arg& data) override;
    void AttackTarget_Update(uint32_t deltaTime, const Arg& data);
    void AttackTarget_Exit(const Arg& data);

private:
    // Within the row's attack range.
    bool InRange(const Player& target) const;
};
