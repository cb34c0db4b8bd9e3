#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"

namespace platform {

// The push-messaging SDK: its dependency check and asynchronous fix, the token and message callbacks and
// topic subscriptions. The fix's completion and both callbacks may run on a thread of the SDK's own.
class PushMessaging {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    struct Notification {
        std::string title;
        std::string body;
    };
    struct Message {
        std::optional<Notification> notification;
        std::string from;
        std::map<std::string, std::string> data;
    };

    virtual ~PushMessaging() = default;

    // May throw when the SDK cannot be asked.
    virtual DependencyStatus CheckDependencies() = 0;
    // May throw; `done` runs once the fix has ended, on any thread (the status is checked again then).
    virtual void FixDependenciesAsync(std::function<void()> done) = 0;
    virtual void SetTokenReceived(std::function<void(const std::string& token)> handler) = 0;
    virtual void SetMessageReceived(std::function<void(const Message& message)> handler) = 0;
    virtual void Subscribe(const std::string& topic) = 0;

    static const char* StatusName(DependencyStatus status);
};

// What a build without the SDK does: its dependencies are never there, no token or message ever comes;
// every call is recorded.
class OfflinePushMessaging : public PushMessaging, public CallRecorder {
public:
    DependencyStatus CheckDependencies() override {
        Note("CheckDependencies");
        return DependencyStatus::UnavailableOther;
    }
    void FixDependenciesAsync(std::function<void()> done) override {
        Note("FixDependenciesAsync");
        if (done) done();
    }
    void SetTokenReceived(std::function<void(const std::string&)>) override { Note("SetTokenReceived"); }
    void SetMessageReceived(std::function<void(const Message&)>) override { Note("SetMessageReceived"); }
    void Subscribe(const std::string& topic) override { Note("Subscribe " + topic); }
};

inline const char* PushMessaging::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

}  // namespace platform
