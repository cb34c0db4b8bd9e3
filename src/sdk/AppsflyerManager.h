#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "platform/sdk/AttributionCallbacks.h"

// Install attribution around the SDK, made once per run by the SDK manager: connects the SDK's receiver
// object and keeps the latest conversion data.
class AppsflyerManager : public std::enable_shared_from_this<AppsflyerManager> {
public:
    static constexpr const char* kReceiverName = "AppsFlyerTrackerCallbacks";

    // Nothing until conversion data has been received.
    std::optional<nlohmann::json> LastConverstionData;
    std::function<void(const nlohmann::json&)> OnRecieveConversionData;
    engine::Ref<platform::AttributionCallbacks> AppsFlyerTrackerCallbacks;

    void Init();
    // Conversion data that is not JSON, or is null, leaves the last one.
    void OnReceiveConversionData(const std::string& conversionData);
    void OnPushTokenRecieved() {}
};
