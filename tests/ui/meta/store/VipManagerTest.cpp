/*
 * Feeds recharge results straight into the VIP manager, without a server, and checks the state,
 * remaining days and errors that follow from them. The clock is pinned before the current time is
 * read, so the tables can place expiry times one step before, at or after the present. The manager
 * is a singleton that keeps its times between calls, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "config/RechargeConfig.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/SingletonRegistry.h"
#include "support/EngineTest.h"
#include "ui/meta/VipManager.h"

namespace {

using engine::Log;
using engine::LogLevel;

// The clock pinned at a whole second; VIP times are Unix milliseconds on the same clock.
class VipManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SingletonRegistry::ResetAll();
        // With a running clock, an expiry one millisecond ahead could pass before it is checked.
        engine::Time::SetUtcNow(engine::Time::Clock::time_point(std::chrono::seconds(1'800'000'000)));
        now = engine::Time::UtcMilliseconds();
    }
    void TearDown() override {
        // The pinned clock is global, so it is released here or later tests in the same process
        // would see a frozen time.
        engine::Time::UnpinUtc();
        SingletonRegistry::ResetAll();
        EngineTest::TearDown();
    }
    // A recharge result with these expiry times, as the server sends it.
    static void Grant(int64_t vip, int64_t svip, int code = 0) {
        proto::Message::SC_Recharge reply;
        reply.set_code(code);
        // -1 stands for a grant without a pack, so these results need no catalogue.
        reply.set_guid(-1);
        reply.set_viptime(vip);
        reply.set_sviptime(svip);
        VipManager::Instance().RespChargeDiamond(reply);
    }

    int64_t now = 0;
};

TEST_F(VipManagerTest, TheStateFollowsWhichExpiryTimesAreStillAhead) {
    struct Case {
        const char* what;
        int64_t vip, svip;
        EVIP_TYPE state;
    };
    // An expiry must lie strictly ahead to count: at now + 1 VIP is active, at exactly now it has
    // ended.
    const Case cases[] = {
        {"never had either", 0, 0, EVIP_TYPE::ETYPE_NONE},
        {"VIP ahead", now + 1, 0, EVIP_TYPE::ETYPE_VIP},
        {"super-VIP ahead", 0, now + 1, EVIP_TYPE::ETYPE_SVIP},
        {"both ahead", now + 1, now + 1, EVIP_TYPE::ETYPE_ALL},
        {"VIP ends now, super-VIP ended", now, now - 1, EVIP_TYPE::ETYPE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager is not reset between cases; a successful result replaces both times, even
        // with earlier ones or zero.
        Grant(c.vip, c.svip);
        EXPECT_EQ(VipManager::Instance().VipState(), c.state);
        EXPECT_EQ(VipManager::Instance().IsVip(), c.vip > now);
        EXPECT_EQ(VipManager::Instance().IsSvip(), c.svip > now);
    }
}

TEST_F(VipManagerTest, RemainingDaysCountAStartedDayAsOne) {
    struct Case {
        int64_t time;
        int64_t days;
    };
    const Case cases[] = {
        {0, 0}, {now + 86400, 1}, {now + 86401, 2}, {now + 1, 1}, {now, 0}, {now - 86400 * 2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time - now);
        // Both times get the same value, so one expected number serves both getters.
        Grant(c.time, c.time);
        EXPECT_EQ(VipManager::Instance().GetValidVipTime(), c.days);
        EXPECT_EQ(VipManager::Instance().GetValidSvipTime(), c.days);
    }
}

TEST_F(VipManagerTest, AFailedResultKeepsTheTimesAndClearForgetsThem) {
    Grant(now + 5000, now + 6000);
    Log::Capture log;
    // The failed result carries 1 and 2, far from the granted times, so storing either would show
    // in the checks below.
    Grant(1, 2, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "充值失败！"));
    EXPECT_EQ(VipManager::Instance().vipTime(), now + 5000);
    EXPECT_EQ(VipManager::Instance().svipTime(), now + 6000);
    VipManager::Instance().Clear();
    EXPECT_EQ(VipManager::Instance().VipState(), EVIP_TYPE::ETYPE_NONE);
    EXPECT_EQ(VipManager::Instance().GetValidVipTime(), 0);
}

TEST_F(VipManagerTest, ChargingAnUnknownPackOnlyLogs) {
    // An empty catalogue makes whatever guid is charged an unknown one.
    RechargeConfig::Instance().Initialize(R"({"recharges":[]})");
    Log::Capture log;
    VipManager::Instance().ChargeCoin(404);
    // The unknown id is reported twice, by the pack lookup and by the prize lookup, and the call
    // must return without crashing.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:404"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没找到奖品404"));
}

}  // namespace
