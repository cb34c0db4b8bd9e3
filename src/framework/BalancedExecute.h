#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/UIEvent.h"
#include "framework/DelegateParamItem.h"

// Spreads queued calls over frames: one call at the end of a frame, or one after its own wait, strictly in
// queue order. The queued items come from a plain-object pool and go back to it once run or dropped.
class BalancedExecute : public engine::Component {
public:
    using ParamDelegate = DelegateParamItem::ParamDelegate;
    using NoParamDelegate = DelegateParamItem::NoParamDelegate;
    using CompleteEventType = engine::ui::UIEvent<>;

    static constexpr int kPoolSize = 50;

    void AddDelegate(ParamDelegate handler, float waitSeconds, Args param);
    void AddDelegate(ParamDelegate handler, Args param) {
        AddDelegate(std::move(handler), -1.0f, std::move(param));
    }
    void AddDelegate(NoParamDelegate handler, float waitSeconds = -1.0f);
    void Begin();
    // Stops working the queue off; the queue stays.
    void Stop();
    // Empties the queue; its items go back to their pool.
    void Clear();
    int Count() const { return static_cast<int>(_paramDelegates.size()); }
    // Stops, drops the queue and the completion handlers, and destroys the object.
    void Dispose();
    bool isBegin() const { return _isBegin; }

    // Called once when the queue runs empty, then cleared.
    CompleteEventType CompleteEvent;

    static BalancedExecute& CreateBalancedExecute(const std::string& name);
    // The shared instance, made again whenever none exists (it does not outlive a scene load).
    static BalancedExecute& execute();
    static void AddDelegateStatic(ParamDelegate handler, float waitSeconds, Args param) {
        execute().AddDelegate(std::move(handler), waitSeconds, std::move(param));
    }
    static void AddDelegateStatic(ParamDelegate handler, Args param) {
        execute().AddDelegate(std::move(handler), std::move(param));
    }
    static void AddDelegateStatic(NoParamDelegate handler, float waitSeconds = -1.0f) {
        execute().AddDelegate(std::move(handler), waitSeconds);
    }
    static CompleteEventType& CompleteEventStatic() { return execute().CompleteEvent; }

protected:
    void OnDestroy() override;

private:
    void Enqueue(const std::shared_ptr<DelegateParamItem>& item);
    static engine::Routine Work(engine::Ref<BalancedExecute> self);
    void ReturnAll();

    std::deque<std::shared_ptr<DelegateParamItem>> _paramDelegates;
    engine::RoutineHandle _executeEnumerator;
    bool _isBegin = false;
    unsigned clears_ = 0;
};
