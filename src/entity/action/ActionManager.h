#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "entity/action/ActionType.h"
#include "framework/Args.h"
#include "game/ChangeHandler.h"

class IActionOwner;

// Runs one action at a time for a character or a corpse, on the owner's view root. This holds the least the
// entities ask of it: the allowed types, the current request, idling and dying; the actions themselves
// come with the action system.
class ActionManager : public engine::Component {
public:
    using ActionManagerEventHandler = ChangeHandler<ActionType>;

    // The owner (which disposes the manager before it goes) and the types it allows.
    void Init(IActionOwner* owner, std::vector<ActionType> actions);
    // A type the owner does not allow is logged and ignored; a request of the current type only updates
    // it; nothing replaces a death.
    void SetAction(ActionType type, const Args& data = Args{});
    // Ends the current action and forgets the owner.
    void Dispose();

    // None while nothing runs.
    ActionType currentType() const { return m_Current; }
    const std::vector<ActionType>& actions() const { return m_Actions; }

    // The type of the action most recently ended as current.
    ActionType lastActionType = ActionType::None;
    // Takes the type of each completed action.
    ActionManagerEventHandler onComplete;

private:
    bool Allows(ActionType type) const;
    void SetCurrentAction(ActionType type, const Args& data);

    IActionOwner* m_Owner = nullptr;
    std::vector<ActionType> m_Actions;
    ActionType m_Current = ActionType::None;
};
