/*
 * Checks how durations are written as text and how the local and server clocks are read. The
 * duration cases are a plain table of pairs. The clock tests first fix the time that the engine or
 * the game server reports, then read it through the helpers, and reset that global state at the
 * end so it does not reach other tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/TimeUtil.h"
#include "framework/Util.h"
#include "net/GameServer.h"
#include "net/ServerTime.h"

namespace {

TEST(TimeUtil, DurationTexts) {
    struct Case {
        std::string got;
        std::string expected;
    };
    // Three styles with different rules for zero. getDateText starts at the largest unit in use
    // and then keeps zeros, so 3605 has "0 mins". getMailTimeText shows only the largest unit.
    // ConvertToProduceTime leaves zero units out, ends in a space and gives an empty text for 0.
    const std::vector<Case> cases = {
        {TimeUtil::getDateText(3605), "1 hours 0 mins 5 secs"},
        {TimeUtil::getDateText(59), "59 secs"},
        {TimeUtil::getDateText(0), "0 secs"},
        {TimeUtil::getDateText(86400 + 61), "1 days 0 hours 1 mins 1 secs"},
        {TimeUtil::getDateText(120), "2 mins 0 secs"},
        {TimeUtil::getMailTimeText(2 * 86400 + 5), "2 days ago"},
        {TimeUtil::getMailTimeText(3 * 3600 + 59), "3 hours ago"},
        {TimeUtil::getMailTimeText(61), "1 mins ago"},
        {TimeUtil::getMailTimeText(0), "0 secs ago"},
        {TimeUtil::ConvertToProduceTime(60), "1 m "},
        {TimeUtil::ConvertToProduceTime(3600), "1 h "},
        {TimeUtil::ConvertToProduceTime(3725), "1 h 2 m 5 s "},
        {TimeUtil::ConvertToProduceTime(3605), "1 h 5 s "},
        {TimeUtil::ConvertToProduceTime(0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TimeUtil, ClockReadings) {
    using namespace std::chrono;
    // 600 ms past the second rounds up to 1700000001, while the 400 ms further down rounds down to
    // 1700000000. GetTime keeps the milliseconds.
    engine::Time::SetUtcNow(system_clock::time_point(milliseconds(1700000000600)));
    EXPECT_EQ(Util::GetTime(), 1700000000600);
    EXPECT_EQ(TimeUtil::GetLocalTimeStamp(), "1700000001") << "to the nearest second";
    engine::Time::SetUtcNow(system_clock::time_point(milliseconds(1700000000400)));
    EXPECT_EQ(TimeUtil::GetLocalTimeStamp(), "1700000000");
    engine::Time::Reset();
}

}  // namespace

TEST(TimeUtil, CurrentLocalTimeIsTheServerClockInSixtyFourBits) {
    engine::Runtime::Reset();
    // This reading comes from the synced server time and not from the engine clock that the test
    // above sets.
    GameServer::Instance().serverTime().Sync(2'000'000'000);
    EXPECT_EQ(TimeUtil::currentLocalTime(), int64_t{2'000'000'000});
    engine::Runtime::Reset();
}
