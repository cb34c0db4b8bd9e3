/*
 * Checks how version texts become comparable numbers and how a flag's value follows from its entry
 * and the app version. The app version has to be set before Initialize reads the JSON, and GetFlag
 * and GetParam then answer from the resulting map. Both the map and the version are static, so
 * each test resets them before and after.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/Device.h"
#include "framework/update/GameFlag.h"

namespace {

class GameFlagTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameFlag::Reset();
        Device::Reset();
    }
    void TearDown() override {
        GameFlag::Reset();
        Device::Reset();
    }
};

}  // namespace

TEST_F(GameFlagTest, VersionNumbersKeepThePartsInOrder) {
    struct Case {
        const char* version;
        std::int32_t number;
        bool logged;
    };
    // Each part takes three decimal digits: 1.2.3 gives 1 * 1000000 + 2 * 1000 + 3 = 1002003. A
    // part of 1000 would spill into its neighbour and is refused. Refused texts give 0, as 0.0.0
    // does, so only the log tells them apart.
    for (const Case c :
         {Case{"1.2.3", 1002003, false}, Case{"1.10.0", 1010000, false}, Case{"0.0.0", 0, false},
          Case{"999.999.999", 999999999, false}, Case{"1.1000.0", 0, true}, Case{"1.-2.3", 0, true},
          Case{"1.2", 0, true}, Case{"1.2.3.4", 0, true}, Case{"a.b.c", 0, true}, Case{"", 0, true},
          Case{"1.2.3 ", 0, true}}) {
        SCOPED_TRACE(c.version);
        engine::Log::Capture log;
        EXPECT_EQ(GameFlag::VersionNumOf(c.version), c.number);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "GameFlag GetVersionNum Error: major = "), c.logged);
    }
    // 1002010 is below 1003000: a higher build never outweighs the minor number.
    EXPECT_LT(GameFlag::VersionNumOf("1.2.10"), GameFlag::VersionNumOf("1.3.0"));
}

TEST_F(GameFlagTest, AFlagHoldsInsideItsRangeAndFlipsOutsideOrWhenFiltered) {
    struct Case {
        const char* app;
        const char* flag;
        bool value;
    };
    // Both ends of a range belong to it: 1.2.0 satisfies from120 and until120 alike. The filter
    // list names single versions, so 1.1.9 is switched off while 1.1.8 stays on.
    for (const Case c :
         {Case{"1.1.9", "from120", false}, Case{"1.2.0", "from120", true}, Case{"1.2.0", "until120", true},
          Case{"1.2.1", "until120", false}, Case{"1.5.0", "range", true}, Case{"1.5.1", "range", false},
          Case{"1.1.9", "filtered", false}, Case{"1.1.8", "filtered", true}, Case{"1.1.9", "off", false},
          Case{"1.1.9", "open", true}}) {
        SCOPED_TRACE(std::string(c.flag) + " on " + c.app);
        GameFlag::Reset();
        ASSERT_TRUE(Device::SetGameVersion(c.app));
        GameFlag::Initialize(R"({"flagList":[
            {"name":"from120","enable":true,"minVersion":"1.2.0"},
            {"name":"until120","enable":true,"maxVersion":"1.2.0"},
            {"name":"range","enable":true,"minVersion":"1.0.0","maxVersion":"1.5.0"},
            {"name":"filtered","enable":true,"minVersion":"1.0.0","filterVersion":"1.0.5;1.1.9"},
            {"name":"off","enable":false},
            {"name":"open","enable":true}]})");
        // The default passed in is the opposite of the expected value, so a flag that wasn't found
        // can't pass by chance.
        EXPECT_EQ(GameFlag::GetFlag(c.flag, !c.value), c.value);
    }
    EXPECT_TRUE(GameFlag::GetFlag("unknown", true));
    EXPECT_FALSE(GameFlag::GetFlag("unknown", false));
}

TEST_F(GameFlagTest, TheFirstOfTwoNamesStaysAndBadEntriesAreDropped) {
    engine::Log::Capture log;
    GameFlag::Initialize(R"({"flagList":[
        {"name":"a","enable":true,"param":[1,2]},
        {"name":"a","enable":false},
        {"name":"b","enable":"yes"},
        {"enable":true},
        {"name":"c","enable":true,"minVersion":7},
        "junk",
        {"name":"d","enable":true,"param":"x"}]})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameFlag Error: Exist name = a"));
    // One error each for the second a, b's text value, the entry without a name, c's numeric
    // version and the bare string. That leaves a and d.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
    EXPECT_EQ(GameFlag::confMap().size(), 2u);
    ASSERT_NE(GameFlag::GetParam("a"), nullptr);
    EXPECT_EQ(*GameFlag::GetParam("a"), nlohmann::json::array({1, 2}));
    EXPECT_EQ(GameFlag::GetParam("b"), nullptr);

    for (const char* text : {"", "[]", "{\"flagList\":{}}", "{\"flagList\":", "null"}) {
        SCOPED_TRACE(text);
        GameFlag::Initialize(text);
        // Unreadable text leaves the map as it was, so the two flags survive each attempt.
        EXPECT_EQ(GameFlag::confMap().size(), 2u);
    }
}
