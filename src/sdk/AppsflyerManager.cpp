/*
 * Creates a receiver object that outlives scene changes, asks the attribution SDK to deliver
 * conversion data to it, and keeps the latest valid JSON before passing it to the callback, if one
 * is set.
 */
#include "sdk/AppsflyerManager.h"

#include <exception>

#include "engine/GameObject.h"
#include "framework/Debugger.h"
#include "platform/sdk/Sdks.h"

void AppsflyerManager::Init() {
    try {
        engine::GameObject& receiver = engine::GameObject::Create(kReceiverName);
        engine::DontDestroyOnLoad(receiver);
        auto& callbacks = receiver.AddComponent<platform::AttributionCallbacks>();
        AppsFlyerTrackerCallbacks = engine::Ref<platform::AttributionCallbacks>(&callbacks);
        // The weak pointer drops data that arrives after the manager is gone. A shared_ptr must
        // own the manager before Init, or the lock fails each time.
        callbacks.AddConversionDataListener([manager = weak_from_this()](const std::string& data) {
            if (const auto live = manager.lock()) live->OnReceiveConversionData(data);
        });
        platform::Sdks::Current().attribution->GetConversionData(kReceiverName);
        Debugger::Log("Appsflyer Inited");
    } catch (const std::exception& e) {
        Debugger::Log(std::string("Appsflyer: error initing ") + e.what());
    }
}

void AppsflyerManager::OnReceiveConversionData(const std::string& conversionData) {
    // Parsing is told not to throw, so bad text comes back as discarded and the earlier data
    // stays.
    nlohmann::json data = nlohmann::json::parse(conversionData, nullptr, false);
    if (data.is_discarded() || data.is_null()) {
        Debugger::LogWarning("Appsflyer: conversion data that is not JSON was ignored");
        return;
    }
    LastConverstionData = std::move(data);
    if (OnRecieveConversionData) OnRecieveConversionData(*LastConverstionData);
}
