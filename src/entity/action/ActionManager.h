#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "entity/action/ActionType.h"
#include "framework/Args.h"
#include "game/ChangeHandler.h"

class ActionBase;
class IActionOwner;

// Runs the actions of a character or a corpse, on the owner's view root: at most one current and one queued
// action, made by type on request, stepped each frame and each physics step. Each request meets the current
// action by that action's rules: it updates it, replaces it, waits behind it or is dropped.
class ActionManager : public engine::Component {
public:
    using ActionManagerEventHandler = ChangeHandler<ActionType>;

    ActionManager();
    ~ActionManager() override;

    // The owner (which disposes the manager before it goes) and the types it allows.
    void Init(IActionOwner* owner, std::vector<ActionType> actions);
    // A type the owner does not allow is logged and ignored. A request made while the completion of the
    // current action is being announced is applied once the manager has moved on.
    void SetAction(ActionType type, const Args& data = Args{});
    // Handles the current action as completed.
    void CompleteAction();
    // Disposes the queued and the current action and forgets the owner: later requests do nothing.
    void Dispose();

    ActionBase* currentAction() const { return m_CurrentAction.get(); }
    ActionBase* nextAction() const { return m_NextAction.get(); }
    // None while nothing runs.
    ActionType currentType() const;
    const std::vector<ActionType>& actions() const { return m_Actions; }

    // The type of the action most recently disposed as current.
    ActionType lastActionType = ActionType::None;
    // Takes the type of each completed action, while that action is still current.
    ActionManagerEventHandler onComplete;

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    struct Request {
        ActionType type = ActionType::None;
        Args data;
    };
    static constexpr size_t kTypeCount = 15;

    bool Allows(ActionType type) const;
    std::unique_ptr<ActionBase> CreatActionByType(ActionType type);
    void SetCurrentAction(std::unique_ptr<ActionBase> action);
    void NextAction(bool invoke);
    void OnActionComplete(ActionBase* action);
    void DisposeCurrentAction();
    void DisposeNextAction();
    // Disposed actions live until the next step: one may still be running the call that ended it.
    void Retire(std::unique_ptr<ActionBase> action);
    void ApplyDeferred();

    IActionOwner* m_Owner = nullptr;
    std::vector<ActionType> m_Actions;
    std::unique_ptr<ActionBase> m_CurrentAction;
    std::unique_ptr<ActionBase> m_NextAction;
    int m_CompleteToken = 0;
    std::vector<std::unique_ptr<ActionBase>> m_Retired;
    // A dropped request's action, never started, kept for the next request of its type.
    std::array<std::unique_ptr<ActionBase>, kTypeCount> m_Spare;
    int m_Announcing = 0;
    bool m_Applying = false;
    // Requests made while announcing, the first m_DeferredCount of them; the slots stay with their room.
    std::vector<Request> m_Deferred;
    size_t m_DeferredCount = 0;
    Args m_Applied;
};
