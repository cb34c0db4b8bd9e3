/*
 * Checks that log records are queued and posted one at a time, and that the frame rate display
 * measures and labels correctly. A fake poster stores each request with its completion callback,
 * so the test decides when a post is finished. Running frames then lets the logger take the next
 * record from its queue. The poster and the display switch are static, so the tests set them and
 * put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "framework/GameConst.h"
#include "framework/LoggerUtil.h"
#include "framework/ShowFpsInfo.h"
#include "support/EngineTest.h"

namespace {

// Keeps each post open until the test completes it.
class FakePoster : public LogPoster {
public:
    struct Sent {
        std::string url;
        Form form;
        std::function<void()> completed;
    };
    void Post(const std::string& url, const Form& form, std::function<void()> completed) override {
        // The callback is stored and not called, which keeps the request in flight from the
        // logger's point of view.
        sent.push_back({url, form, std::move(completed)});
    }
    std::vector<Sent> sent;
};

class LoggerUtilTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameConst::Reload();
        // Installed before a test first logs, so that records go to the fake.
        LoggerUtil::SetPoster(poster);
    }
    void TearDown() override {
        // Takes the fake out of static state, so that it does not stay in use after the fixture is
        // gone.
        LoggerUtil::SetPoster(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
};

TEST_F(LoggerUtilTest, OneInstanceOnAKeptObject) {
    LoggerUtil& logger = LoggerUtil::instance();
    EXPECT_EQ(&LoggerUtil::instance(), &logger);
    EXPECT_EQ(logger.gameObject().name(), "LoggerUtil");
    // The scene builds nothing; loading it only serves to show that the logger's object is not
    // removed with the old scene.
    engine::Scenes::Register("other", [] {});
    engine::Scenes::Load("other");
    EXPECT_EQ(&LoggerUtil::instance(), &logger) << "kept across scene loads";
}

TEST_F(LoggerUtilTest, RecordsArePostedOneAfterAnother) {
    engine::Log::Capture log;
    LoggerUtil& logger = LoggerUtil::instance();
    logger.log("login", "a1", {});
    logger.log("craft", "a2", {"item", 100041});
    logger.log("build", "a3", {});
    ASSERT_EQ(poster->sent.size(), 1u) << "only one request in flight";
    EXPECT_EQ(poster->sent[0].url, GameConst::LogServerUrl() + "/log");
    // The data is one JSON text that starts with the action; the pairs from the call follow it.
    EXPECT_EQ(poster->sent[0].form, (LogPoster::Form{{"type", "login"}, {"data", R"({"action":"a1"})"}}));

    // Each round first runs two frames to show that time alone sends nothing more, then completes
    // post i and runs two frames for the next to go out. After the third completion the queue is
    // empty and the count stays at 3.
    for (size_t i = 0; i < 3; ++i) {
        Frames(2);
        EXPECT_EQ(poster->sent.size(), i + 1) << "the next waits for the previous one to complete";
        poster->sent[i].completed();
        Frames(2);
    }
    ASSERT_EQ(poster->sent.size(), 3u);
    EXPECT_EQ(poster->sent[1].form[0].second, "craft");
    EXPECT_EQ(poster->sent[2].form[0].second, "build");
    // The number 100041 is sent as a JSON string, as the quotes show.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             R"(LoggerUtil startSendToLog type:craft data:{"action":"a2","item":"100041"})"));
    EXPECT_FALSE(logger.sending());
    EXPECT_EQ(logger.pending(), 0u);
}

TEST_F(LoggerUtilTest, DataPairsKeepTheirOrderAndOddOrRepeatedKeysAreLeftOut) {
    engine::Log::Capture log;
    LoggerUtil& logger = LoggerUtil::instance();
    // Three entries are refused with one warning each: "action" is already taken by the call's own
    // action, the second key1 is a repeat whose first value stays, and "lonely" has no value.
    logger.log("t", "act", {"key1", "value1", "key2", 2, "action", "x", "key1", "again", "lonely"});
    ASSERT_EQ(poster->sent.size(), 1u);
    // ordered_json keeps the order of the text. Plain json would sort the keys and could hide a
    // wrong order.
    const auto data = nlohmann::ordered_json::parse(poster->sent[0].form[1].second);
    EXPECT_EQ(data.dump(), R"({"action":"act","key1":"value1","key2":"2"})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

TEST_F(LoggerUtilTest, WithoutAPosterRecordsAreDroppedInOrder) {
    LoggerUtil::SetPoster(nullptr);
    engine::Log::Capture log;
    LoggerUtil& logger = LoggerUtil::instance();
    logger.log("a", "1", {});
    logger.log("b", "2", {});
    // Nothing will report completion here, so the queue must empty by itself as frames pass.
    // Dropped records are still written to the log.
    Frames(5);
    EXPECT_EQ(logger.pending(), 0u);
    EXPECT_TRUE(log.Contains("type:a"));
    EXPECT_TRUE(log.Contains("type:b"));
}

class ShowFpsInfoTest : public testing_support::EngineTest {};

TEST_F(ShowFpsInfoTest, MeasuresOverASecondAndLabelsWhileSwitchedOn) {
    auto& object = engine::GameObject::Create("fps");
    ShowFpsInfo& fps = object.AddComponent<ShowFpsInfo>();
    Frames(3, 0.3f);
    EXPECT_EQ(fps.fps(), 0.0f) << "0.9 s is not past the one-second window yet";
    Frames(1, 0.3f);
    // The fourth frame brings the time to 1.2 s, past the window, so the rate is 4 / 1.2 = 3.33.
    // It is taken over the real time, not over a flat second.
    EXPECT_NEAR(fps.fps(), 4.0f / 1.2f, 1e-4f);
    ShowFpsInfo::m_show = false;
    EXPECT_FALSE(fps.label(800.0f));
    ShowFpsInfo::m_show = true;
    const auto label = fps.label(800.0f);
    // The switch is static; it is turned off before the assertions so that a failed one cannot
    // leave it on.
    ShowFpsInfo::m_show = false;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "FPS: 3.3333333");
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_FLOAT_EQ(label->x, 360.0f);
    EXPECT_FLOAT_EQ(label->y, 0.0f);
}

}  // namespace
