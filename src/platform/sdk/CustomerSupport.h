#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"

namespace platform {

// The customer-support SDK: identity, push token and its help screens.
class CustomerSupport {
public:
    struct Credentials {
        std::string appKey;
        std::string domain;
        std::string appId;
    };
    virtual ~CustomerSupport() = default;
    virtual void Init(const Credentials& credentials, const std::string& serverId) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetPushToken(const std::string& token) = 0;
    virtual void SetName(const std::string& gameName) = 0;
    virtual void SetUserName(const std::string& userName) = 0;
    virtual void ShowConversation(const std::map<std::string, std::string>& metadata) = 0;
};

// What a build without the SDK does: shows nothing and keeps a record of every call.
class OfflineCustomerSupport : public CustomerSupport, public CallRecorder {
public:
    void Init(const Credentials&, const std::string& serverId) override { Note("Init " + serverId); }
    void SetUserId(const std::string& userId) override { Note("SetUserId " + userId); }
    void SetPushToken(const std::string& token) override { Note("SetPushToken " + token); }
    void SetName(const std::string& gameName) override { Note("SetName " + gameName); }
    void SetUserName(const std::string& userName) override { Note("SetUserName " + userName); }
    void ShowConversation(const std::map<std::string, std::string>&) override { Note("ShowConversation"); }
};

}  // namespace platform
