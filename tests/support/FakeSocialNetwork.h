/*
 * Answers social-network calls from values the test sets and keeps lists of requests for it to
 * check. Init, login, Graph queries, shares and invites queue their answers on one NextFrame, so a
 * caller returns before its callback runs on an engine frame. State flags change just before the
 * matching callback, which therefore sees the new state. Frames have to be stepped for the answers
 * to arrive; CompleteInit, Hide and LogOut act at once.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdk/SocialNetwork.h"
#include "support/NextFrame.h"

namespace testing_support {

// A scripted social network: initialisation, login, Graph replies and share results are set by the test and
// delivered on the next frame; every request is recorded.
class FakeSocialNetwork : public platform::SocialNetwork {
public:
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        Parameters parameters;
    };

    // Script. With holdInit, Init completes only on CompleteInit.
    bool holdInit = false;
    // Read when the answer is delivered, not when login is called, so a test may still change it
    // between the call and the next frame.
    LoginResult loginResult;
    // Keyed by the exact query string. Unlike the login and share results, the reply is chosen and
    // copied during the call, so later edits do not reach a query already queued.
    std::map<std::string, GraphResult> graph;
    ShareResult shareResult;

    // Record.
    int inits = 0;
    int activations = 0;
    std::vector<std::vector<std::string>> logins;
    std::vector<std::string> queries;
    std::vector<std::tuple<std::string, std::string, std::string>> shares;
    std::vector<AppRequest> appRequests;
    std::vector<AppEvent> events;

    bool IsInitialized() const override { return initialised_; }
    bool IsLoggedIn() const override { return loggedIn_; }
    void Init(std::function<void()> onInit, std::function<void(bool)> onHide) override {
        ++inits;
        onInit_ = std::move(onInit);
        onHide_ = std::move(onHide);
        // The flag is looked at only here: setting holdInit after Init does not stop a completion
        // that is already queued.
        if (!holdInit) frame_.Post([this] { CompleteInit(); });
    }
    // Sets the flag before the callback, so code run from it already finds IsInitialized() true.
    // The callback is kept, so a second call runs it again.
    void CompleteInit() {
        initialised_ = true;
        if (onInit_) onInit_();
    }
    // The SDK covers the game (false) or shows it again (true).
    void Hide(bool shown) const {
        // Does nothing until Init has supplied a handler.
        if (onHide_) onHide_(shown);
    }
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override {
        logins.push_back(permissions);
        frame_.Post([this, done = std::move(done)] {
            // One failing condition is enough: a result with a user id but cancelled set counts as
            // logged out. A failed login also clears an earlier successful one.
            loggedIn_ = !loginResult.cancelled && loginResult.error.empty() && !loginResult.userId.empty();
            if (done) done(loginResult);
        });
    }
    // Takes effect immediately; a login still queued at this point can set the flag again when its
    // frame runs.
    void LogOut() override { loggedIn_ = false; }
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) override {
        queries.push_back(query);
        const auto it = graph.find(query);
        const GraphResult reply = it == graph.end() ? GraphResult{"", "no reply scripted"} : it->second;
        frame_.Post([reply, done = std::move(done)] {
            if (done) done(reply);
        });
    }
    void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                   const std::string&, std::function<void(const ShareResult&)> done) override {
        shares.emplace_back(contentUrl, title, description);
        frame_.Post([this, done = std::move(done)] {
            if (done) done(shareResult);
        });
    }
    // Only records the request; the callback is not kept, so the caller gets no answer.
    void SendAppRequest(const AppRequest& request, std::function<void(const std::string&)>) override {
        appRequests.push_back(request);
    }
    void AppInvite(const std::string&, const std::string&,
                   std::function<void(const std::string&)> done) override {
        frame_.Post([done = std::move(done)] {
            if (done) done("{\"success\":true}");
        });
    }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const Parameters& parameters) override {
        events.push_back({name, valueToSum, parameters});
    }

private:
    bool initialised_ = false;
    bool loggedIn_ = false;
    std::function<void()> onInit_;
    std::function<void(bool)> onHide_;
    // Declared last so that it is destroyed first: its destructor removes the frame callback while
    // the members that queued tasks reach through `this` still exist.
    NextFrame frame_;
};

}  // namespace testing_support
