#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SocialNetwork.h"
#include "sdk/AppRequestParams.h"
#include "sdk/ISDKInterface.h"
#include "sdk/ShareParams.h"

namespace SDK {

// The social-network adapter: initialisation, login with read permissions, the profile and friend-list Graph
// requests, the link share (whose success earns the share reward), app requests and app invites. The SDK it
// drives is the build's binding, whose state outlives adapters; the game's callbacks run even when the
// adapter that asked has been replaced meanwhile.
class FBSdk : public ISDKInterface, public std::enable_shared_from_this<FBSdk> {
public:
    FBSdk();

    std::string defaultInvitableFields =
        "first_name,last_name,id,picture{width,url,is_silhouette,height}&limit=100";
    std::string defaultUserFields = "id,first_name,last_name,gender,locale,picture.type(large),email";
    Callback uploadVideoCallback;
    // The callback of the latest share request; kept, not called.
    Callback shareLinkCallBack;

    const std::string& loggenId() const override { return m_LoggenId; }
    void setLoggenId(std::string id) override { m_LoggenId = std::move(id); }
    // At once (after reporting activation) when the SDK has initialised; otherwise once it has, together with
    // every `done` asked for meanwhile.
    void initSdk(std::function<void()> done) override;
    // Nothing unless a user is logged in.
    void call(FunctionTypes type, Callback callback, const Arg& additionalParams) override;
    bool IsLoggedIn() const override { return m_Sdk->IsLoggedIn(); }
    bool IsInit() const override { return m_Sdk->IsInitialized(); }
    void SwitchAccount() override {}
    // Always reports success and code 0; a cancelled or failed login shows only as an empty user id.
    void login(const std::optional<std::vector<std::string>>& permissions, LoginCallback callback) override;
    std::string getPlatform() const override { return "google_play"; }
    int getPlatformInt() const override { return 1; }
    std::string getSocialPlatform() const override { return "fb"; }
    void logout() override { m_Sdk->LogOut(); }

    // The profile as a shared FriendInfo, or null when the reply is not one.
    void getSelfInfo(Callback callback);
    // The first page of friends as a shared list of FriendInfo, or null when the reply is not a list.
    void getFriendsInfoList(Callback callback);
    void inviteFriends();
    void shareLinkTo(const ShareParams* params);
    void sendAppRequest(const AppRequestParams* params);

    static void OnHideUnity(bool shown);

private:
    struct InitState {
        bool started = false;
        std::vector<std::function<void()>> done;
    };
    static void ShareCallback(const platform::SocialNetwork::ShareResult& result);

    std::shared_ptr<platform::SocialNetwork> m_Sdk;
    std::string m_LoggenId;
    std::shared_ptr<InitState> m_Init = std::make_shared<InitState>();
};

}  // namespace SDK
