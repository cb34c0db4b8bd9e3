/*
 * Tests the Facebook adapter and the app events over a fake social network, which is told what to
 * answer and records the logins, queries, shares and events it is given. A test sets the answer,
 * makes the call, runs a frame for the callback and then looks at the result. A request for the
 * user's own info is dropped when nobody is logged in, so the tests of requests go through LogIn
 * first.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "sdk/FBEventManager.h"
#include "sdk/FBSdk.h"
#include "sdk/FriendInfo.h"
#include "sdk/SDKManager.h"
#include "support/FakeSdks.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using game_test::EventRecorder;
using SDK::FBSdk;
using SDK::FunctionTypes;

class FBSdkTest : public game_test::GameNetTest {
protected:
    static constexpr const char* kFriendsQuery =
        "me/friends?fields=id,first_name,last_name,gender,locale,picture.type(large),email";

    void SetUp() override {
        GameNetTest::SetUp();
        adapter = std::make_shared<FBSdk>();
    }
    void TearDown() override {
        adapter.reset();
        GameNetTest::TearDown();
    }
    void LogIn(const std::string& userId = "10001") {
        sdks.social->loginResult.userId = userId;
        adapter->login(std::nullopt, nullptr);
        Frames(1);
    }
    // The friend list of one Graph reply as the callback gets it; null for none.
    std::shared_ptr<std::vector<SDK::FriendInfo>> Friends(const std::string& reply) {
        // The reply is stored under the exact query text, so a change to the fields the adapter
        // asks for must be made in kFriendsQuery too.
        sdks.social->graph[kFriendsQuery] = {reply, ""};
        std::shared_ptr<std::vector<SDK::FriendInfo>> got;
        bool called = false;
        adapter->call(FunctionTypes::functionType_getFriendsInfoList,
                      [&](const Arg& result) {
                          called = true;
                          got = result.GetObject<std::vector<SDK::FriendInfo>>();
                      },
                      {});
        Frames(1);
        // A null result alone would not tell a rejected reply from a callback that was not run, so
        // the call itself is checked as well.
        EXPECT_TRUE(called);
        return got;
    }
    // Installed for the whole test: a member lives from before SetUp to after TearDown.
    testing_support::FakeSdks sdks;
    std::shared_ptr<FBSdk> adapter;
};

// A cancelled and a failed login are reported like a good one, with true and 0; only the empty id
// tells them apart from it. The stored id is then left as it was, here "before".
TEST_F(FBSdkTest, ALoginAlwaysReportsSuccessAndOnlyARealOneGivesAnId) {
    struct Case {
        const char* name;
        platform::SocialNetwork::LoginResult result;
        std::string reported;
    };
    const std::vector<Case> cases = {
        {"logged in", {false, "", "10001"}, "10001"},
        {"cancelled", {true, "", ""}, ""},
        {"failed", {false, "network", ""}, ""},
    };
    for (const Case& c : cases) {
        adapter->setLoggenId("before");
        sdks.social->loginResult = c.result;
        std::vector<std::tuple<bool, int, std::string>> reports;
        adapter->login(std::nullopt,
                       [&](bool ok, int code, const std::string& id) { reports.emplace_back(ok, code, id); });
        Frames(1);
        ASSERT_EQ(reports.size(), 1u) << c.name;
        EXPECT_EQ(reports[0], std::make_tuple(true, 0, c.reported)) << c.name;
        EXPECT_EQ(adapter->loggenId(), c.reported.empty() ? "before" : c.reported) << c.name;
    }
    EXPECT_EQ(sdks.social->logins.back(),
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    // A list given by the caller replaces the three default permissions instead of adding to them.
    adapter->login(std::vector<std::string>{"public_profile"}, nullptr);
    EXPECT_EQ(sdks.social->logins.back(), std::vector<std::string>{"public_profile"});
}

TEST_F(FBSdkTest, RequestsNeedALoggedInUserAndAKnownKind) {
    int called = 0;
    const auto count = [&](const Arg&) { ++called; };
    adapter->call(FunctionTypes::functionType_getSelfInfo, count, {});
    Frames(1);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(sdks.social->queries.empty());

    LogIn();
    // The user is logged in now, so these six numbers are dropped for their kind alone: no
    // callback, no query and no share.
    for (int kind : {4, 11, -1, 5, 7, 10}) adapter->call(static_cast<FunctionTypes>(kind), count, {});
    Frames(1);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(sdks.social->queries.empty());
    EXPECT_TRUE(sdks.social->shares.empty());

    // A parameter of the wrong kind is passed on as none: an app request then sends nothing.
    engine::Log::Capture log;
    adapter->call(FunctionTypes::functionType_sendAppRequest, nullptr, Arg::Object(SDK::ShareParams{}));
    EXPECT_TRUE(sdks.social->appRequests.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "an app request needs its parameters"));
}

TEST_F(FBSdkTest, TheFriendListIsReadFromItsFirstPageAndLoggedWithoutItsText) {
    LogIn();
    engine::Log::Capture log;
    // One id comes as text and one as a number, and both count, even though the second friend has
    // no name. The log gets the count and the ids, not the mail address in the reply.
    const auto friends =
        Friends(R"({"data":[{"id":"11","first_name":"Bo","email":"bo@secret.example"},{"id":22}],
        "paging":{"next":"https://graph/next"}})");
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->size(), 2u);
    EXPECT_EQ((*friends)[0].first_name, "Bo");
    EXPECT_TRUE(log.Contains("friend list: 2 friends [11,22], 0 entries without an id"));
    EXPECT_FALSE(log.Contains("secret"));

    // HTML, a Graph error and data that is not a list all give the callback null. The error
    // carries the same marker word, to show that its text is not logged either.
    for (const char* bad :
         {"<html>oops</html>", R"({"error":{"message":"bo@secret.example"}})", R"({"data":5})"}) {
        EXPECT_EQ(Friends(bad), nullptr) << bad;
        EXPECT_FALSE(log.Contains("secret")) << bad;
    }
}

TEST_F(FBSdkTest, ACompletedShareEarnsTheRewardOnceAndAFailedOneOnlyLogs) {
    LogIn();
    EventRecorder shared("facebook_share_success");
    engine::Log::Capture log;
    const SDK::ShareParams params{"https://game/link", "Title", "Words", "https://game/photo.png"};

    // Three attempts in turn: cancelled, failed, completed. All reach the network, hence 3 shares,
    // but only the last raises the event and sets FB_share_Wall.
    sdks.social->shareResult = {true, "", ""};
    adapter->call(FunctionTypes::functionType_shareLink, nullptr, Arg::Object(params));
    Frames(1);
    sdks.social->shareResult = {false, "no network", ""};
    adapter->call(FunctionTypes::functionType_shareLink, nullptr, Arg::Object(params));
    Frames(1);
    EXPECT_EQ(shared.count(), 0u);
    EXPECT_TRUE(log.Contains("ShareLink Error: no network"));

    sdks.social->shareResult = {false, "", ""};
    adapter->call(FunctionTypes::functionType_shareLink, nullptr, Arg::Object(params));
    Frames(1);
    EXPECT_EQ(shared.count(), 1u);
    EXPECT_TRUE(log.Contains("ShareLink success!"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FB_share_Wall"), 1);
    ASSERT_EQ(sdks.social->shares.size(), 3u);
    EXPECT_EQ(sdks.social->shares[0],
              std::make_tuple(std::string("https://game/link"), std::string("Title"), std::string("Words")));
}

TEST_F(FBSdkTest, TheSdkCoveringTheGameStopsItsTime) {
    adapter->initSdk(nullptr);
    // The flag tells whether the game is visible: false freezes it at time scale 0, true brings it
    // back to 1.
    sdks.social->Hide(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    sdks.social->Hide(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FBSdkTest, AppEventsUseTheStandardNamesAndStartTheSdkFirst) {
    // The test does not start the SDK by hand: the first event does that, and inits is then 1. The
    // number 2 goes out as text.
    FBEventManager::Instance().SendFBEvent("Purchase", 4.99f, {{"currency", "USD"}, {"count", 2}});
    EXPECT_NE(SDKManager::Instance().sdk, nullptr);
    EXPECT_EQ(sdks.social->inits, 1);
    FBEventManager::Instance().SendFBEvent("LevelUp");
    FBEventManager::Instance().SendFBEvent("");
    // LevelUp and the empty name send nothing, which leaves the purchase as the one event of three
    // calls.
    ASSERT_EQ(sdks.social->events.size(), 1u);
    const auto& event = sdks.social->events[0];
    EXPECT_EQ(event.name, "fb_mobile_purchase");
    EXPECT_EQ(event.valueToSum, 4.99f);
    EXPECT_EQ(event.parameters, (platform::SocialNetwork::Parameters{{"count", "2"}, {"currency", "USD"}}));
    EXPECT_EQ(FBEventManager::StandardName("CompletedTutorial"),
              std::string("fb_mobile_tutorial_completion"));
}

}  // namespace
