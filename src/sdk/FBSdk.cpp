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
    return result.error.empty() ? "(reply of " + std::to_string(result.text.size()) + " bytes)"
                                : std::string("(request failed)");
}

}  // namespace

FBSdk::FBSdk() : m_Sdk(platform::Sdks::Current().social) {}

void FBSdk::initSdk(std::function<void()> done) {
    if (m_Sdk->IsInitialized()) {
        m_Sdk->ActivateApp();
        if (done) done();
        return;
    }
    m_Init->done.push_back(std::move(done));
    if (m_Init->started) return;
    m_Init->started = true;
    m_Sdk->Init(
        [state = m_Init] {
            state->started = false;
            for (auto& finished : std::exchange(state->done, {}))
                if (finished) finished();
        },
        &FBSdk::OnHideUnity);
}

void FBSdk::OnHideUnity(bool shown) {
    engine::Time::setTimeScale(shown ? 1.0f : 0.0f);
}

void FBSdk::call(FunctionTypes type, Callback callback, const Arg& additionalParams) {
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

void FBSdk::login(const std::optional<std::vector<std::string>>& permissions, LoginCallback callback) {
    std::vector<std::string> asked;
    if (permissions) {
        asked = *permissions;
    } else {
        Debugger::Log("申请权限登陆");
        asked = Util::StringToTypeArray<std::string>(GameConst::FBPermissions, ',');
    }
    m_Sdk->LogInWithReadPermissions(
        asked, [self = weak_from_this(), sdk = m_Sdk,
                callback = std::move(callback)](const platform::SocialNetwork::LoginResult& result) {
            if (!callback) return;
            if (!sdk->IsLoggedIn() || result.userId.empty()) {
                callback(true, 0, "");
                return;
            }
            if (const auto adapter = self.lock()) adapter->m_LoggenId = result.userId;
            callback(true, 0, result.userId);
        });
}

void FBSdk::getSelfInfo(Callback callback) {
    m_Sdk->GraphGet("me?fields=" + defaultUserFields,
                    [callback = std::move(callback)](const platform::SocialNetwork::GraphResult& result) {
                        std::optional<FriendInfo> profile;
                        if (result.error.empty()) profile = FriendInfo::FromJson(result.text);
                        if (!profile) {
                            Debugger::LogWarning("收到自己的信息: not a profile " + Unread(result));
                            if (callback) callback(Arg());
                            return;
                        }
                        Debugger::Log("收到自己的信息: id " + std::to_string(profile->id));
                        if (callback) callback(Arg(std::make_shared<FriendInfo>(std::move(*profile))));
                    });
}

void FBSdk::getFriendsInfoList(Callback callback) {
    m_Sdk->GraphGet(
        "me/friends?fields=" + defaultUserFields,
        [callback = std::move(callback)](const platform::SocialNetwork::GraphResult& result) {
            std::optional<FriendResultInfo> friends;
            if (result.error.empty()) friends = FriendResultInfo::FromJson(result.text);
            if (!friends) {
                Debugger::LogWarning("friend list: not a list of friends " + Unread(result));
                if (callback) callback(Arg());
                return;
            }
            std::ostringstream ids;
            for (size_t i = 0; i < friends->data.size(); ++i) ids << (i ? "," : "") << friends->data[i].id;
            Debugger::LogFormat("friend list: {0} friends [{1}], {2} entries without an id",
                                friends->data.size(), ids.str(), friends->dropped);
            if (callback) callback(Arg(std::make_shared<std::vector<FriendInfo>>(std::move(friends->data))));
        });
}

void FBSdk::inviteFriends() {
    m_Sdk->AppInvite(GameConst::AppLinkUrl(), GameConst::AppInvitePreviewUrl(),
                     [](const std::string& raw) { Debugger::Log("邀请结果：" + raw); });
}

void FBSdk::shareLinkTo(const ShareParams* params) {
    Debugger::Log("sureToShareLink ok!");
    m_Sdk->ShareLink(
        params ? params->contentUrl : std::string(), params ? params->contentTitle : std::string(),
        params ? params->contentDescription : std::string(), std::string(), &FBSdk::ShareCallback);
}

void FBSdk::ShareCallback(const platform::SocialNetwork::ShareResult& result) {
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
    request.filters = {"app_non_users"};
    m_Sdk->SendAppRequest(request, nullptr);
}

}  // namespace SDK
