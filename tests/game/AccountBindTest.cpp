/*
 * Follows an account binding from the form posted to a local service, through the code in its
 * answer, to the events raised and the login record stored. Account::bind returns an iterator that
 * does nothing until it is stepped; most tests let the routine runner step it to the end, and one
 * steps and disposes it by hand. The last test reads answers without any network. Events and the
 * stored record are checked together, because an outcome may change one and leave the other alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Enumerator.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/Device.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/AccountBindInfo.h"
#include "game/AccountBindIterator.h"
#include "startup/GameManager.h"
#include "support/BindingService.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;

// Doesn't fit into 32 bits, so a token narrowed on its way to the form or the event would show.
constexpr int64_t kToken = 4200000000042;

class AccountBindTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        // Deliberately not a JSON object: StoredAccount can then tell a record that was never
        // touched from one written with an empty account.
        engine::PlayerPrefs::SetString("loginInfo", "before");
    }
    // Runs one binding to its end on the routine runner.
    void Bind(int flag, const std::string& url) {
        // The recorders live as long as the test, so they are emptied for the counts to cover this
        // binding alone.
        bound.Clear();
        changed.Clear();
        auto iterator =
            Account::Instance().bind(flag, url, "facebook", "ann", kToken, "open-1", nullptr, "x=1");
        engine::RoutineScheduler::Start(engine::Iterate(iterator), nullptr);
        // The iterator sets its state to -1 when it has ended, whatever the result was.
        ASSERT_TRUE(StepUntil([&] { return iterator->state == -1; }));
        StepFrame();
    }
    static std::string StoredAccount() {
        const auto record =
            nlohmann::json::parse(engine::PlayerPrefs::GetString("loginInfo"), nullptr, false);
        return record.is_object() ? record.value("account", "?") : "not a record";
    }

    testing_support::BindingService service;
    EventRecorder bound{EventConst::BIND_SDK};
    EventRecorder changed{EventConst::CHANGE_BIND};
};

TEST_F(AccountBindTest, EveryCodeOfTheServiceReachesItsEvent) {
    struct Case {
        const char* body;
        int flag;
        const char* error;  // logged at error level; null for none
        enum Outcome { Success, Failure, Change, LoggedOut } outcome;
        // Second argument of the failure event: 1 once the service has sent a readable code, 0
        // when there was none.
        int detail;
    };
    // Code 4 depends on the flag and on extraInfo. Flag 2 logs out without an event, flag 1 with
    // extraInfo offers the change and without it fails, and flag 3 fails without an error line.
    // Code 5 logs an error but still counts as a success. The unknown code 12 is treated like 7.
    const Case cases[] = {
        {R"({"code":0})", 1, nullptr, Case::Success, 0},
        {R"({"code":1})", 1, "缺少第三方平台标志", Case::Failure, 1},
        {R"({"code":2})", 1, "缺少第三方账号", Case::Failure, 1},
        {R"({"code":3})", 1, "缺少账号", Case::Failure, 1},
        {R"({"code":4})", 2, "已经绑定了一个帐号,不能继续绑定!", Case::LoggedOut, 0},
        {R"({"code":4,"extraInfo":{"name":"Bea","level":7}})", 1, "已有账号,是否使用当前账号替换原账号",
         Case::Change, 0},
        {R"({"code":4})", 1, "已经绑定到其它账号", Case::Failure, 1},
        {R"({"code":4,"extraInfo":{"name":"Bea"}})", 3, nullptr, Case::Failure, 1},
        {R"({"code":5})", 1, "已经绑定到此账号", Case::Success, 0},
        {R"({"code":6})", 1, "没有找到账号", Case::Failure, 1},
        {R"({"code":7})", 1, "绑定处理失败", Case::Failure, 1},
        {R"({"code":8})", 1, "已经绑定到其它账号,取得账号信息失败", Case::Failure, 1},
        {R"({"code":12})", 1, "绑定处理失败", Case::Failure, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " flag " + std::to_string(c.flag));
        // Success, failure and logout overwrite the record, so each case has to put the marker
        // back.
        engine::PlayerPrefs::SetString("loginInfo", "before");
        service.setBody(c.body);
        Log::Capture log;
        Bind(c.flag, service.url());
        EXPECT_EQ(log.Contains(LogLevel::Error, c.error ? c.error : ""), c.error != nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.body));  // the answer as received
        switch (c.outcome) {
            case Case::Success:
                ASSERT_EQ(bound.count(), 1u);
                EXPECT_EQ(bound.calls()[0], (Args{true, 0, "facebook", "ann", kToken}));
                EXPECT_EQ(StoredAccount(), "ann");
                break;
            case Case::Failure:
                ASSERT_EQ(bound.count(), 1u);
                // A failure keeps the account name but blanks the platform and the token.
                EXPECT_EQ(bound.calls()[0], (Args{false, c.detail, "", "ann", int64_t{0}}));
                EXPECT_EQ(StoredAccount(), "");
                break;
            case Case::Change:
                EXPECT_EQ(bound.count(), 0u);
                ASSERT_EQ(changed.count(), 1u);
                EXPECT_EQ(changed.calls()[0], (Args{true, "facebook", "ann", kToken}));
                // The offer to change accounts leaves the stored login as it was; nothing is
                // written at this point.
                EXPECT_EQ(engine::PlayerPrefs::GetString("loginInfo"), "before");
                break;
            case Case::LoggedOut:
                EXPECT_EQ(bound.count(), 0u);
                EXPECT_EQ(changed.count(), 0u);
                EXPECT_EQ(StoredAccount(), "");
                break;
        }
        EXPECT_EQ(changed.count(), c.outcome == Case::Change ? 1u : 0u);
    }
    // One post for each binding: no code leads to a second attempt.
    EXPECT_EQ(service.posts().size(), std::size(cases));
}

TEST_F(AccountBindTest, TheFormCarriesTheIdentityAndTheAppVersion) {
    Device::SetGameVersion("1.4.2");
    Bind(1, service.url());
    ASSERT_EQ(service.posts().size(), 1u);
    const auto form = service.posts()[0];
    // The null data argument is sent as an empty object, and version 1.4.2 is split into its three
    // parts. Comparing whole multimaps also catches a field that is extra or sent twice.
    const std::multimap<std::string, std::string> expected = {
        {"platform", "facebook"}, {"account", "ann"}, {"token", "4200000000042"},
        {"openid", "open-1"},     {"data", "{}"},     {"extraInfo", "x=1"},
        {"majorVer", "1"},        {"minorVer", "4"},  {"buildVer", "2"}};
    EXPECT_EQ(form, expected);
}

TEST_F(AccountBindTest, ASuccessAsksTheServerForTheFriendStatesOnceLoggedIn) {
    // Has to be set before the binding ends for the request to go out. No body is set, so the test
    // relies on the service answering with a success by itself.
    GameManager::Instance().IsLogedIn = true;
    Bind(1, service.url());
    ASSERT_TRUE(StepUntil([&] { return server.Requests<proto::Message::CS_Friend_Tokens>().size() == 1; }));
}

TEST_F(AccountBindTest, UnreadableAnswersAndUnreachableServicesFailWithoutDetail) {
    struct Case {
        const char* name;
        const char* body;
        int status;
        bool reachable;
        const char* url;  // null: the service's
    };
    // A code must be a whole number that fits an int, so "0", 0.5 and 18446744073709551615 are all
    // refused. With status 500 the binding fails although the body says 0. The last two addresses
    // never reach the service.
    const Case cases[] = {
        {"not JSON", "<html>oops</html>", 200, true, nullptr},
        {"not an object", "[1,2]", 200, true, nullptr},
        {"no code", R"({"extraInfo":{}})", 200, true, nullptr},
        {"a text code", R"({"code":"0"})", 200, true, nullptr},
        {"a fractional code", R"({"code":0.5})", 200, true, nullptr},
        {"a code out of range", R"({"code":18446744073709551615})", 200, true, nullptr},
        {"an empty body", "", 200, true, nullptr},
        {"an error status", R"({"code":0})", 500, true, nullptr},
        {"a refused connection", "", 200, false, "http://127.0.0.1:9/bind"},
        {"not a web address", "", 200, false, "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t posts = service.posts().size();
        engine::PlayerPrefs::SetString("loginInfo", "before");
        service.setBody(c.body);
        service.setStatus(c.status);
        Bind(1, c.url ? c.url : service.url());
        ASSERT_EQ(bound.count(), 1u);
        // The detail is 0 here, unlike the 1 of a failure that the service reported with a code.
        EXPECT_EQ(bound.calls()[0], (Args{false, 0, "", "ann", int64_t{0}}));
        EXPECT_EQ(StoredAccount(), "");
        // Posts add up over the cases; an answer that can't be read still cost one post, an
        // address that can't be reached none.
        EXPECT_EQ(service.posts().size(), posts + (c.reachable ? 1 : 0));
    }
}

TEST_F(AccountBindTest, ADisposedBindingCancelsItsPostAndReportsNothing) {
    service.setBody(R"({"code":0})");
    auto stepped = Account::Instance().bind(1, service.url(), "facebook", "ann", 1, "", nullptr, "");
    EXPECT_EQ(stepped->Current(), nullptr);
    // The first step brings the binding to state 1, where Current holds what the routine has to
    // wait for; before it, Current is null.
    ASSERT_TRUE(stepped->MoveNext());
    EXPECT_EQ(stepped->state, 1);
    EXPECT_NE(stepped->Current(), nullptr);
    stepped->Dispose();
    // Disposing leaves the same -1 as a normal end, so the state alone doesn't tell whether a
    // result was reported.
    EXPECT_EQ(stepped->state, -1);
    EXPECT_FALSE(stepped->MoveNext());

    // A routine stopped early disposes the binding it steps.
    auto running = Account::Instance().bind(1, service.url(), "facebook", "ann", 1, "", nullptr, "");
    const auto handle = engine::RoutineScheduler::Start(engine::Iterate(running), nullptr);
    // Start runs the routine up to its first wait at once, without a frame in between.
    EXPECT_EQ(running->state, 1);
    engine::RoutineScheduler::Stop(handle);
    EXPECT_EQ(running->state, -1);
    // Gives an answer that is already on its way up to 30 * 5 ms to arrive, so a post that wasn't
    // cancelled would be noticed.
    for (int i = 0; i < 30; ++i) {
        platform::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(5));
        StepFrame();
    }
    EXPECT_EQ(bound.count(), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginInfo"), "before");
}

TEST(AccountBindInfo, ReadsTheCodeAndTheBoundAccount) {
    struct Case {
        const char* text;
        std::optional<int> code;
        bool extra;
        const char* name;
        int level;
    };
    // Only the code decides whether an answer is readable. 2147483648 is one above the largest int
    // and is refused, while -3 is accepted. Inside extraInfo a value of the wrong type or out of
    // range falls back to an empty name or level 0 and the object still counts as present; null or
    // plain text counts as absent.
    const Case cases[] = {
        {R"({"code":4,"extraInfo":{"name":"Bea","level":7}})", 4, true, "Bea", 7},
        {R"({"code":4,"extraInfo":{"name":5,"level":"7"}})", 4, true, "", 0},
        {R"({"code":4,"extraInfo":{"level":99999999999}})", 4, true, "", 0},
        {R"({"code":4,"extraInfo":null})", 4, false, "", 0},
        {R"({"code":4,"extraInfo":"Bea"})", 4, false, "", 0},
        {R"({"code":-3})", -3, false, "", 0},
        {R"({"code":2147483648})", std::nullopt, false, "", 0},
        {R"({"code":true})", std::nullopt, false, "", 0},
        {R"({"code":0)", std::nullopt, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Capture log;
        const auto info = Account::BindInfo::Read(c.text);
        ASSERT_EQ(info.has_value(), c.code.has_value());
        if (!info) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "bind reply"));
            continue;
        }
        EXPECT_EQ(info->code, *c.code);
        ASSERT_EQ(info->extraInfo.has_value(), c.extra);
        // Without extraInfo the optional is empty and must not be dereferenced below.
        if (!c.extra) continue;
        EXPECT_EQ(info->extraInfo->name, c.name);
        EXPECT_EQ(info->extraInfo->level, c.level);
    }
}

}  // namespace
