/*
 * Holds one deferred call in either of two forms; each setter clears the other form, so Do then
 * finds a single kind of handler.
 */
#include "framework/DelegateParamItem.h"

#include "framework/Debugger.h"

void DelegateParamItem::SetParamItem(ParamDelegate value, Args arguments) {
    handler = std::move(value);
    noParamHandler = nullptr;
    param = std::move(arguments);
}

void DelegateParamItem::SetParamItem(NoParamDelegate value) {
    handler = nullptr;
    noParamHandler = std::move(value);
    param = nullptr;
}

void DelegateParamItem::Do() const {
    // With neither handler set, as after Reset, the call is only logged.
    if (handler)
        handler(param);
    else if (noParamHandler)
        noParamHandler();
    else
        Debugger::LogError("DelegateParamItem: a queued call has no handler");
}

void DelegateParamItem::Reset() {
    handler = nullptr;
    noParamHandler = nullptr;
    param = nullptr;
}
