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
    // The help screen with its operation sections: who asks, from which server, and the SDK's configuration
    // (sections of named lists).
    struct OperationRequest {
        std::string playerName;
        std::string playerUid;
        std::string serverId;
        std::string parseId;
        std::string showConversationFlag;
        std::map<std::string, std::map<std::string, std::vector<std::string>>> config;
    };
    virtual ~CustomerSupport() = default;
    virtual void Init(const Credentials& credentials, const std::string& serverId) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetPushToken(const std::string& token) = 0;
    virtual void SetName(const std::string& gameName) = 0;
    virtual void SetUserName(const std::string& userName) = 0;
    virtual void ShowConversation(const std::map<std::string, std::string>& metadata) = 0;
    virtual void ShowOperations(const OperationRequest& request) = 0;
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
    // "ShowOperations name|uid|server|parse|flag" and each section as "key{list=a,b;other=c}".
    void ShowOperations(const OperationRequest& request) override {
        std::string call = "ShowOperations " + request.playerName + "|" + request.playerUid + "|" +
                           request.serverId + "|" + request.parseId + "|" + request.showConversationFlag;
        for (const auto& [section, lists] : request.config) {
            call += " " + section + "{";
            for (auto it = lists.begin(); it != lists.end(); ++it) {
                const auto& [name, values] = *it;
                call += (it == lists.begin() ? "" : ";") + name + "=";
                for (size_t i = 0; i < values.size(); ++i) call += (i ? "," : "") + values[i];
            }
            call += "}";
        }
        Note(std::move(call));
    }
};

}  // namespace platform
