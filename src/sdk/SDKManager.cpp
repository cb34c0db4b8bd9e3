/*
 * Connects the game to its social, push and attribution SDKs from one persistent engine component.
 * Social requests go through Forward to the current adapter and are dropped when there is none.
 * Push set-up runs from initFirebase, through a dependency fix if needed, to InitializeFirebase,
 * which installs the handlers. Answers from the push SDK may come on other threads, so Poster
 * queues them in the Inbox and Update runs them on the main thread. The first initSDK call, of
 * whatever type, also starts attribution.
 */
#include "sdk/SDKManager.h"

#include <exception>
#include <mutex>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/Debugger.h"
#include "framework/GameConst.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "game/AccountFbInfo.h"
#include "game/PlayerVO.h"
#include "platform/sdk/Sdks.h"
#include "sdk/AppsflyerManager.h"
#include "sdk/FBSdk.h"
#include "sdk/FriendInfo.h"
#include "sdk/LoggerRoleInfo.h"
#include "sdk/SupportService.h"
#include "social/FriendLogic.h"

using DependencyStatus = platform::PushMessaging::DependencyStatus;

// Work the SDKs' own threads hand to the main thread.
struct SDKManager::Inbox {
    // Guards `tasks` only; `running` is touched by Update alone.
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    // The batch being run. It swaps buffers with `tasks`, so their capacity is reused from frame
    // to frame.
    std::vector<std::function<void()>> running;
};

SDKManager& SDKManager::Instance() {
    static engine::Ref<SDKManager> instance;
    // A null Ref, as on the first call, leads to a new object and component below.
    if (SDKManager* live = instance.get()) return *live;
    engine::GameObject& object = engine::GameObject::Create("SDKManager");
    engine::DontDestroyOnLoad(object);
    SDKManager& manager = object.AddComponent<SDKManager>();
    instance = engine::Ref<SDKManager>(&manager);
    return manager;
}

SDKManager::SDKManager() : m_Inbox(std::make_shared<Inbox>()) {}

SDKManager::~SDKManager() = default;

std::function<void(std::function<void()>)> SDKManager::Poster() const {
    // Holds the inbox weakly: once the manager is destroyed, late SDK answers are discarded. This
    // also makes it sound for tasks to capture `this`, as they run only from the manager's own
    // Update.
    return [inbox = std::weak_ptr<Inbox>(m_Inbox)](std::function<void()> task) {
        if (const auto box = inbox.lock()) {
            const std::lock_guard lock(box->mutex);
            box->tasks.push_back(std::move(task));
        }
    };
}

void SDKManager::Update() {
    Inbox& box = *m_Inbox;
    {
        const std::lock_guard lock(box.mutex);
        if (box.tasks.empty()) return;
        // Takes the whole batch under the lock and runs it after release. A task may then post
        // another without deadlocking; that one waits for the next Update.
        box.running.swap(box.tasks);
    }
    for (const auto& task : box.running) task();
    box.running.clear();
}

// --- Social adapter and login ---

void SDKManager::initSDK(PlatformType type, std::function<void()> done) {
    // Other types leave the adapter alone and do not run `done`.
    if (type == PlatformType::PT_FB) {
        const auto* current = dynamic_cast<const SDK::FBSdk*>(sdk.get());
        // An FBSdk that is still initialising must be kept, because its queue holds the callbacks
        // already waiting. Once it has initialised, a new adapter takes its place; the SDK state
        // is shared, so the new one's initSdk completes at once.
        if (!current || current->IsInit()) sdk = std::make_shared<SDK::FBSdk>();
        sdk->initSdk(std::move(done));
    }
    // The manager pointer doubles as the "attribution started" mark, so repeated calls start it
    // once.
    if (!m_appsflyerManager) InitAppsflyer();
}

void SDKManager::login(const std::optional<std::vector<std::string>>& permissions, LoginCallback callback) {
    // Without an adapter the callback is not run, so initSDK with PT_FB has to come first.
    if (!sdk) return;
    sdk->login(permissions,
               [callback = std::move(callback)](bool success, int code, const std::string& userId) {
                   if (callback) callback(success, code, userId);
               });
}

void SDKManager::Loginout() {
    if (sdk) sdk->logout();
}

void SDKManager::loginoutSdk() {
    Loginout();
    // Overwrites the stored record with blanks; token 0 also empties its platform.
    updateRoleLoginInfo("", 0, "", "");
}

void SDKManager::updateRoleLoginInfo(const std::string& account, int64_t token, const std::string& picture,
                                     const std::string& selfName) {
    try {
        SDK::LoggerRoleInfo record;
        // Token 0 means no social user: it stores "", while token 42 with an FBSdk adapter stores
        // "fb".
        record.platform = token == 0 ? std::string() : getSocialPlatform();
        record.account = account;
        record.token = token;
        record.picture = picture;
        record.selfName = selfName;
        Util::SetString(kLoginInfoKey, record.ToJson());
    } catch (const std::exception& e) {
        // The previous record stays.
        Debugger::LogWarning(std::string("the login record was not stored: ") + e.what());
    }
}

// The match is exact; any other flag, including an empty one, gives PT_INNER.
PlatformType SDKManager::getPlatformTypeByFlag(const std::string& flag) {
    if (flag == "fb") return PlatformType::PT_FB;
    if (flag == "gg") return PlatformType::PT_GOOGLE;
    return PlatformType::PT_INNER;
}

std::string SDKManager::getPlatform() const {
    return GameConst::payPlatform();
}

std::string SDKManager::getSocialPlatform() const {
    // Before an adapter exists the pay platform's name stands in, so the result need not be a flag
    // that getPlatformTypeByFlag knows.
    return sdk ? sdk->getSocialPlatform() : GameConst::payPlatform();
}

int SDKManager::GetPlatformInt() const {
    // The fallback equals FBSdk's own number, so lookups by platform give the same result before
    // and after initSDK.
    return sdk ? sdk->getPlatformInt() : 1;
}

// --- Social requests ---

void SDKManager::Forward(SDK::FunctionTypes type, Callback callback, const Arg& params) {
    // With no adapter the request is dropped and its callback is not run.
    if (sdk) sdk->call(type, std::move(callback), params);
}

void SDKManager::getSelfInfoList(Callback callback) {
    Forward(SDK::FunctionTypes::functionType_getSelfInfo, std::move(callback), {});
}
void SDKManager::getFriendsInfoList(Callback callback) {
    Forward(SDK::FunctionTypes::functionType_getFriendsInfoList, std::move(callback), {});
}
void SDKManager::inviteFriends(Callback callback) {
    // FBSdk's invite takes no callback and only logs the outcome, so this one is not run.
    Forward(SDK::FunctionTypes::functionType_inviteFriends, std::move(callback), {});
}
void SDKManager::shareLinkTo(const SDK::ShareParams& shareParams) {
    // FBSdk stores this callback without calling it and reports a success from its own
    // ShareCallback. Calling both would report one share twice.
    Forward(
        SDK::FunctionTypes::functionType_shareLink, [this](const Arg& result) { shareLinkCallBack(result); },
        Arg::Object(shareParams));
}
void SDKManager::sendAppRequest(const SDK::AppRequestParams& params) {
    Forward(SDK::FunctionTypes::functionType_sendAppRequest, nullptr, Arg::Object(params));
}
void SDKManager::shareVideoTo(const SDK::ShareVideoParams& params, Callback callback) {
    Forward(SDK::FunctionTypes::functionType_shareVideo, std::move(callback), Arg::Object(params));
}
void SDKManager::getLiveVideoServerAddress(Callback callback) {
    // For this and the other live-video kinds FBSdk logs a warning when a user is logged in and
    // does not run the callback.
    Forward(SDK::FunctionTypes::functionType_toLiveVideo, std::move(callback), {});
}
void SDKManager::requestFrdLiveVideos(const std::string& friendUserId, Callback callback) {
    Forward(SDK::FunctionTypes::functionType_getFrdLiveVideo, std::move(callback), Arg(friendUserId));
}
void SDKManager::requestVideoId(const std::string& liveVideoId, Callback callback) {
    Forward(SDK::FunctionTypes::functionType_getVideoId, std::move(callback), Arg(liveVideoId));
}
void SDKManager::requestLiveVideos(const std::string& liveVideoId, Callback callback) {
    Forward(SDK::FunctionTypes::functionType_getLiveVideo, std::move(callback), Arg(liveVideoId));
}
void SDKManager::updateLiveVideoInfo(const SDK::UpdateLiveVideoParams& params, Callback callback) {
    Forward(SDK::FunctionTypes::functionType_updateLiveVideo, std::move(callback), Arg::Object(params));
}

void SDKManager::shareLinkCallBack(const Arg&) {
    Account::Instance().friendLogic().OnShareSuccess();
}

// --- Push messaging ---

std::string SDKManager::MaskedToken(const std::string& token) {
    // "abcdefghij" is logged as "abcdefgh...".
    return token.size() <= 8 ? token : token.substr(0, 8) + "...";
}

// Starts push messaging when the device supports it. It can be called at each login, since the
// check below stops a second set-up.
void SDKManager::initFirebase() {
    // A fix asked for by an earlier login is still under way; its answer finishes the set-up.
    if (m_FixPending || m_MessagingStarted) return;
    Debugger::Log("Check Google service availablility in this Device!");
    if (platform::Sdks::Current().playServices->IsAvailable() != platform::PlayServices::kSuccess) {
        // Counts as finished, so code waiting on this flag is not held up on devices without the
        // service. m_MessagingStarted stays false, so a later call checks again.
        _isFirebaseInited = true;
        Debugger::Log("Google service NOT available in this Device!");
        return;
    }
    const auto push = platform::Sdks::Current().push;
    try {
        m_dependencyStatus = push->CheckDependencies();
        if (m_dependencyStatus == DependencyStatus::Available) {
            InitializeFirebase();
            return;
        }
        // Set before the request, so further calls return early until OnDependenciesFixed clears
        // it.
        m_FixPending = true;
        // The answer is posted, so OnDependenciesFixed runs in a later Update and not on the SDK's
        // thread.
        push->FixDependenciesAsync([post = Poster(), this] { post([this] { OnDependenciesFixed(); }); });
    } catch (const std::exception& e) {
        // Without this, a request that threw would block every later attempt.
        m_FixPending = false;
        Debugger::LogError(e.what());
    }
}

void SDKManager::OnDependenciesFixed() {
    m_FixPending = false;
    try {
        // The outcome of the fix is read by checking again, as the answer itself carries no status
        // here.
        m_dependencyStatus = platform::Sdks::Current().push->CheckDependencies();
    } catch (const std::exception& e) {
        Debugger::LogError(e.what());
        return;
    }
    if (m_dependencyStatus == DependencyStatus::Available) {
        InitializeFirebase();
        return;
    }
    // Set only when the check worked and the dependencies are still not available; a check that
    // throws is just logged, and initFirebase can be called again.
    _isFirebaseHasError = true;
    Debugger::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                       platform::PushMessaging::StatusName(m_dependencyStatus));
}

// Reached from initFirebase directly or after a fix; the flag keeps the handlers and the
// subscription from being set up twice.
void SDKManager::InitializeFirebase() {
    if (m_MessagingStarted) return;
    m_MessagingStarted = true;
    const auto push = platform::Sdks::Current().push;
    const auto post = Poster();
    push->SetMessageReceived([post, this](const platform::PushMessaging::Message& message) {
        // The message is copied into the task, because the SDK's reference may not outlive this
        // handler.
        post([this, message] { OnMessageReceived(message); });
    });
    push->SetTokenReceived(
        [post, this](const std::string& token) { post([this, token] { OnTokenReceived(token); }); });
    // Subscribing comes after both handlers are set, so what it brings finds them in place.
    push->Subscribe(topic);
    Debugger::Log("Firebase Messaging Initialized");
}

// Runs on the main thread through the inbox, so it may use the account and the support service.
void SDKManager::OnTokenReceived(const std::string& token) {
    Debugger::Log("Received Registration Token: " + MaskedToken(token));
    m_fcmToken = token;
    // Before an account exists the support service is not told; the token stays in m_fcmToken.
    if (const auto self = Account::self()) {
        const auto support = SupportService::Fetch();
        support->SetUserId(std::to_string(self->uuid()));
        support->SetPushToken(token);
    }
    // Push counts as ready only when a token has arrived, not when InitializeFirebase ends.
    _isFirebaseInited = true;
}

void SDKManager::OnMessageReceived(const platform::PushMessaging::Message& message) {
    Debugger::Log("Firebase FCM: Received a new message");
    // The notification is optional: a message may carry only data.
    if (message.notification) {
        Debugger::Log("title: " + message.notification->title);
        Debugger::Log("body: " + message.notification->body);
    }
    if (!message.from.empty()) Debugger::Log("from: " + message.from);
    if (message.data.empty()) return;
    Debugger::Log("data:");
    for (const auto& [key, value] : message.data) Debugger::Log("  " + key + ": " + value);
}

void SDKManager::sendFcmToken(const std::string& token) {
    if (!token.empty()) Debugger::Log("ServerMQ Send Registration Token : " + MaskedToken(token));
}

// --- Attribution ---

void SDKManager::InitAppsflyer() {
    const auto attribution = platform::Sdks::Current().attribution;
    attribution->Start(
        {GameConst::AttributionDevKey(), GameConst::PushSenderId(), GameConst::AttributionAppId()});
    // The customer id is set before the launch is tracked, so that the launch can be reported
    // under it.
    attribution->SetCustomerUserId(Util::GetString("guid"));
    attribution->TrackAppLaunch();
    m_appsflyerManager = std::make_shared<AppsflyerManager>();
    m_appsflyerManager->Init();
}

// --- Others ---

void SDKManager::UpdateRoleInfoWith(bool isCreateRole) {
    // Only role creation stores anything: the current time as decimal text.
    if (isCreateRole) Util::SetString("Rolecreat_time", std::to_string(Util::GetTime()));
}

bool SDKManager::ShowForum() {
    const int platform = GetPlatformInt();
    const auto it = platformInfos.find(platform);
    // A platform without an entry shows no forum, just like an entry with an empty address.
    if (it != platformInfos.end()) return it->second.IsShowForum();
    Debugger::Log("do not have the platform platform_ = " + std::to_string(platform));
    return false;
}

// Logs in with the default permissions and then asks for the profile, starting the social SDK
// first if needed.
void SDKManager::bind(PlatformType type) {
    auto bound = [this] {
        // The success flag is ignored because FBSdk always reports true. After a cancelled login
        // with nobody logged in, the profile request is dropped inside FBSdk::call.
        login(std::nullopt, [this](bool, int, const std::string&) {
            getSelfInfoList([](const Arg& result) {
                const auto profile = result.GetObject<SDK::FriendInfo>();
                // The result is empty when the profile reply could not be read.
                if (!profile) return;
                AccountFbInfo info;
                info.id = profile->id;
                info.name = profile->name;
                info.gender = profile->gender;
                info.lang = profile->locale;
                if (const auto it = profile->picture.find("data"); it != profile->picture.end())
                    info.picture = it->second.url;
            });
        });
    };
    // With an initialised "fb" adapter, bind(PT_FB) goes straight to `bound`. With no adapter,
    // another platform's or one not ready yet, `bound` is handed to initSDK and runs when
    // initialisation is done.
    if (!sdk || getPlatformTypeByFlag(sdk->getSocialPlatform()) != type || !sdk->IsInit()) {
        initSDK(PlatformType::PT_FB, bound);
        return;
    }
    bound();
}
