#include <gtest/gtest.h>

#include "config/RechargeConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(RechargeConfig, PacksByIdAndPlatformWithTheirRewards) {
    Log::Capture log;
    RechargeConfig table;
    table.Initialize(R"({"recharges":[
        {"guid":1,"id":"p.small","platform":"google_play","type":0,"order":5,"price":"0.99"},
        {"guid":17,"id":"p.food","platform":"google_play","type":1,"price":"50","propid":"100:2|oops|101:1"},
        {"guid":30,"id":"p.other","platform":"app_store","propid":""},
        {"guid":17,"id":"p.dupe","platform":"google_play"}]})");
    ASSERT_NE(table.GetItem(17), nullptr);
    EXPECT_EQ(table.GetItem(17)->propList, (std::vector<MaterialDD>{{100, 2}, {101, 1}}));
    EXPECT_EQ(table.GetItem(17)->id, "p.food");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recharge propid config error : oops"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recharge.conf: the id 17 is repeated"));
    EXPECT_TRUE(table.GetItem(30)->propList.empty());
    EXPECT_EQ(table.GetItem(1)->localPrice(), "0.99");
    EXPECT_EQ(table.GetItem(1)->localCurrency(), "$");

    EXPECT_EQ(table.GetRechargeIds("google_play"), (std::vector<std::string>{"p.small", "p.food"}));
    EXPECT_EQ(table.GetPlatformRechargeList("app_store").size(), 1u);
    EXPECT_TRUE(table.GetPlatformRechargeList("none").empty());
    EXPECT_TRUE(table.GetRechargeIds("none").empty());

    log.Clear();
    EXPECT_EQ(table.GetItem(2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:2"));
}

}  // namespace
