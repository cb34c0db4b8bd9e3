#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/Arg.h"
#include "framework/States.h"

class IEntity;
class Monster;
class Player;

// A monster's behaviour: a small named-state machine stepped with the monster. It starts by looking for a
// player; what it does once it has one is the kind's.
class BaseAI {
public:
    virtual ~BaseAI() = default;
    BaseAI() = default;
    BaseAI(const BaseAI&) = delete;
    BaseAI& operator=(const BaseAI&) = delete;

    static constexpr const char* FindTargetState = "FindTargetState";
    static constexpr const char* MoveState = "MoveState";

    // Keeps the monster (which owns this behaviour), builds the states and starts searching.
    void Init(Monster& monster);
    // One frame of the current state.
    void Update(uint32_t deltaTime);
    // Disposes the states and forgets monster and target.
    virtual void Destroy();

    // Null while the state machine has no state (before Init, after Destroy).
    const std::string* currentState() const;
    // The player being hunted or fled; null when none or once it left the scene.
    std::shared_ptr<Player> target() const;

protected:
    virtual void InitState();
    virtual void FindTarget_Update(uint32_t deltaTime, const Arg& data);
    virtual void Move_Enter(const Arg&) {}
    virtual void Move_Update(uint32_t, const Arg&) {}
    virtual void Move_Exit(const Arg&) {}

    // A target that is there and alive.
    std::shared_ptr<Player> LiveTarget() const;
    void SetTarget(const std::shared_ptr<Player>& player) { m_Target = player; }
    void SetState(const char* name) { m_States->SetState(name); }

    std::unique_ptr<States> m_States;
    Monster* m_Monster = nullptr;
    // The scene owns the player; a target that left reads as none.
    std::weak_ptr<Player> m_Target;
};
