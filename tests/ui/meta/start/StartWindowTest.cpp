/*
 * Runs the start window inside a started client and checks it from the outside: button state,
 * progress text, login messages received by the test server, the stored login record and the log.
 * Tests go through Offer(), which starts the client and fills in the window the other helpers look
 * at. Whatever the client reads while starting, such as the server URL, the asset host, a stored
 * record or a changed update list, has to be in place before that call. After it, tests press
 * buttons or dispatch broadcast events and step frames until the effect shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "framework/BroadcastEvent.h"
#include "framework/Ticker.h"
#include "framework/assets/EncryptionUtil.h"
#include "game/Account.h"
#include "pack/Packer.h"
#include "sdk/LoggerRoleInfo.h"
#include "sdk/SDKManager.h"
#include "support/ClientRunTest.h"
#include "support/game/GameTestSupport.h"
#include "ui/framework/UIFloatTip.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIStart.h"

namespace {

using proto::Message;
using testing_support::ClientRunTest;

// The canned profile answer is filed under this exact text, so it has to change together with the
// query the client sends.
constexpr const char* kProfileQuery =
    "me?fields=id,first_name,last_name,gender,locale,picture.type(large),email";

// The client started on the sample content, its start window offering the buttons.
class StartWindowTest : public ClientRunTest {
protected:
    // A failed ASSERT leaves this helper but not the test that called it, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE. The window is set once the buttons are up, and the
    // closing loop steps frames 0.1 s past the click interval so that a first press on the social
    // button counts.
    void Offer(Shipped shipped = Shipped::Sample) {
        ASSERT_NO_FATAL_FAILURE(Start(shipped));
        ASSERT_TRUE(ButtonsOffered()) << "the start window never offered its buttons";
        window = StartWindow();
        ASSERT_NE(window, nullptr);
        // The social button takes no click within 2 s of the last one, the window's start counting as one.
        while (engine::Time::unscaledTime() <= UIStart::kClickInterval + 0.1f) Frame();
    }
    // This and NonePressable are not opposites: with one button on and the other off both return
    // false, so tests name the state they expect for the pair.
    bool BothPressable() const { return Pressable(window->laterButton()) && Pressable(window->fbButton()); }
    bool NonePressable() const { return !Pressable(window->laterButton()) && !Pressable(window->fbButton()); }
    // Parses the text in PlayerPrefs on each call, so it reflects what was written there and not
    // what the client holds in memory. The result may be empty, so callers test it before reading
    // a field.
    static std::optional<SDK::LoggerRoleInfo> StoredRecord() {
        return SDK::LoggerRoleInfo::FromJson(engine::PlayerPrefs::GetString(SDKManager::kLoginInfoKey));
    }
    // Counts the logins the server has received so far, not new ones since the last call. A test
    // waiting for a second login must pass 2, because 1 would be met at once by the first. Returns
    // false if 10 s pass without enough.
    bool LoginSent(size_t count = 1) {
        return Until([&] { return server.Requests<Message::CS_Login>().size() >= count; },
                     std::chrono::seconds(10));
    }

    // Null until Offer() has succeeded.
    std::shared_ptr<UIStart> window;
};

// The text is rounded to whole percents while the bar's horizontal scale keeps the exact share.
// Halves go to the even neighbour: 0.125 is 12.5 and shows "12%", 0.375 is 37.5 and shows "38%".
TEST_F(StartWindowTest, ProgressShowsWholePercentsAndIgnoresArgumentsThatAreNoShare) {
    ASSERT_NO_FATAL_FAILURE(Offer());
    struct Case {
        float share;
        const char* text;
    };
    // The order matters at the end: 0.5 comes last, so "50%" and a scale of 0.5 are what the
    // refused arguments below must leave standing.
    for (const Case c : {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"},
                         Case{0.5f, "50%"}}) {
        BroadcastEvent::Dispatch("event_loading_process", Args{c.share});
        EXPECT_EQ(window->processText()->text(), c.text) << c.share;
        EXPECT_FLOAT_EQ(window->processBar()->transform().localScale().x, c.share);
    }
    engine::Log::Capture log;
    // A text, an empty list, arguments built from nullptr, a bool and a NaN. The bool must not
    // pass as 1, which would show "100%", and NaN is a float by type, so a type check alone would
    // let it through.
    for (const Args& bad : {Args{std::string("half")}, Args{}, Args(nullptr), Args{true},
                            Args{std::numeric_limits<float>::quiet_NaN()}}) {
        BroadcastEvent::Dispatch("event_loading_process", bad);
        EXPECT_EQ(window->processText()->text(), "50%");
        EXPECT_FLOAT_EQ(window->processBar()->transform().localScale().x, 0.5f);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_loading_process"));
    EXPECT_TRUE(BothPressable());
}

// No game server answers: the buttons come back after the 10 s wait, and pressing again listens once.
TEST_F(StartWindowTest, AGuestLoginWithoutReplyKeepsTheButtonsOffForTenSeconds) {
    // Has to precede Offer(), so that the client starts with an address where nothing answers.
    UseServerUrl(ClosedUrl());
    ASSERT_NO_FATAL_FAILURE(Offer());
    // Baseline taken before the first press. The second press is expected to leave one more than
    // this, not two, so the listener of the first attempt must not pile up.
    const size_t listeners = BroadcastEvent::HandlerCount("login_success");
    ASSERT_NO_FATAL_FAILURE(Press(window->laterButton()));
    EXPECT_TRUE(NonePressable());
    EXPECT_EQ(window->processText()->text(), "0%");
    // Taken after the press, so the wait timer is already part of the count and a second press
    // must not raise it.
    const size_t tickers = Ticker::LiveCount();
    // At 30 frames to the second, the 45 frames below bring the total to 315, or 10.5 s, just past
    // the 10 s wait.
    Frames(270);  // 9 s
    EXPECT_TRUE(NonePressable()) << "the reply may still come";
    Frames(45);
    EXPECT_TRUE(BothPressable()) << "no reply: the player may try again";

    ASSERT_NO_FATAL_FAILURE(Press(window->laterButton()));
    EXPECT_TRUE(NonePressable());
    EXPECT_EQ(BroadcastEvent::HandlerCount("login_success"), listeners + 1) << "one listener per window";
    Frame();
    EXPECT_EQ(Ticker::LiveCount(), tickers) << "the window's one wait timer serves every press";
}

TEST_F(StartWindowTest, LoginSuccessHidesTheButtonsForGoodAndShowsTheProgress) {
    // The answer is registered before the press, so the login gets its reply and the wait ends
    // early.
    server.Answer<Message::CS_Login>(game_test::LoginReply());
    ASSERT_NO_FATAL_FAILURE(Offer());
    ASSERT_NO_FATAL_FAILURE(Press(window->laterButton()));
    // The account has a player once the reply has been handled, which makes this the signal that
    // the login is complete.
    ASSERT_TRUE(Until([] { return Account::self() != nullptr; }));
    EXPECT_TRUE(window->processBar()->gameObject().activeSelf());
    EXPECT_TRUE(window->processText()->gameObject().activeSelf());
    EXPECT_FALSE(window->laterButton()->gameObject().activeSelf());
    EXPECT_FALSE(window->fbButton()->gameObject().activeSelf());
    // 330 frames are 11 s, longer than the 10 s wait. A timer still running after the reply would
    // have brought the buttons back by now.
    Frames(330);
    EXPECT_FALSE(Pressable(window->laterButton())) << "the wait ended with the reply";
    EXPECT_FALSE(Pressable(window->fbButton()));
    const auto logins = server.Requests<Message::CS_Login>();
    ASSERT_EQ(logins.size(), 1u);
    // A guest login carries no social id, which is what sets it apart from the logins of the
    // social button.
    EXPECT_FALSE(logins[0].has_socialid());
    EXPECT_TRUE(engine::PlayerPrefs::GetString(SDKManager::kLoginInfoKey).empty())
        << "a guest stores no record";
}

// The stored login record, read when the window opens: what starts at once, and what the social button does.
struct StoredCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    const char* record;  // "" for none
    int sdkInits;        // social SDK starts when the window opens
    bool logsInAtOnce;   // the social button sends the stored id without the SDK's dialog
};

class StoredRecordTest : public StartWindowTest, public testing::WithParamInterface<StoredCase> {};

// With a readable record the stored token 777 goes out as the social id, with no dialog or profile
// request. Otherwise the press leads to the SDK's login dialog.
TEST_P(StoredRecordTest, TheSocialButtonUsesAReadableRecordOnly) {
    const StoredCase& c = GetParam();
    // Written before Offer() because the window reads the record when it opens. An empty string
    // leaves the key unset, which is the "none" case.
    if (*c.record) engine::PlayerPrefs::SetString(SDKManager::kLoginInfoKey, c.record);
    // Capturing starts before the client does, so the log checks at the end also cover the reading
    // of the record at start-up.
    engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(Offer());
    // A readable "fb" record starts the social SDK right away. The "gg" record does not, yet its
    // token still logs in below.
    EXPECT_EQ(sdks.social->inits, c.sdkInits);

    ASSERT_NO_FATAL_FAILURE(Press(window->fbButton()));
    EXPECT_TRUE(NonePressable());
    if (c.logsInAtOnce) {
        ASSERT_TRUE(LoginSent());
        const auto login = server.Requests<Message::CS_Login>()[0];
        EXPECT_EQ(login.socialid(), 777);
        EXPECT_EQ(login.platform(), "google_play");
        EXPECT_TRUE(sdks.social->logins.empty()) << "no login dialog";
        EXPECT_TRUE(sdks.social->queries.empty()) << "no profile request";
        // Sending the stored id must leave the record's own fields as they were.
        const auto stored = StoredRecord();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->token, 777);
        EXPECT_EQ(stored->selfName, "Ada");
        EXPECT_EQ(stored->picture, "https://pic/ada.png");
    } else {
        ASSERT_TRUE(Until([this] { return !sdks.social->logins.empty(); }, std::chrono::seconds(5)));
        // One more second of frames, so that a login wrongly sent after the dialog would have time
        // to reach the server.
        Frames(30);
        EXPECT_TRUE(server.Requests<Message::CS_Login>().empty()) << "a cancelled social login sends nothing";
    }
    if (*c.record) {
        EXPECT_FALSE(log.Contains(c.record)) << "the record is never logged";
    }
    // Checked apart from the whole record, since a log line quoting just the picture address would
    // not match the full text.
    EXPECT_FALSE(log.Contains("https://pic/ada.png"));
}

// The last two records both name "fb" but cannot be used: one breaks off after 77 without its
// closing brace, the other holds the token as text. They must behave like no record at all, with
// no SDK start and no direct login.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredRecordTest,
    testing::Values(
        StoredCase{
            "fb",
            R"({"platform":"fb","account":"acc","token":777,"picture":"https://pic/ada.png","selfName":"Ada"})",
            1, true},
        StoredCase{
            "gg",
            R"({"platform":"gg","account":"acc","token":777,"picture":"https://pic/ada.png","selfName":"Ada"})",
            0, true},
        StoredCase{"none", "", 0, false}, StoredCase{"not_json", R"({"platform":"fb","token":77)", 0, false},
        StoredCase{"wrong_types", R"({"platform":"fb","token":"777","picture":"https://pic/ada.png"})", 0,
                   false}),
    [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// The login result supplies the id and the graph answer supplies name and picture. The id is text
// in the SDK's result and a number in the login message, and the stored name joins first and last
// name with a space: "Ada" and "Stone" give "Ada Stone".
TEST_F(StartWindowTest, ASocialLoginSendsTheProfileIdAndStoresTheProfileName) {
    sdks.social->loginResult.userId = "10001";
    sdks.social->graph[kProfileQuery] = {
        R"({"id":"10001","first_name":"Ada","last_name":"Stone","locale":"en_GB","gender":"female",
            "age_range":{"min":21},"picture":{"data":{"is_silhouette":false,"url":"https://pic/ada.png"}}})",
        ""};
    ASSERT_NO_FATAL_FAILURE(Offer());
    ASSERT_NO_FATAL_FAILURE(Press(window->fbButton()));
    ASSERT_TRUE(LoginSent());
    const auto login = server.Requests<Message::CS_Login>()[0];
    EXPECT_EQ(login.socialid(), 10001);
    // The two platform fields differ: this one names the social network, the next one the store
    // the client runs under.
    EXPECT_EQ(login.socialplatform(), "fb");
    EXPECT_EQ(login.platform(), "google_play");
    ASSERT_EQ(sdks.social->logins.size(), 1u);
    const auto stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->platform, "fb");
    EXPECT_EQ(stored->token, 10001);
    EXPECT_EQ(stored->picture, "https://pic/ada.png");
    EXPECT_EQ(stored->selfName, "Ada Stone") << "the profile name goes into the record";
    EXPECT_EQ(Account::Instance().selfName, "Ada Stone");
    EXPECT_EQ(Account::Instance().headUrl, "https://pic/ada.png");
    EXPECT_TRUE(NonePressable());
}

// Both bind events lead to a login without a button press, provided the arguments have the
// expected types and the flag in front is true. The refused rows go first, while the server has
// seen no login, so an empty request list proves each refusal.
TEST_F(StartWindowTest, BindEventsLogInOnlyWithASuccessfulBindOfTheRightShape) {
    ASSERT_NO_FATAL_FAILURE(Offer());
    // One refused event: why labels the failure trace, and logged is a piece of the error text
    // that must appear.
    struct Refused {
        const char* why;
        const char* event;
        Args args;
        const char* logged;
    };
    // note_bind_sdk carries success flag, code, platform, account and token; note_change_bind has
    // no code. The first row has the right shape and fails on its flag alone, hence its different
    // error text.
    const std::vector<Refused> refused{
        {"failed bind", "note_bind_sdk", Args{false, 3, std::string(), std::string(), int64_t{0}},
         "binding failed"},
        {"wrong types", "note_bind_sdk", Args{std::string("yes"), 0, std::string("fb"), std::string("a"), 5},
         "wrong shape"},
        {"too short", "note_change_bind", Args{true, std::string("fb")}, "wrong shape"},
        {"token as text", "note_change_bind",
         Args{true, std::string("fb"), std::string("a"), std::string("556")}, "wrong shape"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.why);
        // A fresh capture for each row, so an error logged for an earlier row cannot satisfy this
        // one.
        engine::Log::Capture log;
        BroadcastEvent::Dispatch(r.event, r.args);
        // Half a second in which a wrongly started login would reach the server.
        Frames(15);
        EXPECT_TRUE(server.Requests<Message::CS_Login>().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, r.logged));
        EXPECT_TRUE(BothPressable());
    }
    BroadcastEvent::Dispatch("note_bind_sdk", Args(nullptr));
    EXPECT_TRUE(game_test::LastFloatTip().has_value()) << "the failed bind told the player";

    BroadcastEvent::Dispatch("note_bind_sdk",
                             Args{true, 0, std::string("fb"), std::string("acc"), int64_t{555}});
    ASSERT_TRUE(LoginSent());
    EXPECT_EQ(server.Requests<Message::CS_Login>()[0].socialid(), 555);
    EXPECT_TRUE(NonePressable());
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(StoredRecord()->account, "acc");

    // Comes while the buttons are off from the first bind, and still logs in: the button state
    // does not hold back bind events. The wait is for 2 because the login with 555 still counts.
    BroadcastEvent::Dispatch("note_change_bind",
                             Args{true, std::string("fb"), std::string("acc2"), int64_t{556}});
    ASSERT_TRUE(LoginSent(2));
    EXPECT_EQ(server.Requests<Message::CS_Login>()[1].socialid(), 556);
}

// The start-up update cannot run as planned; the app's own content still brings the buttons, and the guest
// button still logs in.
TEST_F(StartWindowTest, TheButtonsComeWhenTheAssetHostIsUnreachable) {
    UseAssetHost(ClosedUrl() + "res/h0/");
    ASSERT_NO_FATAL_FAILURE(Offer());
    ASSERT_NO_FATAL_FAILURE(Press(window->laterButton()));
    EXPECT_TRUE(LoginSent());
}

TEST_F(StartWindowTest, TheButtonsComeWhenTheUpdateListNamesHostilePaths) {
    // Published first, so that there is a list on the site for Tamper to replace.
    ASSERT_NO_FATAL_FAILURE(PublishSample());
    std::string error;
    // Three ways for a path to leave the content folder: leading "..", an absolute path, and ".."
    // in the middle, where "data/ui/../../x.ui" comes down to "x.ui". The list is packed with the
    // default key so that the client can open it and gets as far as the paths.
    const auto list = pack::Packer::MakeConf(
        "updatefilelist.json",
        R"({"major":1,"minor":2,"patchList":[{"path":"../../escape.ui","md5":"00","size":1},)"
        R"({"path":"/etc/hostile","md5":"00","size":1},{"path":"data/ui/../../x.ui","md5":"00","size":1}]})",
        EncryptionUtil::DefaultKey(), error);
    ASSERT_TRUE(list) << error;
    site.Tamper(0, "data/conf/updatefilelist.conf", *list);
    ASSERT_NO_FATAL_FAILURE(Offer());
    // Neither file may turn up where its path would have led, and the buttons must have come all
    // the same.
    EXPECT_FALSE(std::filesystem::exists(tempPath().parent_path() / "escape.ui"));
    EXPECT_FALSE(std::filesystem::exists(tempPath() / "x.ui"));
    ASSERT_NO_FATAL_FAILURE(Press(window->laterButton()));
    EXPECT_TRUE(LoginSent());
}

}  // namespace
