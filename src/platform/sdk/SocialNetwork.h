#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/CallRecorder.h"

namespace platform {

// The social-network SDK: initialisation, login with read permissions, Graph requests, the link-share and
// app-request dialogs, app invites and app events. Its state (initialised, logged in, the access token)
// belongs to the SDK and outlives whoever calls it. Completions run on the main thread.
class SocialNetwork {
public:
    struct LoginResult {
        bool cancelled = false;
        std::string error;
        // The access token's user id; empty without a token.
        std::string userId;
    };
    struct GraphResult {
        std::string text;
        std::string error;
    };
    struct ShareResult {
        bool cancelled = false;
        std::string error;
        std::string postId;
    };
    struct AppRequest {
        std::string message;
        std::vector<std::string> to;
        std::vector<std::string> filters;
        std::vector<std::string> excludeIds;
        std::optional<int> maxRecipients;
        std::string data;
        std::string title;
    };
    using Parameters = std::map<std::string, std::string>;

    virtual ~SocialNetwork() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // `onInit` once the SDK has initialised; `onHide(false)` when the SDK covers the game, true when it
    // shows it again.
    virtual void Init(std::function<void()> onInit, std::function<void(bool shown)> onHide) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) = 0;
    virtual void ShareLink(const std::string& contentUrl, const std::string& title,
                           const std::string& description, const std::string& photoUrl,
                           std::function<void(const ShareResult&)> done) = 0;
    virtual void SendAppRequest(const AppRequest& request,
                                std::function<void(const std::string& raw)> done) = 0;
    virtual void AppInvite(const std::string& appLinkUrl, const std::string& previewImageUrl,
                           std::function<void(const std::string& raw)> done) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const Parameters& parameters) = 0;
};

// What a build without the SDK does: never initialises, nobody logs in, nothing is shown and no completion
// runs; every call is recorded.
class OfflineSocialNetwork : public SocialNetwork, public CallRecorder {
public:
    bool IsInitialized() const override { return false; }
    bool IsLoggedIn() const override { return false; }
    void Init(std::function<void()>, std::function<void(bool)>) override { Note("Init"); }
    void ActivateApp() override { Note("ActivateApp"); }
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const LoginResult&)>) override {
        Note("LogInWithReadPermissions");
    }
    void LogOut() override { Note("LogOut"); }
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)>) override {
        Note("GraphGet " + query);
    }
    void ShareLink(const std::string& contentUrl, const std::string&, const std::string&, const std::string&,
                   std::function<void(const ShareResult&)>) override {
        Note("ShareLink " + contentUrl);
    }
    void SendAppRequest(const AppRequest&, std::function<void(const std::string&)>) override {
        Note("SendAppRequest");
    }
    void AppInvite(const std::string&, const std::string&, std::function<void(const std::string&)>) override {
        Note("AppInvite");
    }
    void LogAppEvent(const std::string& name, std::optional<float>, const Parameters&) override {
        Note("LogAppEvent " + name);
    }
};

}  // namespace platform
