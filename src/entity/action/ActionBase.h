#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/BlockPool.h"
#include "engine/Routine.h"
#include "entity/action/ActionType.h"
#include "framework/Args.h"
#include "game/ChangeHandler.h"

class IActionOwner;
class IEntity;

// One behaviour of a character or a corpse, run by its ActionManager. The manager sets `owner` when it makes
// the action; the answers below decide how a new request meets the running one.
class ActionBase {
public:
    using ActionEventHandler = ChangeHandler<ActionBase*>;

    ActionBase() = default;
    virtual ~ActionBase() = default;
    ActionBase(const ActionBase&) = delete;
    ActionBase& operator=(const ActionBase&) = delete;
    // Actions are made and dropped every few frames: their memory is kept for the next one, which is still
    // built from scratch.
    static void* operator new(std::size_t size) { return engine::BlockPool::Take(size); }
    static void operator delete(void* action, std::size_t size) noexcept {
        engine::BlockPool::Give(action, size);
    }

    virtual ActionType type() const { return m_Type; }
    virtual void setType(ActionType value) { m_Type = value; }
    // A request of the action's own type updates it instead of replacing it.
    virtual bool isOnly() const { return false; }
    // Dropped when it cannot start at once; otherwise it waits in the queue.
    virtual bool DoNow() const { return true; }
    virtual void SetData(const Args& data) { (void)data; }
    virtual void Start() {}
    // Whole milliseconds of the frame.
    virtual void Update(uint32_t deltaTime) { (void)deltaTime; }
    // Whole milliseconds of the physics step.
    virtual void StepUpdate(uint32_t deltaTime) { (void)deltaTime; }
    // Run by the manager when the action becomes current.
    virtual engine::Routine OnActionStart();
    // Raises onComplete with this action; `name` is unused.
    virtual void OnActionComplete(const std::string& name);
    // A request of `type` may replace the action.
    virtual bool AllowStopByType(ActionType type) const {
        (void)type;
        return false;
    }
    virtual void Dispose() { owner = nullptr; }

    IActionOwner* owner = nullptr;
    ActionEventHandler onComplete;

protected:
    // Completes the action.
    void Finish() { OnActionComplete(std::string()); }
    // Where the owner's view root stands; the origin without one.
    glm::vec3 OwnerPosition() const;
    static glm::vec3 PositionOf(const IEntity& entity);
    // The first element as an entity; null when it is none.
    static std::shared_ptr<IEntity> EntityOf(const Args& data);

private:
    ActionType m_Type = ActionType::None;
};
