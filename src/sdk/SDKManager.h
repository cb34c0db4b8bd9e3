#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/Arg.h"
#include "platform/sdk/PushMessaging.h"
#include "sdk/AppRequestParams.h"
#include "sdk/FunctionTypes.h"
#include "sdk/ISDKInterface.h"
#include "sdk/LiveVideoParams.h"
#include "sdk/PlatformInfor.h"
#include "sdk/PlatformType.h"
#include "sdk/ShareParams.h"

class AppsflyerManager;

// The gateway between the game and the outside SDKs: the social-network adapter and every request to it, the
// stored login record, push messaging, the start of install attribution and the platform names. An engine
// component on the object "SDKManager", kept across scene loads; what the SDKs report from their own threads
// is handed to the main thread and handled in this component's frame.
class SDKManager : public engine::Component {
public:
    using Callback = SDK::ISDKInterface::Callback;
    using LoginCallback = SDK::ISDKInterface::LoginCallback;

    static constexpr const char* kLoginInfoKey = "loginInfo";

    static SDKManager& Instance();
    SDKManager();
    ~SDKManager() override;

    // --- Social adapter and login ---
    // PT_FB: a new adapter, except while the current one is still initialising, which gets `done` too. The
    // first call of the run also starts attribution.
    void initSDK(PlatformType type, std::function<void()> done);
    bool getIsInit() const { return sdk && sdk->IsInit(); }
    bool getIsLoggedIn() const { return sdk && sdk->IsLoggedIn(); }
    // Nothing without an adapter.
    void login(const std::optional<std::vector<std::string>>& permissions, LoginCallback callback);
    void Loginout();
    // Logs out and stores a record with no social login.
    void loginoutSdk();
    void updateRoleLoginInfo(const std::string& account, int64_t token, const std::string& picture,
                             const std::string& selfName);
    static PlatformType getPlatformTypeByFlag(const std::string& flag);
    // The store platform, whatever the adapter.
    std::string getPlatform() const;
    // The adapter's social platform flag; "google_play" without an adapter.
    std::string getSocialPlatform() const;
    // The adapter's platform number; 1 without an adapter.
    int GetPlatformInt() const;

    // --- Social requests: forwarded to the adapter, dropped without one ---
    void getSelfInfoList(Callback callback);
    void getFriendsInfoList(Callback callback);
    void inviteFriends(Callback callback);
    void shareLinkTo(const SDK::ShareParams& shareParams);
    void sendAppRequest(const SDK::AppRequestParams& params);
    void shareVideoTo(const SDK::ShareVideoParams& params, Callback callback);
    void getLiveVideoServerAddress(Callback callback);
    void requestFrdLiveVideos(const std::string& friendUserId, Callback callback);
    void requestVideoId(const std::string& liveVideoId, Callback callback);
    void requestLiveVideos(const std::string& liveVideoId, Callback callback);
    void updateLiveVideoInfo(const SDK::UpdateLiveVideoParams& params, Callback callback);
    void shareLinkCallBack(const Arg& result);

    // --- Push messaging ---
    // Set up, or given up on.
    bool IsFirebaseInited() const { return _isFirebaseInited || _isFirebaseHasError; }
    // Empty until a registration token arrives.
    const std::string& fcmToken() const { return m_fcmToken; }
    void initFirebase();
    void sendFcmToken(const std::string& token);
    platform::PushMessaging::DependencyStatus dependencyStatus() const { return m_dependencyStatus; }

    // --- Attribution ---
    virtual void InitAppsflyer();
    AppsflyerManager* appsflyerManager() const { return m_appsflyerManager.get(); }

    // --- Others ---
    void UpdateRoleInfoWith(bool isCreateRole);
    bool ShowForum();
    void bind(PlatformType type);
    bool UseSDK() const { return false; }
    bool UseFBSDK() const { return true; }
    bool SDKPOPQuitDialog() const { return false; }
    bool IsRealMobile() const { return true; }
    void LoggerEventGuidance(int) {}
    void RoleInfoUp() {}
    void LocalPush(int, const std::string&, const std::string&, const std::string&, int, const std::string&) {
    }

    // A token as the log shows it: its first 8 characters.
    static std::string MaskedToken(const std::string& token);

    std::shared_ptr<SDK::ISDKInterface> sdk;
    // Nothing fills it.
    std::map<int, PlatformInfor> platformInfos;
    const std::string topic = "default/topic";

protected:
    void Update() override;

private:
    struct Inbox;

    void Forward(SDK::FunctionTypes type, Callback callback, const Arg& params);
    void OnDependenciesFixed();
    void InitializeFirebase();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessaging::Message& message);
    // Runs `task` in the next frame of this component; safe from any thread.
    std::function<void(std::function<void()>)> Poster() const;

    std::shared_ptr<Inbox> m_Inbox;
    std::string m_fcmToken;
    std::shared_ptr<AppsflyerManager> m_appsflyerManager;
    platform::PushMessaging::DependencyStatus m_dependencyStatus =
        platform::PushMessaging::DependencyStatus::UnavailableOther;
    std::atomic<bool> _isFirebaseInited{false};
    std::atomic<bool> _isFirebaseHasError{false};
    bool m_FixPending = false;
    bool m_MessagingStarted = false;
};
