/*
 * Drives the SDKManager singleton against recording fakes of the social, attribution, push,
 * support and Play Services SDKs, and checks the calls that reach them, the stored preferences and
 * the log. Social requests need initSDK with PT_FB and then login, while a guest login through the
 * scripted game server is what starts push messaging. Push results arrive on another thread and
 * are taken over in a main-thread frame, so those tests first Join the fake's thread and then step
 * a frame before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "sdk/AppsflyerManager.h"
#include "sdk/FBSdk.h"
#include "sdk/FriendInfo.h"
#include "sdk/SDKManager.h"
#include "support/FakeSdks.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using Status = platform::PushMessaging::DependencyStatus;

class SDKManagerTest : public game_test::GameNetTest {
protected:
    // Parses the record that SDKManager keeps as JSON text under "loginInfo". The ordered type
    // keeps the members in written order, which lets a test check which key comes first. An empty
    // text makes parse throw, so call it once a record has been written.
    static nlohmann::ordered_json LoginRecord() {
        return nlohmann::ordered_json::parse(engine::PlayerPrefs::GetString("loginInfo"));
    }
    // Logs in as a guest over the game server; the login reply starts push messaging.
    void LogIn() {
        // The answer has to be scripted before Login sends its request. Account::self() turning
        // non-null is the sign that the reply was handled.
        server.Answer<proto::Message::CS_Login>(game_test::LoginReply());
        Account::Instance().Login();
        ASSERT_TRUE(StepUntil([] { return Account::self() != nullptr; }));
    }
    static SDKManager& Sdk() { return SDKManager::Instance(); }
    // Installed for the whole test: a member lives from before SetUp to after TearDown.
    testing_support::FakeSdks sdks;
};

// With no initSDK call there is no social adapter: the platform strings fall back to
// "google_play", and requests end without an error and without running their callbacks.
TEST_F(SDKManagerTest, WithoutAnAdapterThePlatformNamesAreFixedAndRequestsAreDropped) {
    EXPECT_EQ(&SDKManager::Instance(), &Sdk());
    EXPECT_NE(engine::GameObject::Find("SDKManager"), nullptr);
    EXPECT_EQ(Sdk().getPlatform(), "google_play");
    EXPECT_EQ(Sdk().getSocialPlatform(), "google_play");
    EXPECT_EQ(Sdk().GetPlatformInt(), 1);
    EXPECT_FALSE(Sdk().getIsInit());
    EXPECT_FALSE(Sdk().getIsLoggedIn());
    bool called = false;
    Sdk().getFriendsInfoList([&](const Arg&) { called = true; });
    Sdk().login(std::nullopt, [&](bool, int, const std::string&) { called = true; });
    // Two frames give a deferred callback the chance to run, so `called` staying false means the
    // requests were dropped and not merely late.
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(sdks.social->queries.empty());

    // The capture starts just before ShowForum. The 1 in the expected text is the same value that
    // GetPlatformInt returned above.
    engine::Log::Capture log;
    EXPECT_FALSE(Sdk().ShowForum());
    EXPECT_TRUE(log.Contains("do not have the platform platform_ = 1"));
    // The flag match is exact and case-sensitive: "fb" and "gg" have their own types, while "FB",
    // the empty text and even "google_play" fall through to PT_INNER.
    for (const auto& [flag, type] :
         std::vector<std::pair<std::string, PlatformType>>{{"fb", PlatformType::PT_FB},
                                                           {"gg", PlatformType::PT_GOOGLE},
                                                           {"", PlatformType::PT_INNER},
                                                           {"google_play", PlatformType::PT_INNER},
                                                           {"FB", PlatformType::PT_INNER}})
        EXPECT_EQ(SDKManager::getPlatformTypeByFlag(flag), type) << flag;
}

TEST_F(SDKManagerTest, TheLoginRecordNamesTheSocialPlatformOnlyWithAToken) {
    // The token is larger than 32 bits can hold, so reading 1234567890123 back shows that it is
    // stored at full width.
    Sdk().updateRoleLoginInfo("acc", 1234567890123, "http://pic", "Ada");
    auto record = LoginRecord();
    EXPECT_EQ(record.begin().key(), "platform");
    EXPECT_EQ(record["platform"], "google_play");  // no adapter
    EXPECT_EQ(record["token"], 1234567890123);
    EXPECT_EQ(record["selfName"], "Ada");
    // Reading the record back gives PT_INNER and not PT_GOOGLE, because the stored name is
    // "google_play" and the flag for PT_GOOGLE is "gg".
    EXPECT_EQ(SDKManager::getPlatformTypeByFlag(record["platform"]), PlatformType::PT_INNER);

    // The store's own login makes no adapter either.
    Sdk().initSDK(PlatformType::PT_GOOGLE, nullptr);
    EXPECT_EQ(Sdk().sdk, nullptr);

    Sdk().initSDK(PlatformType::PT_FB, nullptr);
    // The same call now writes "fb", since an adapter exists and the token 42 is not zero.
    Sdk().updateRoleLoginInfo("", 42, "", "Ada");
    EXPECT_EQ(LoginRecord()["platform"], "fb");
    // Logging out rewrites the record with token 0. Without a token the platform is left empty,
    // although PT_FB was initialised earlier in this test.
    Sdk().loginoutSdk();
    record = LoginRecord();
    EXPECT_EQ(record["platform"], "");
    EXPECT_EQ(record["token"], 0);
    EXPECT_EQ(record["picture"], "");
}

TEST_F(SDKManagerTest, OneAdapterInitialisesAndEveryWaitingDoneRunsThen) {
    // Stored before the first initSDK because attribution starts along with it and takes its
    // customer id from this preference.
    engine::PlayerPrefs::SetString("guid", "4242");
    // Holding back the init answer keeps the first initSDK pending, so the second call arrives
    // while the adapter is still initialising.
    sdks.social->holdInit = true;
    int first = 0;
    int second = 0;
    Sdk().initSDK(PlatformType::PT_FB, [&] { ++first; });
    const auto adapter = Sdk().sdk;
    Sdk().initSDK(PlatformType::PT_FB, [&] { ++second; });
    // The second call joins the pending initialisation: same adapter, one init on the fake, and
    // its callback waits beside the first. CompleteInit then runs both, once each.
    EXPECT_EQ(Sdk().sdk, adapter);
    EXPECT_EQ(sdks.social->inits, 1);
    sdks.social->CompleteInit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Sdk().getIsInit());

    // Once initialised, a new adapter reports activation and runs its done at once.
    int third = 0;
    Sdk().initSDK(PlatformType::PT_FB, [&] { ++third; });
    EXPECT_NE(Sdk().sdk, adapter);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(sdks.social->activations, 1);
    EXPECT_EQ(Sdk().getSocialPlatform(), "fb");

    // Attribution started once, with the last login's guid.
    const auto& calls = sdks.attribution->calls();
    // initSDK ran three times by now, yet each of these calls is recorded exactly once, so neither
    // the waiting call nor the new adapter starts attribution again.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start com.korrin.emberhold"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetCustomerUserId 4242"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "TrackAppLaunch"), 1);
    ASSERT_NE(Sdk().appsflyerManager(), nullptr);
    EXPECT_NE(engine::GameObject::Find("AppsFlyerTrackerCallbacks"), nullptr);
}

TEST_F(SDKManagerTest, WithoutPlayServicesPushSetUpEndsAtOnce) {
    // Must be set before LogIn, because the login itself triggers the push set-up that reads this
    // answer.
    sdks.playServices->answer = platform::PlayServices::kServiceMissing;
    engine::Log::Capture log;
    LogIn();
    EXPECT_TRUE(log.Contains("Google service NOT available in this Device!"));
    // True here means that the set-up has come to its end, not that push works: the token is empty
    // and the push SDK was not called at all.
    EXPECT_TRUE(Sdk().IsFirebaseInited());
    EXPECT_TRUE(Sdk().fcmToken().empty());
    EXPECT_TRUE(sdks.push->calls().empty());
}

TEST_F(SDKManagerTest, TheTokenFromThePushThreadIsTakenOnTheMainThreadAndLoggedShort) {
    LogIn();
    // The exact list also fixes the order: the dependency check comes first and both receivers are
    // in place before the topic is subscribed.
    EXPECT_EQ(sdks.push->calls(), (std::vector<std::string>{"CheckDependencies", "SetMessageReceived",
                                                            "SetTokenReceived", "Subscribe default/topic"}));
    // Subscribing does not finish the set-up; the flag stays false until a token has been taken
    // over on the main thread.
    EXPECT_FALSE(Sdk().IsFirebaseInited());

    engine::Log::Capture log;
    const std::string token = "abcdefgh-the-secret-rest";
    sdks.push->SendToken(token);
    // Join waits until the push thread has handed over the token. What is still missing after it
    // is therefore missing for want of a frame, not because the thread was slow.
    sdks.push->Join();
    EXPECT_TRUE(Sdk().fcmToken().empty());  // not before the main thread's frame
    Frames(1);
    EXPECT_EQ(Sdk().fcmToken(), token);
    EXPECT_TRUE(Sdk().IsFirebaseInited());
    // The log shows the first eight characters and three dots: "abcdefgh-the-secret-rest" becomes
    // "abcdefgh...". The word "secret" lies behind the cut, so finding it would mean that the
    // whole token was logged.
    EXPECT_TRUE(log.Contains("Received Registration Token: abcdefgh..."));
    EXPECT_FALSE(log.Contains("secret"));
    const auto& support = sdks.support->calls();
    // The support SDK, unlike the log, gets the full token, together with the user id of the
    // login.
    EXPECT_NE(std::find(support.begin(), support.end(), "SetUserId 77"), support.end());
    EXPECT_NE(std::find(support.begin(), support.end(), "SetPushToken " + token), support.end());

    // Messages take the same way as the token: sent on the push thread, joined, then logged in the
    // next main-thread frame, with each data pair on its own indented line.
    platform::PushMessaging::Message message;
    message.notification = platform::PushMessaging::Notification{"Raid", "Zombies at the gate"};
    message.from = "server";
    message.data = {{"kind", "raid"}};
    sdks.push->SendMessage(message);
    sdks.push->Join();
    Frames(1);
    for (const char* line : {"Firebase FCM: Received a new message", "title: Raid",
                             "body: Zombies at the gate", "from: server", "data:", "  kind: raid"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(SDKManagerTest, AFixedDependencyIsCheckedAgainOnTheMainThread) {
    // `statuses` are the answers to successive dependency checks, `messaging` says whether the
    // topic gets subscribed, and `hasError` whether the set-up gives up with an error.
    struct Case {
        std::vector<Status> statuses;
        bool messaging;
        bool hasError;
    };
    for (const Case& c : {Case{{Status::UnavailableUpdating, Status::Available}, true, false},
                          Case{{Status::UnavailableUpdating, Status::UnavailableMissing}, false, true}}) {
        // A fresh manager and fresh fakes for each case.
        engine::Destroy(SDKManager::Instance().gameObject());
        // Destroy alone is not enough: the flush carries out the removal, so that the Instance
        // call below builds a new manager without the state of the previous case.
        engine::Runtime::FlushDestroyed();
        testing_support::FakeSdks fakes;
        fakes.push->statuses = c.statuses;
        engine::Log::Capture log;
        SDKManager& push = SDKManager::Instance();
        push.initFirebase();
        push.initFirebase();  // a second login while the fix runs asks nothing more
        fakes.push->Join();
        // The fix has finished on its own thread by now, but the second check waits for a
        // main-thread frame, so nothing is decided yet.
        EXPECT_FALSE(push.IsFirebaseInited());
        Frames(1);
        const auto& calls = fakes.push->calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "FixDependenciesAsync"), 1);
        // One check before the fix and one after it. Had the repeated initFirebase call started
        // its own check, the count would be higher.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "CheckDependencies"), 2);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Subscribe default/topic"), c.messaging ? 1 : 0);
        // Equal to hasError on purpose: giving up ends the set-up and sets the flag, while the
        // successful case has subscribed but still waits for a token, which this test does not
        // send.
        EXPECT_EQ(push.IsFirebaseInited(), c.hasError);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               "Could not resolve all Firebase dependencies: UnavailableMissing"),
                  c.hasError);
    }
}

// An exception from the dependency check must not leave the set-up marked as running, or the guard
// against repeated calls would swallow the next initFirebase too. The second call getting as far
// as the subscription shows that it does not.
TEST_F(SDKManagerTest, ACheckThatThrowsIsLoggedAndTheNextLoginTriesAgain) {
    sdks.push->throwOnCheck = true;
    engine::Log::Capture log;
    Sdk().initFirebase();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the push SDK cannot be asked"));
    EXPECT_FALSE(Sdk().IsFirebaseInited());
    sdks.push->throwOnCheck = false;
    Sdk().initFirebase();
    const auto& calls = sdks.push->calls();
    EXPECT_EQ(calls.back(), "Subscribe default/topic");
}

TEST_F(SDKManagerTest, SocialRequestsGoThroughTheAdapterOnceLoggedIn) {
    Sdk().initSDK(PlatformType::PT_FB, nullptr);
    Frames(1);
    std::shared_ptr<SDK::FriendInfo> profile;
    // An initialised adapter is not enough for a profile request; without a logged-in user the
    // query does not reach the social SDK.
    Sdk().getSelfInfoList([&](const Arg& result) { profile = result.GetObject<SDK::FriendInfo>(); });
    Frames(1);
    EXPECT_TRUE(sdks.social->queries.empty());  // nobody logged in

    // The fake's login result is set before login is called, and its user id comes back through
    // the callback with code 0.
    sdks.social->loginResult.userId = "10001";
    std::vector<std::string> ids;
    Sdk().login(std::nullopt, [&](bool ok, int code, const std::string& id) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(code, 0);
        ids.push_back(id);
    });
    Frames(1);
    EXPECT_EQ(ids, std::vector<std::string>{"10001"});
    EXPECT_TRUE(Sdk().getIsLoggedIn());
    // Scripted answers are keyed by the query text, so this key has to match the adapter's request
    // character for character, field order included.
    sdks.social->graph["me?fields=id,first_name,last_name,gender,locale,picture.type(large),email"] = {
        R"({"id":"10001","first_name":"Ada"})", ""};
    Sdk().getSelfInfoList([&](const Arg& result) { profile = result.GetObject<SDK::FriendInfo>(); });
    Frames(1);
    ASSERT_NE(profile, nullptr);
    // The id is text in the JSON answer, "10001", and a number in FriendInfo.
    EXPECT_EQ(profile->id, 10001);

    Sdk().shareLinkTo({"https://game/link", "Title", "Words", "https://game/photo.png"});
    EXPECT_EQ(sdks.social->shares.size(), 1u);
    EXPECT_EQ(std::get<0>(sdks.social->shares[0]), "https://game/link");
    Sdk().sendAppRequest({"Come and survive", "", {}});
    ASSERT_EQ(sdks.social->appRequests.size(), 1u);
    EXPECT_EQ(sdks.social->appRequests[0].message, "Come and survive");
    // The request names no filter, and the adapter fills in "app_non_users".
    EXPECT_EQ(sdks.social->appRequests[0].filters, std::vector<std::string>{"app_non_users"});
}

TEST_F(SDKManagerTest, TheRoleCreationTimeIsStoredOnlyForANewRole) {
    Sdk().UpdateRoleInfoWith(false);
    // The key being absent after the call with false rules out a leftover value, so the text found
    // after the call with true was written by that call.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Rolecreat_time"));
    Sdk().UpdateRoleInfoWith(true);
    EXPECT_FALSE(engine::PlayerPrefs::GetString("Rolecreat_time").empty());
    // An empty token has to be tolerated. The longer one below is logged cut to eight characters,
    // "0123456789abcdef" as "01234567...".
    Sdk().sendFcmToken("");
    engine::Log::Capture log;
    Sdk().sendFcmToken("0123456789abcdef");
    EXPECT_TRUE(log.Contains("ServerMQ Send Registration Token : 01234567..."));
}

}  // namespace
