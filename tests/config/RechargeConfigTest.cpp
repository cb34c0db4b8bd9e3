#include <gtest/gtest.h>

#include "config/RechargeConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Four rows: two store packs, one of another store without rewards, and a repeated id.
class RechargeConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.Initialize(R"({"recharges":[
            {"guid":1,"id":"p.small","platform":"google_play","type":0,"order":5,"price":"0.99"},
            {"guid":17,"id":"p.food","platform":"google_play","type":1,"price":"50","propid":"100:2|oops|101:1"},
            {"guid":30,"id":"p.other","platform":"other_store","propid":""},
            {"guid":17,"id":"p.dupe","platform":"google_play"}]})");
    }

    Log::Capture log;
    RechargeConfig table;
};

TEST_F(RechargeConfigTest, RewardsComeFromThePropList) {
    ASSERT_NE(table.GetItem(17), nullptr);
    EXPECT_EQ(table.GetItem(17)->propList, (std::vector<MaterialDD>{{100, 2}, {101, 1}}));
    ASSERT_NE(table.GetItem(30), nullptr);
    EXPECT_TRUE(table.GetItem(30)->propList.empty());
}

TEST_F(RechargeConfigTest, ABadRewardIsLoggedAndTheOthersStay) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recharge propid config error : oops"));
    EXPECT_EQ(table.GetItem(17)->propList.size(), 2u);
}

TEST_F(RechargeConfigTest, ARepeatedIdKeepsTheFirstRow) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recharge.conf: the id 17 is repeated"));
    EXPECT_EQ(table.GetItem(17)->id, "p.food");
}

TEST_F(RechargeConfigTest, PricesShowInTheLocalCurrency) {
    EXPECT_EQ(table.GetItem(1)->localPrice(), "0.99");
    EXPECT_EQ(table.GetItem(1)->localCurrency(), "$");
}

TEST_F(RechargeConfigTest, PacksAreListedByPlatformInTableOrder) {
    EXPECT_EQ(table.GetRechargeIds("google_play"), (std::vector<std::string>{"p.small", "p.food"}));
    EXPECT_EQ(table.GetPlatformRechargeList("other_store").size(), 1u);
    EXPECT_TRUE(table.GetPlatformRechargeList("none").empty());
    EXPECT_TRUE(table.GetRechargeIds("none").empty());
}

TEST_F(RechargeConfigTest, AnUnknownIdIsLoggedAndFindsNothing) {
    log.Clear();
    EXPECT_EQ(table.GetItem(2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:2"));
}

}  // namespace
