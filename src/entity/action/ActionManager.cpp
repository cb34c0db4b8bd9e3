/*
 * Turns action requests into at most one running action and one waiting behind it. SetAction
 * builds or reuses an object, then starts it through SetCurrentAction, queues it or drops it. When
 * the started action completes, OnActionComplete announces the end, and NextAction starts the
 * queued action or asks the owner for its default one. Requests made during the announcement are
 * parked and replayed by ApplyDeferred. Init must come first, because requests without an owner
 * are ignored.
 */
#include "entity/action/ActionManager.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "entity/IActionOwner.h"
#include "entity/action/ActionBase.h"
#include "entity/action/AttackAction.h"
#include "entity/action/CollectAction.h"
#include "entity/action/DefaultAction.h"
#include "entity/action/DieAction.h"
#include "entity/action/IntertialIdleAction.h"
#include "entity/action/MoveAction.h"
#include "entity/action/NavMoveAction.h"
#include "entity/action/OpenBoxAction.h"
#include "entity/action/OpenGearAction.h"
#include "entity/action/PrepareAttackAction.h"
#include "entity/action/PrepareOperateAction.h"
#include "entity/action/ProduceAction.h"
#include "framework/Debugger.h"

namespace {
// Whole milliseconds of a step, truncated.
uint32_t Milliseconds(float seconds) {
    // The fraction is lost, not carried into the next step: 0.0167 s counts as 16 ms and anything
    // under 1 ms as 0. Negative steps also give 0, so the unsigned cast never sees one.
    const float ms = seconds * 1000.0f;
    return ms > 0.0f ? static_cast<uint32_t>(ms) : 0u;
}

size_t SpareSlot(ActionType type) {
    // Values outside 1 to 14 share slot 0, so an unknown type such as 20 cannot index past
    // m_Spare. What is kept there is a DefaultAction in each case.
    const auto index = static_cast<int32_t>(type);
    return index > 0 && index < 15 ? static_cast<size_t>(index) : 0u;
}
}  // namespace

ActionManager::ActionManager() {
    m_Retired.reserve(4);
    m_Deferred.reserve(2);
}

ActionManager::~ActionManager() = default;

void ActionManager::Init(IActionOwner* owner, std::vector<ActionType> actions) {
    m_Owner = owner;
    m_Actions = std::move(actions);
}

bool ActionManager::Allows(ActionType type) const {
    return std::find(m_Actions.begin(), m_Actions.end(), type) != m_Actions.end();
}

ActionType ActionManager::currentType() const {
    return m_CurrentAction ? m_CurrentAction->type() : ActionType::None;
}

std::unique_ptr<ActionBase> ActionManager::CreatActionByType(ActionType type) {
    // Moving the spare out leaves its slot null, so the object has one owner at a time.
    std::unique_ptr<ActionBase> action = std::move(m_Spare[SpareSlot(type)]);
    if (!action) {
        switch (type) {
            case ActionType::Move:
                action = std::make_unique<MoveAction>();
                break;
            case ActionType::NavMove:
                action = std::make_unique<NavMoveAction>();
                break;
            case ActionType::Attack:
                action = std::make_unique<AttackAction>();
                break;
            case ActionType::Die:
                action = std::make_unique<DieAction>();
                break;
            case ActionType::Collect:
                action = std::make_unique<CollectAction>();
                break;
            case ActionType::OpenBox:
                action = std::make_unique<OpenBoxAction>();
                break;
            case ActionType::Produce:
                action = std::make_unique<ProduceAction>();
                break;
            case ActionType::OpenGear:
                action = std::make_unique<OpenGearAction>();
                break;
            case ActionType::IntertialIdle:
                action = std::make_unique<IntertialIdleAction>();
                break;
            case ActionType::PrepareAttack:
                action = std::make_unique<PrepareAttackAction>();
                break;
            case ActionType::PrepareOperate:
                action = std::make_unique<PrepareOperateAction>();
                break;
            // None, Hurt, Dead and anything unknown idle.
            default:
                action = std::make_unique<DefaultAction>();
                break;
        }
    }
    action->owner = m_Owner;
    return action;
}

void ActionManager::SetAction(ActionType type, const Args& data) {
    if (!m_Owner) return;
    if (!Allows(type)) {
        Debugger::LogWarning("找不到指定动作:" + std::string(ActionTypeName(type)));
        return;
    }
    // Applied now, the request would be judged against an action that has already completed, and
    // could replace it before NextAction runs.
    if (m_Announcing > 0) {
        // Assigned into a kept slot, the request's arguments reuse its room.
        if (m_DeferredCount == m_Deferred.size()) m_Deferred.emplace_back();
        Request& slot = m_Deferred[m_DeferredCount++];
        slot.type = type;
        slot.data = data;
        return;
    }
    ActionBase* current = m_CurrentAction.get();
    // The running object takes the new arguments and is not restarted; a second Attack request,
    // for example, only changes the target.
    if (current && current->type() == type && current->isOnly()) {
        current->SetData(data);
        return;
    }
    std::unique_ptr<ActionBase> action = CreatActionByType(type);
    action->SetData(data);
    if (!current || current->AllowStopByType(type)) {
        SetCurrentAction(std::move(action));
        return;
    }
    // A true DoNow means the request lapses instead of waiting. The object was never started, so
    // no call can be running inside it and it can be kept as a spare at once. A Default request
    // during a Collect has a false DoNow and goes on to the queue.
    if (action->DoNow()) {
        action->Dispose();
        m_Spare[SpareSlot(type)] = std::move(action);
        return;
    }
    // Only the latest waiting request survives: Default and then IntertialIdle during a Collect
    // leaves just the IntertialIdle.
    DisposeNextAction();
    m_NextAction = std::move(action);
}

void ActionManager::SetCurrentAction(std::unique_ptr<ActionBase> action) {
    DisposeCurrentAction();
    m_CurrentAction = std::move(action);
    ActionBase* started = m_CurrentAction.get();
    // Subscribed before Start, because an action may finish inside it, as a CollectAction without
    // a resource does.
    m_CompleteToken = started->onComplete.Add([this](ActionBase* done) { OnActionComplete(done); });
    started->Start();
    // It may have completed inside Start, and the manager moved on.
    if (m_CurrentAction.get() != started || !gameObject().activeInHierarchy()) return;
    StartRoutine(started->OnActionStart());
}

void ActionManager::OnActionComplete(ActionBase* action) {
    // A late completion from an action that has already been replaced is ignored.
    if (!action || action != m_CurrentAction.get()) return;
    const ActionType type = action->type();
    // A count, not a flag: a listener may call CompleteAction and nest a second announcement, and
    // only the outermost one replays the parked requests.
    ++m_Announcing;
    onComplete(type);
    --m_Announcing;
    // A completed death stays current for good.
    if (type != ActionType::Die && action == m_CurrentAction.get()) NextAction(true);
    if (m_Announcing == 0) ApplyDeferred();
}

void ActionManager::ApplyDeferred() {
    // An action that completes during the replay gets back here. The inner call returns, and the
    // outer loop picks up any additions because it reads m_DeferredCount on each pass.
    if (m_Applying) return;
    m_Applying = true;
    // A request may defer more; the slots may move, so each is copied out first.
    for (size_t i = 0; i < m_DeferredCount; ++i) {
        const ActionType type = m_Deferred[i].type;
        m_Applied = m_Deferred[i].data;
        SetAction(type, m_Applied);
    }
    m_DeferredCount = 0;
    m_Applying = false;
}

void ActionManager::NextAction(bool invoke) {
    if (ActionBase* current = m_CurrentAction.get(); current && invoke) {
        // Unsubscribed first, so a completion raised inside the call below does not come back to
        // the manager.
        current->onComplete.Remove(m_CompleteToken);
        m_CompleteToken = 0;
        current->OnActionComplete(std::string());
    }
    if (m_NextAction) {
        SetCurrentAction(std::move(m_NextAction));
        return;
    }
    DisposeCurrentAction();
    // Nothing is current by now, so outside an announcement an allowed request made from here
    // starts at once.
    if (m_Owner) m_Owner->DoDefaultAction();
}

void ActionManager::CompleteAction() {
    if (m_CurrentAction) OnActionComplete(m_CurrentAction.get());
}

void ActionManager::DisposeCurrentAction() {
    StopAllRoutines();
    if (!m_CurrentAction) return;
    // Emptied before Dispose runs, so code called from there sees no current action.
    std::unique_ptr<ActionBase> action = std::move(m_CurrentAction);
    lastActionType = action->type();
    action->onComplete.Remove(m_CompleteToken);
    m_CompleteToken = 0;
    action->Dispose();
    Retire(std::move(action));
}

void ActionManager::DisposeNextAction() {
    if (!m_NextAction) return;
    m_NextAction->Dispose();
    Retire(std::move(m_NextAction));
}

void ActionManager::Retire(std::unique_ptr<ActionBase> action) {
    m_Retired.push_back(std::move(action));
}

void ActionManager::Dispose() {
    DisposeNextAction();
    DisposeCurrentAction();
    // This also ends an ApplyDeferred loop that is still in progress.
    m_DeferredCount = 0;
    m_Owner = nullptr;
}

void ActionManager::Update() {
    // Cleared before the current action is stepped, so one that ends itself in this Update stays
    // alive until the next step.
    m_Retired.clear();
    if (m_CurrentAction) m_CurrentAction->Update(Milliseconds(engine::Time::deltaTime()));
}

void ActionManager::FixedUpdate() {
    m_Retired.clear();
    if (m_CurrentAction) m_CurrentAction->StepUpdate(Milliseconds(engine::Time::fixedDeltaTime()));
}
