#pragma once

#include <functional>

#include "framework/Args.h"
#include "framework/pool/IPoolObjective.h"

// One queued call of BalancedExecute, kept in a plain-object pool: a call with an argument array or one
// without, and the seconds to wait before it runs (-1: none).
class DelegateParamItem : public IPoolObjective {
public:
    using ParamDelegate = std::function<void(const Args&)>;
    using NoParamDelegate = std::function<void()>;

    void SetParamItem(ParamDelegate handler, Args param);
    void SetParamItem(NoParamDelegate handler);
    void SetWaitSeconds(float seconds) { waitSeconds = seconds; }
    // Calls the handler with its arguments, else the call without arguments.
    void Do() const;
    // Both clear the handlers and the arguments; the wait stays.
    void Reset() override;
    void Dispose() { Reset(); }

    ParamDelegate handler;
    NoParamDelegate noParamHandler;
    Args param = nullptr;
    float waitSeconds = -1.0f;
};
