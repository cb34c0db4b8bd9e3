/*
 * Collects the callbacks waiting for one asset and answers them with its source.
 */
#include "framework/assets/AsynCallItem.h"

#include <exception>

#include "engine/Log.h"

void AsynCallItem::AddCallBack(Callback callback) {
    if (callback) mCallList.push_back(std::move(callback));
}

void AsynCallItem::DoCall() {
    // The list is taken out first, so a callback that adds another neither disturbs this loop nor
    // gets it called here.
    auto calls = std::move(mCallList);
    mCallList.clear();
    for (auto& call : calls) {
        try {
            call(source);
        } catch (const std::exception& e) {
            engine::Log::Error("Asyn Call Back Asset is error! Asset path :" + path +
                               ",Error Message:" + e.what());
        }
    }
}
