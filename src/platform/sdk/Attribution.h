#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"

namespace platform {

// The install-attribution SDK: started with its keys, told the customer's id, reports the launch and named
// events, and sends its conversion data as text to the scene object of a given name, whose
// AttributionCallbacks component hands it on (on the main thread).
class Attribution {
public:
    struct Settings {
        std::string devKey;
        std::string pushSenderId;
        std::string appId;
    };

    virtual ~Attribution() = default;
    virtual void Start(const Settings& settings) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void TrackAppLaunch() = 0;
    virtual void GetConversionData(const std::string& receiverObjectName) = 0;
    virtual void TrackRichEvent(const std::string& name,
                                const std::map<std::string, std::string>& values) = 0;
};

// A build without the SDK: nothing is reported and no conversion data comes; every call is recorded.
class OfflineAttribution : public Attribution, public CallRecorder {
public:
    void Start(const Settings& settings) override { Note("Start " + settings.appId); }
    void SetCustomerUserId(const std::string& id) override { Note("SetCustomerUserId " + id); }
    void TrackAppLaunch() override { Note("TrackAppLaunch"); }
    void GetConversionData(const std::string& receiver) override { Note("GetConversionData " + receiver); }
    void TrackRichEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        Note("TrackRichEvent " + name);
    }
};

}  // namespace platform
