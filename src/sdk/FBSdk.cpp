/*
 * Turns adapter calls into SDK requests and the replies into Arg values. `call` picks the request
 * by kind; the two Graph reads share GraphRequest, which parses the reply, lets a small lambda log
 * and wrap it, and then runs the caller's callback. Waiting initialisation callbacks sit in a
 * shared InitState and the login handler holds weak pointers, so neither needs the adapter to stay
 * alive. A link share ends in ShareCallback, which tells the friend logic about a success.
 */
#include "sdk/FBSdk.h"

#include <sstream>

#include "engine/Time.h"
#include "framework/Debugger.h"
#include "framework/GameConst.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "platform/sdk/Sdks.h"
#include "sdk/FriendInfo.h"
#include "sdk/FriendResultInfo.h"
#include "social/FriendLogic.h"

namespace SDK {

namespace {

// A reply that could not be read, described without its text.
std::string Unread(const platform::SocialNetwork::GraphResult& result) {
    // A 57-byte reply without an error gives "(reply of 57 bytes)"; the error text itself is left
    // out as well.
    return result.error.empty() ? "(reply of " + std::to_string(result.text.size()) + " bytes)"
                                : std::string("(request failed)");
}

// One Graph request whose reply is read with `Record::FromJson`; `deliver` logs what was read and hands on
// the result. A reply that does not read gives the callback nothing.
template <class Record, class Deliver>
void GraphRequest(platform::SocialNetwork& sdk, const std::string& query, const char* what,
                  ISDKInterface::Callback callback, Deliver deliver) {
    // The handler owns `callback` and `deliver`, since it can run after this function has
    // returned. `what` is captured as a bare pointer, so it must be a string literal or otherwise
    // outlive the request.
    sdk.GraphGet(query, [what, callback = std::move(callback),
                         deliver = std::move(deliver)](const platform::SocialNetwork::GraphResult& result) {
        std::optional<Record> record;
        // A failed request leaves `record` empty, so it shares the path of a reply that does not
        // parse.
        if (result.error.empty()) record = Record::FromJson(result.text);
        if (!record) {
            Debugger::LogWarning(std::string(what) + ": not readable " + Unread(result));
            if (callback) callback(Arg());
            return;
        }
        // `deliver` may move the contents out of the record, so the record must not be read after
        // this.
        const Arg read = deliver(*record);
        if (callback) callback(read);
    });
}

}  // namespace

FBSdk::FBSdk() : m_Sdk(platform::Sdks::Current().social) {}

void FBSdk::initSdk(std::function<void()> done) {
    // An initialised SDK is not initialised again: activation is reported and `done` runs before
    // this returns.
    if (m_Sdk->IsInitialized()) {
        m_Sdk->ActivateApp();
        if (done) done();
        return;
    }
    // Queued before the `started` check, so a second caller during initialisation is still served
    // by the first caller's Init. An empty `done` is queued too and skipped later.
    m_Init->done.push_back(std::move(done));
    if (m_Init->started) return;
    m_Init->started = true;
    // The handler captures the shared state instead of the adapter, so the queue survives if the
    // adapter is replaced before the SDK answers.
    m_Sdk->Init(
        [state = m_Init] {
            // Cleared and emptied before the callbacks run: one that calls initSdk again then adds
            // to a fresh list, not to the one being walked.
            state->started = false;
            for (auto& finished : std::exchange(state->done, {}))
                if (finished) finished();
        },
        &FBSdk::OnHideUnity);
}

// Stops game time while the SDK covers the game (scale 0) and restores it to 1 afterwards,
// whatever the scale was before.
void FBSdk::OnHideUnity(bool shown) {
    engine::Time::setTimeScale(shown ? 1.0f : 0.0f);
}

void FBSdk::call(FunctionTypes type, Callback callback, const Arg& additionalParams) {
    // The callback is dropped here, not run with an empty result, so callers must not wait for an
    // answer.
    if (!IsLoggedIn()) return;
    switch (type) {
        case FunctionTypes::functionType_getSelfInfo:
            getSelfInfo(std::move(callback));
            return;
        case FunctionTypes::functionType_getFriendsInfoList:
            getFriendsInfoList(std::move(callback));
            return;
        case FunctionTypes::functionType_inviteFriends:
            inviteFriends();
            return;
        case FunctionTypes::functionType_shareLink:
            shareLinkCallBack = std::move(callback);
            // Parameters of another type become null, which shareLinkTo turns into empty strings.
            shareLinkTo(additionalParams.Is<ShareParams>() ? additionalParams.As<ShareParams>() : nullptr);
            return;
        case FunctionTypes::functionType_sendAppRequest:
            sendAppRequest(additionalParams.Is<AppRequestParams>() ? additionalParams.As<AppRequestParams>()
                                                                   : nullptr);
            return;
        case FunctionTypes::functionType_toLiveVideo:
        case FunctionTypes::functionType_getFrdLiveVideo:
        case FunctionTypes::functionType_getVideoId:
        case FunctionTypes::functionType_getLiveVideo:
        case FunctionTypes::functionType_updateLiveVideo:
            Debugger::LogWarning("FBSdk: live videos are not part of this build");
            return;
        case FunctionTypes::functionType_shareVideo:
            return;
    }
}

// Without a list, the permissions come from the comma-separated GameConst::FBPermissions; a given
// list is used as it is, even when empty.
void FBSdk::login(const std::optional<std::vector<std::string>>& permissions, LoginCallback callback) {
    std::vector<std::string> asked;
    if (permissions) {
        asked = *permissions;
    } else {
        Debugger::Log("申请权限登陆");
        asked = Util::StringToTypeArray<std::string>(GameConst::FBPermissions, ',');
    }
    m_Sdk->LogInWithReadPermissions(
        asked, [self = weak_from_this(), sdk = std::weak_ptr<platform::SocialNetwork>(m_Sdk),
                callback = std::move(callback)](const platform::SocialNetwork::LoginResult& result) {
            // Without a callback the id is not recorded either; SDKManager::login always passes
            // one.
            if (!callback) return;
            const auto live = sdk.lock();
            if (!live || !live->IsLoggedIn() || result.userId.empty()) {
                callback(true, 0, "");
                return;
            }
            // A replaced adapter skips this step, but the caller still gets the id.
            if (const auto adapter = self.lock()) adapter->m_LoggenId = result.userId;
            callback(true, 0, result.userId);
        });
}

void FBSdk::getSelfInfo(Callback callback) {
    GraphRequest<FriendInfo>(*m_Sdk, "me?fields=" + defaultUserFields, "收到自己的信息", std::move(callback),
                             [](FriendInfo& profile) {
                                 Debugger::Log("收到自己的信息: id " + std::to_string(profile.id));
                                 // The Arg holds a shared pointer, so the profile outlives the
                                 // reply it was read from.
                                 return Arg(std::make_shared<FriendInfo>(std::move(profile)));
                             });
}

void FBSdk::getFriendsInfoList(Callback callback) {
    GraphRequest<FriendResultInfo>(
        *m_Sdk, "me/friends?fields=" + defaultUserFields, "friend list", std::move(callback),
        [](FriendResultInfo& friends) {
            std::ostringstream ids;
            // Builds a list such as "11,12,13": the comma goes before each id except the first.
            for (size_t i = 0; i < friends.data.size(); ++i) ids << (i ? "," : "") << friends.data[i].id;
            Debugger::LogFormat("friend list: {0} friends [{1}], {2} entries without an id",
                                friends.data.size(), ids.str(), friends.dropped);
            // The vector is moved out, so the log above has to come first.
            return Arg(std::make_shared<std::vector<FriendInfo>>(std::move(friends.data)));
        });
}

void FBSdk::inviteFriends() {
    m_Sdk->AppInvite(GameConst::AppLinkUrl(), GameConst::AppInvitePreviewUrl(),
                     [](const std::string& raw) { Debugger::Log("邀请结果：" + raw); });
}

void FBSdk::shareLinkTo(const ShareParams* params) {
    Debugger::Log("sureToShareLink ok!");
    // With null `params` the share still goes out, with each text empty.
    m_Sdk->ShareLink(
        params ? params->contentUrl : std::string(), params ? params->contentTitle : std::string(),
        params ? params->contentDescription : std::string(), std::string(), &FBSdk::ShareCallback);
}

void FBSdk::ShareCallback(const platform::SocialNetwork::ShareResult& result) {
    // Cancelling counts as failure, so OnShareSuccess is reached only by a share that was neither
    // cancelled nor in error.
    if (result.cancelled || !result.error.empty()) {
        Debugger::Log("ShareLink Error: " + (result.cancelled ? std::string("cancelled") : result.error));
        return;
    }
    Debugger::Log(result.postId.empty() ? std::string("ShareLink success!") : result.postId);
    Account::Instance().friendLogic().OnShareSuccess();
}

void FBSdk::sendAppRequest(const AppRequestParams* params) {
    if (!params) {
        Debugger::LogError("FBSdk: an app request needs its parameters");
        return;
    }
    platform::SocialNetwork::AppRequest request;
    request.message = params->text;
    // Limits the recipients offered to people who do not use the app yet.
    request.filters = {"app_non_users"};
    m_Sdk->SendAppRequest(request, nullptr);
}

}  // namespace SDK
