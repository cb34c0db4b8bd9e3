/*
 * Works off a queue of calls with a single routine. AddDelegate() fills a pooled item, appends it
 * and makes sure Work() is running; Work() waits for the front item, runs it, removes it and goes
 * on until the queue is empty, then fires CompleteEvent and ends. A later AddDelegate() starts a
 * new routine.
 */
#include "framework/BalancedExecute.h"

#include "engine/GameObject.h"
#include "framework/pool/PoolLevelEnum.h"
#include "framework/pool/PoolManager.h"

namespace {

engine::Ref<BalancedExecute>& Shared() {
    static engine::Ref<BalancedExecute> instance;
    return instance;
}

std::shared_ptr<DelegateParamItem> TakeItem() {
    return PoolManager::GetObjective<DelegateParamItem>(BalancedExecute::kPoolSize,
                                                        PoolLevelEnum::BalancedExecute);
}

}  // namespace

void BalancedExecute::AddDelegate(ParamDelegate handler, float waitSeconds, Args param) {
    auto item = TakeItem();
    item->SetParamItem(std::move(handler), std::move(param));
    item->SetWaitSeconds(waitSeconds);
    Enqueue(item);
}

void BalancedExecute::AddDelegate(NoParamDelegate handler, float waitSeconds) {
    auto item = TakeItem();
    item->SetParamItem(std::move(handler));
    item->SetWaitSeconds(waitSeconds);
    Enqueue(item);
}

void BalancedExecute::Enqueue(const std::shared_ptr<DelegateParamItem>& item) {
    _paramDelegates.push_back(item);
    Begin();
}

void BalancedExecute::Begin() {
    // The flag alone is not enough: if the routine has ended while the flag is still set, a new
    // one is started.
    if (_isBegin && !_executeEnumerator.done()) return;
    _isBegin = true;
    _executeEnumerator = StartRoutine(Work(ref<BalancedExecute>()));
}

// An item leaves the queue after its call, so one that was still waiting stays at the front and
// begins its full wait again after the next Begin().
void BalancedExecute::Stop() {
    StopRoutine(_executeEnumerator);
    _executeEnumerator = {};
    _isBegin = false;
}

void BalancedExecute::Clear() {
    ReturnAll();
}

void BalancedExecute::ReturnAll() {
    // Taken out first: a recycled item's reset may run code that queues again.
    ++clears_;
    auto items = std::move(_paramDelegates);
    _paramDelegates.clear();
    for (const auto& item : items) PoolManager::Recycle(PoolObject(item));
}

void BalancedExecute::Dispose() {
    Stop();
    ReturnAll();
    CompleteEvent.RemoveAllListeners();
    engine::Destroy(gameObject());
}

void BalancedExecute::OnDestroy() {
    // Covers destruction that did not go through Dispose(); after Dispose() the queue is normally
    // empty already.
    ReturnAll();
    if (Shared().get() == this) Shared() = nullptr;
}

engine::Routine BalancedExecute::Work(engine::Ref<BalancedExecute> self) {
    while (true) {
        BalancedExecute* owner = self.get();
        if (!owner) co_return;
        if (owner->_paramDelegates.empty()) {
            // State is reset and the handlers are moved out before they run, so a handler can
            // queue calls, which starts a new routine, or subscribe for the next completion. The
            // owner is not touched after Invoke(), as a handler may destroy it.
            owner->_executeEnumerator = {};
            owner->_isBegin = false;
            CompleteEventType complete = std::move(owner->CompleteEvent);
            owner->CompleteEvent.RemoveAllListeners();
            complete.Invoke();
            co_return;
        }
        const std::shared_ptr<DelegateParamItem> item = owner->_paramDelegates.front();
        // The wait counts from the moment the item reaches the front: two items of 0.5 seconds
        // queued together run after about 0.5 and 1 second. Zero or the default -1 means the end
        // of the frame.
        if (item->waitSeconds > 0.0f)
            co_await engine::WaitSeconds{item->waitSeconds};
        else
            co_await engine::EndOfFrame{};
        owner = self.get();
        if (!owner) co_return;
        const unsigned clears = owner->clears_;
        {
            // Run from a copy: the call may clear the queue, which resets the item under it.
            DelegateParamItem call = *item;
            call.Do();
        }
        // The call may have destroyed this component, so the reference is looked up again before
        // the queue is used.
        owner = self.get();
        if (!owner) co_return;
        // A call that cleared the queue has already returned its own item.
        if (owner->clears_ == clears) {
            // Calls queued by the handler were appended at the back and do not shift the front.
            owner->_paramDelegates.pop_front();
            PoolManager::Recycle(PoolObject(item));
        }
    }
}

// Each call makes a separate queue on its own object; execute() alone registers its result as the
// shared one.
BalancedExecute& BalancedExecute::CreateBalancedExecute(const std::string& name) {
    return engine::GameObject::Create(name).AddComponent<BalancedExecute>();
}

BalancedExecute& BalancedExecute::execute() {
    if (BalancedExecute* existing = Shared().get()) return *existing;
    BalancedExecute& created = CreateBalancedExecute("BalancedExecute");
    Shared() = created.ref<BalancedExecute>();
    return created;
}
