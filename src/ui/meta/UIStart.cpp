/*
 * Drives the start screen from update to login. Download reports completion, the config tables
 * load, and OnInitComplete swaps the progress bar for the two login buttons. The guest button
 * calls Account's Login directly, while the social button goes either straight to onSuccessLogin
 * with the stored record or first through SDK initialisation, login and profile request. The
 * fields _platform, _account and _token carry the login identity between these steps, filled from
 * storage, the SDK or a bind event. Callbacks given to timers, buttons and the SDK hold a weak
 * pointer, so a reply after the window is gone does nothing.
 */
#include "ui/meta/UIStart.h"

#include <algorithm>
#include <cmath>

#include "config/DataManager.h"
#include "config/TextConfig.h"
#include "engine/Time.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/Device.h"
#include "framework/EventConst.h"
#include "framework/Timer.h"
#include "framework/Util.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetManager.h"
#include "framework/update/Download.h"
#include "game/Account.h"
#include "sdk/FriendInfo.h"
#include "sdk/LoggerRoleInfo.h"
#include "sdk/SDKManager.h"
#include "social/FriendLogic.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/LoadingProgress.h"

namespace {

constexpr const char* kLoginSuccess = "login_success";

bool IsWholeNumber(const Arg& arg) {
    return arg.kind() == Arg::Kind::Int || arg.kind() == Arg::Kind::UInt || arg.kind() == Arg::Kind::Long;
}

// The profile as the start screen keeps it, from the social network's user record.
AccountFbInfo ProfileOf(const SDK::FriendInfo& user) {
    AccountFbInfo info;
    info.id = user.id;
    info.name = user.first_name + " " + user.last_name;
    info.gender = user.gender;
    info.country = user.locale;
    if (const auto it = user.age_range.find("min"); it != user.age_range.end()) info.ageMin = it->second;
    if (const auto it = user.age_range.find("max"); it != user.age_range.end()) info.ageMax = it->second;
    // Without a "data" entry the profile has no picture: the login goes on with the stored one.
    if (const auto it = user.picture.find("data"); it != user.picture.end()) info.picture = it->second.url;
    return info;
}

}  // namespace

// shared_from_this needs a shared_ptr that already owns the window, so this cannot be called from
// the constructor. The cast is there because the shared pointer comes back as a base type.
std::weak_ptr<UIStart> UIStart::weakSelf() {
    return std::static_pointer_cast<UIStart>(shared_from_this());
}

void UIStart::OnInit() {
    m_ImgProcessBg = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("processBg"));
    m_ImgProcess = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("process"));
    m_TxtProcess = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("processTxt"));
    m_TxtVersion = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("txt_version"));
    m_BtnFb = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("btn_fb"));
    m_BtnLater = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("btn_later"));

    Download* download = AddComponent<Download>();
    if (!download) return;
    // The window may go before the update ends; the actions then find nothing to call.
    const std::weak_ptr<UIStart> self = weakSelf();
    download->OnDownLoadComplete = [self] {
        if (auto window = self.lock()) window->OnDownLoadComplete();
    };
    download->OnUpdateGameVersion = [self] {
        if (auto window = self.lock()) window->OnUpdateGameVersion();
    };
}

void UIStart::OnAddEvent() {
    const std::weak_ptr<UIStart> self = weakSelf();
    if (auto* button = m_BtnFb.get())
        button->onClick().AddListener([self] {
            if (auto window = self.lock()) window->OnOnlineClickEnter();
        });
    if (auto* button = m_BtnLater.get())
        button->onClick().AddListener([self] {
            if (auto window = self.lock()) window->OnClickEnter();
        });
    // These are bound to the raw this, unlike the button lambdas, so OnRemoveEvent has to
    // unregister each of them before the window goes.
    BroadcastEvent::Register(LoadingProgress::kEvent, {this, &UIStart::OnLoadProcess});
    BroadcastEvent::Register(EventConst::BIND_SDK, {this, &UIStart::BindSdk});
    BroadcastEvent::Register(EventConst::CHANGE_BIND, {this, &UIStart::ChangeBind});
}

void UIStart::OnRemoveEvent() {
    // The lambdas added in OnAddEvent are not kept anywhere and cannot be named for removal, so
    // all listeners of the button are dropped.
    if (auto* button = m_BtnFb.get()) button->onClick().RemoveAllListeners();
    if (auto* button = m_BtnLater.get()) button->onClick().RemoveAllListeners();
    BroadcastEvent::Unregister(LoadingProgress::kEvent, {this, &UIStart::OnLoadProcess});
    BroadcastEvent::Unregister(EventConst::BIND_SDK, {this, &UIStart::BindSdk});
    BroadcastEvent::Unregister(EventConst::CHANGE_BIND, {this, &UIStart::ChangeBind});
    if (m_WaitingLoginSuccess) BroadcastEvent::Unregister(kLoginSuccess, {this, &UIStart::OnLoginSuccess});
    m_WaitingLoginSuccess = false;
}

void UIStart::OnDestroy() {
    if (m_LoginTimer) m_LoginTimer->Destroy();
    m_LoginTimer.reset();
    UIWindow::OnDestroy();
}

// The stored login record, read again at every opening. The record itself is never logged.
void UIStart::OnRefresh(const Args& args) {
    (void)args;
    const std::string stored = Util::GetString(SDKManager::kLoginInfoKey);
    // Emptied before the early returns: with no readable record _platform stays empty, and that is
    // what sends OnOnlineClickEnter to the SDK login instead of the stored one.
    _platform.clear();
    _account.clear();
    _token = 0;
    if (stored.empty()) return;
    const auto record = SDK::LoggerRoleInfo::FromJson(stored);
    if (!record) {
        Debugger::LogWarning("UIStart: the stored login record cannot be read; it counts as none");
        return;
    }
    _platform = record->platform;
    _account = record->account;
    _token = record->token;
    _picture = record->picture;
    selfName = record->selfName;
    const PlatformType type = SDKManager::getPlatformTypeByFlag(_platform);
    if (type == PlatformType::PT_INNER) return;
    // The social SDK and attribution start while the update runs.
    SDKManager::Instance().initSDK(type, [] {});
}

void UIStart::OnUpdateGameVersion() {
    layout_part::SetText(m_TxtVersion, Device::GetGameVersion());
}

void UIStart::OnDownLoadComplete() {
    SetProcess(0.0);
    const std::weak_ptr<UIStart> self = weakSelf();
    DataManager::Instance().InitConfigData([self] {
        if (auto window = self.lock()) window->OnInitComplete();
    });
}

void UIStart::OnInitComplete() {
    // The resource table is handed to AssetManager before the buttons are shown, so a login
    // started from them finds it in place.
    AssetManager::SetAssetData(AssetData::Instance().resourceConfDict);
    ShowProgress(false);
    layout_part::SetShown(m_BtnFb, true);
    layout_part::SetShown(m_BtnLater, true);
}

void UIStart::OnLoadProcess(const Args& args) {
    if (const auto process = LoadingProgress::Read(args, "UIStart")) SetProcess(*process);
}

// For example, 0.374 scales the bar to 0.374 of its width and shows 37%, while 1.2 is clamped to 1
// and shows 100%, so the bar cannot grow past its full width.
void UIStart::SetProcess(double process) {
    process = std::clamp(process, 0.0, 1.0);
    if (auto* bar = m_ImgProcess.get())
        bar->gameObject().transform().setLocalScale({static_cast<float>(process), 1.0f, 1.0f});
    // Halves go to the even neighbour: 12.5 shows 12.
    const auto percent = static_cast<long long>(std::nearbyint(process * 100.0));
    layout_part::SetText(m_TxtProcess, std::to_string(percent) + "%");
}

void UIStart::ShowProgress(bool shown) {
    layout_part::SetShown(m_ImgProcessBg, shown);
    layout_part::SetShown(m_ImgProcess, shown);
    layout_part::SetShown(m_TxtProcess, shown);
}

void UIStart::SetButtonsInteractable(bool value) {
    if (auto* button = m_BtnFb.get()) button->setInteractable(value);
    if (auto* button = m_BtnLater.get()) button->setInteractable(value);
}

void UIStart::WaitForLogin() {
    SetButtonsInteractable(false);
    // One timer serves every wait. A social login passes here on the click and again in
    // onSuccessLogin, so the 10 s count anew just before the account login is sent; with a
    // separate timer for each pass the first would fire early.
    if (!m_LoginTimer) {
        const std::weak_ptr<UIStart> self = weakSelf();
        m_LoginTimer = Timer::Create(kLoginWaitSeconds, [self](const Arg&) {
            if (auto window = self.lock()) window->LoginTimerCallBack();
        });
    } else {
        m_LoginTimer->Reset(kLoginWaitSeconds);
    }
    m_LoginTimer->Start();
    // A second pass while still waiting must not register the handler again, as OnLoginSuccess
    // unregisters it just once.
    if (m_WaitingLoginSuccess) return;
    m_WaitingLoginSuccess = true;
    BroadcastEvent::Register(kLoginSuccess, {this, &UIStart::OnLoginSuccess});
}

// Only hands the buttons back for another try. The login_success listener stays registered, so a
// reply later than 10 s is still taken by OnLoginSuccess.
void UIStart::LoginTimerCallBack() {
    SetButtonsInteractable(true);
}

void UIStart::OnClickEnter() {
    WaitForLogin();
    SetProcess(0.0);
    Account::Instance().Login();
}

void UIStart::OnLoginSuccess(const Args& args) {
    (void)args;
    // The listener and its flag are cleared together, so the next WaitForLogin can register again.
    // Stopping the timer keeps LoginTimerCallBack from turning the buttons back on.
    BroadcastEvent::Unregister(kLoginSuccess, {this, &UIStart::OnLoginSuccess});
    m_WaitingLoginSuccess = false;
    if (m_LoginTimer) m_LoginTimer->Stop();
    ShowProgress(true);
    layout_part::SetShown(m_BtnFb, false);
    layout_part::SetShown(m_BtnLater, false);
}

void UIStart::OnOnlineClickEnter() {
    const float now = engine::Time::unscaledTime();
    // Unscaled time keeps the interval the same whatever the time scale is. After a click at 10.0,
    // one at 11.5 is dropped (1.5 <= 2) and one at 12.5 passes. This also holds back quick retries
    // once a failed login has turned the buttons on again.
    if (now - _loginClickTime <= kClickInterval) return;
    _loginClickTime = now;
    WaitForLogin();
    // A known platform skips the SDK: the _token, _picture and selfName already held are used, and
    // nullopt says there is no fresh profile.
    if (!_platform.empty())
        onSuccessLogin(true, 0, std::nullopt);
    else
        useSdkLogin(static_cast<int>(PlatformType::PT_FB));
}

void UIStart::useSdkLogin(int type) {
    SDKManager& sdk = SDKManager::Instance();
    if (sdk.getIsInit()) {
        loginAndRequestInfo();
        return;
    }
    const std::weak_ptr<UIStart> self = weakSelf();
    sdk.initSDK(static_cast<PlatformType>(type), [self] {
        if (auto window = self.lock()) window->loginAndRequestInfo();
    });
}

// Two chained requests. The success and code of the first are captured and travel through the
// second, so even a failed login is reported only when the profile reply comes. The window is
// looked up anew in each callback, as it may close between them.
void UIStart::loginAndRequestInfo() {
    const std::weak_ptr<UIStart> self = weakSelf();
    SDKManager::Instance().login(std::nullopt, [self](bool success, int code, const std::string&) {
        if (!self.lock()) return;
        SDKManager::Instance().getSelfInfoList([self, success, code](const Arg& result) {
            auto window = self.lock();
            if (!window) return;
            // Anything but a user record logs in without a profile.
            const auto user = result.Is<std::shared_ptr<SDK::FriendInfo>>()
                                  ? result.GetObject<SDK::FriendInfo>()
                                  : std::shared_ptr<SDK::FriendInfo>();
            if (user)
                window->onLoginResult(success, code, ProfileOf(*user));
            else
                window->onSuccessLogin(success, code, std::nullopt);
        });
    });
}

void UIStart::onLoginResult(bool success, int code, const AccountFbInfo& profile) {
    _platform = SDKManager::Instance().getSocialPlatform();
    _token = profile.id;
    onSuccessLogin(success, code, profile);
}

void UIStart::onSuccessLogin(bool success, int code, const std::optional<AccountFbInfo>& profile) {
    // A nonzero code logs the message about an outdated game version, 0 the one about the network.
    // The buttons come back at once instead of after the 10 s.
    if (!success) {
        Debugger::LogError(code != 0 ? "游戏版本错误,请更新版本" : "网络不稳定，请检查网络！");
        if (m_LoginTimer) m_LoginTimer->Stop();
        SetButtonsInteractable(true);
        return;
    }
    WaitForLogin();
    // The account's fields are filled before Login() so that they are in place when it runs.
    // Without a profile, the picture and name already held stay in use.
    Account& account = Account::Instance();
    account.platform = SDKManager::Instance().getPlatform();
    account.socialId = _token;
    account.socialPlatform = _platform;
    if (profile) {
        _picture = profile->picture;
        selfName = profile->name;
    }
    account.headUrl = _picture;
    account.Login();
    SDKManager::Instance().updateRoleLoginInfo(_account, _token, _picture, selfName);
    account.friendLogic().reqGetFriendInfoList();
    if (profile) account.selfName = profile->name;
}

// [bool success, int code, string platform, string account, long token]
void UIStart::BindSdk(const Args& args) {
    if (args.IsNull()) return;
    // The size is tested first, so a short list never gets to the indexed tests. The kind of
    // args[1] is not tested here because it only feeds the log below, which falls back to 0.
    if (args.size() < 5 || args[0].kind() != Arg::Kind::Bool || args[2].kind() != Arg::Kind::String ||
        args[3].kind() != Arg::Kind::String || !IsWholeNumber(args[4])) {
        Debugger::LogError("UIStart: note_bind_sdk with arguments of the wrong shape; ignored");
        return;
    }
    if (!args[0].GetBool()) {
        Debugger::LogErrorFormat("UIStart: the account binding failed (code {0})",
                                 IsWholeNumber(args[1]) ? args[1].GetLong() : 0);
        UIManager::Instance().ShowFloatTip(
            TextConfig::GetLanguangeString("TIP_BIND_FAILED", "Binding failed, please try again."));
        return;
    }
    _platform = args[2].GetString();
    _account = args[3].GetString();
    _token = args[4].GetLong();
    onSuccessLogin(true, 0, std::nullopt);
}

// [bool change, string platform, string account, long token]
void UIStart::ChangeBind(const Args& args) {
    if (args.IsNull()) return;
    // There is no code entry here, so platform, account and token sit one place lower than in
    // BindSdk: at 1, 2 and 3.
    if (args.size() < 4 || args[1].kind() != Arg::Kind::String || args[2].kind() != Arg::Kind::String ||
        !IsWholeNumber(args[3])) {
        Debugger::LogError("UIStart: note_change_bind with arguments of the wrong shape; ignored");
        return;
    }
    _platform = args[1].GetString();
    _account = args[2].GetString();
    _token = args[3].GetLong();
    onSuccessLogin(true, 0, std::nullopt);
}
