/*
 * Loads small recharge tables from JSON text and checks what comes back: rows by guid, lists by
 * platform, type or product id, parsed rewards and coin prices. The fixture loads one four-row
 * table before each of its tests, while the later tests build tables of their own. Faulty rows are
 * checked through a log capture, which has to exist before Initialize runs to hear the load. The
 * tests of the store list set no platform themselves and count on google_play being the current
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/RechargeConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Four rows: two store packs, one of another store without rewards, and a repeated id.
class RechargeConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The propid of guid 17 has its bad part between two good ones, so a parser that gave up
        // at the first fault would lose 101:1.
        table.Initialize(R"({"recharges":[
            {"guid":1,"id":"p.small","platform":"google_play","type":0,"order":5,"price":"0.99"},
            {"guid":17,"id":"p.food","platform":"google_play","type":1,"price":"50","propid":"100:2|oops|101:1"},
            {"guid":30,"id":"p.other","platform":"other_store","propid":""},
            {"guid":17,"id":"p.dupe","platform":"google_play"}]})");
    }

    // Declared ahead of the table and therefore alive when SetUp loads it, so a test can look for
    // load messages without loading again.
    Log::Capture log;
    RechargeConfig table;
};

TEST_F(RechargeConfigTest, RewardsComeFromThePropList) {
    ASSERT_NE(table.GetItem(17), nullptr);
    // The text splits at '|' into "100:2", "oops" and "101:1"; each good part splits at ':' into
    // the two numbers of a MaterialDD, in text order.
    EXPECT_EQ(table.GetItem(17)->propList, (std::vector<MaterialDD>{{100, 2}, {101, 1}}));
    ASSERT_NE(table.GetItem(30), nullptr);
    // An empty propid means no rewards; the row itself still loads.
    EXPECT_TRUE(table.GetItem(30)->propList.empty());
}

TEST_F(RechargeConfigTest, ABadRewardIsLoggedAndTheOthersStay) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recharge propid config error : oops"));
    EXPECT_EQ(table.GetItem(17)->propList.size(), 2u);
}

TEST_F(RechargeConfigTest, ARepeatedIdKeepsTheFirstRow) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recharge.conf: the id 17 is repeated"));
    // The later row with guid 17 has the id p.dupe, so p.food shows that it did not overwrite the
    // first.
    EXPECT_EQ(table.GetItem(17)->id, "p.food");
}

TEST_F(RechargeConfigTest, PricesShowInTheLocalCurrency) {
    // Nothing here supplies a price from the store, so the table's own price text shows, with the
    // dollar sign.
    EXPECT_EQ(table.GetItem(1)->localPrice(), "0.99");
    EXPECT_EQ(table.GetItem(1)->localCurrency(), "$");
}

TEST_F(RechargeConfigTest, PacksAreListedByPlatformInTableOrder) {
    // The repeated row is of google_play too, yet p.dupe is missing: a refused row stays out of
    // the lists as well as out of GetItem.
    EXPECT_EQ(table.GetRechargeIds("google_play"), (std::vector<std::string>{"p.small", "p.food"}));
    EXPECT_EQ(table.GetPlatformRechargeList("other_store").size(), 1u);
    EXPECT_TRUE(table.GetPlatformRechargeList("none").empty());
    EXPECT_TRUE(table.GetRechargeIds("none").empty());
}

TEST_F(RechargeConfigTest, AnUnknownIdIsLoggedAndFindsNothing) {
    // Drops the messages of the load, so that the match below can come only from the lookup.
    log.Clear();
    EXPECT_EQ(table.GetItem(2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:2"));
}

// The guids of a list, in its order.
std::vector<int> Guids(const RechargeConfig::RechargeList& list) {
    std::vector<int> guids;
    for (const auto& row : list) guids.push_back(row->guid);
    return guids;
}

TEST(RechargeStoreList, MoneyPacksByOrderThenCoinPacksByDaysOfTheStorePlatformOnly) {
    RechargeConfig table;
    table.Initialize(R"({"recharges":[
        {"guid":1,"platform":"google_play","type":0,"order":5},
        {"guid":2,"platform":"google_play","type":1,"daynum":9,"price":"10"},
        {"guid":3,"platform":"google_play","type":0,"order":2},
        {"guid":4,"platform":"google_play","type":1,"daynum":3,"price":"20"},
        {"guid":5,"platform":"google_play","type":2,"daynum":1,"price":"30"},
        {"guid":6,"platform":"other_store","type":0,"order":1}]})");
    // Type 0 comes first by order, guid 3 (2) before guid 1 (5); then type 1 by daynum, guid 4 (3)
    // before guid 2 (9). Guid 5 has type 2 and guid 6 another platform, so neither is in the list.
    EXPECT_EQ(Guids(table.GetStoreRechargeList()), (std::vector<int>{3, 1, 4, 2}));
    EXPECT_EQ(Guids(table.GetCurrentPlatformRechargeList(RECHARGE_TYPE::RECHARGE_VIP)),
              (std::vector<int>{5}));
    EXPECT_TRUE(table.GetCurrentPlatformRechargeList(RECHARGE_TYPE::RECHARGE_SVIP).empty());
    // The index is a position in the sorted store list, not a guid: 0 and 1 are the money packs, 2
    // and 3 the coin packs.
    const std::vector<bool> coin{table.IsStoreCoinIndex(0), table.IsStoreCoinIndex(1),
                                 table.IsStoreCoinIndex(2), table.IsStoreCoinIndex(3)};
    EXPECT_EQ(coin, (std::vector<bool>{false, false, true, true}));

    // A new file replaces the lists built from the old one.
    table.Initialize(R"({"recharges":[{"guid":7,"platform":"google_play","type":1,"price":"5"}]})");
    // The store list was already read once above, so a list kept across the reload would show up
    // here as 3, 1, 4, 2.
    EXPECT_EQ(Guids(table.GetStoreRechargeList()), (std::vector<int>{7}));
    // Without money packs the coin packs begin at position 0, which was a money pack before the
    // reload.
    EXPECT_TRUE(table.IsStoreCoinIndex(0));
}

TEST(RechargeStoreList, ProductIdsFindTheStorePlatformsPacksInFileOrder) {
    RechargeConfig table;
    table.Initialize(R"({"recharges":[
        {"guid":1,"id":"p.a","platform":"google_play"},
        {"guid":2,"id":"p.b","platform":"google_play"},
        {"guid":3,"id":"p.a","platform":"google_play"},
        {"guid":4,"id":"p.a","platform":"other_store"}]})");
    // A product id can belong to several rows: guids 1 and 3 share p.a and both come back, while
    // guid 4 is of another platform. The string_view argument selects this lookup, as the same
    // name also takes a type.
    EXPECT_EQ(Guids(table.GetCurrentPlatformRechargeList(std::string_view("p.a"))), (std::vector<int>{1, 3}));
    EXPECT_TRUE(table.GetCurrentPlatformRechargeList(std::string_view("p.none")).empty());
}

// A file a bad build or a bad download could deliver: every faulty row is logged and skipped, every faulty
// reward part is logged and dropped, and the good rows all load.
TEST(RechargeBadInput, FaultyRowsAndPartsAreSkippedAndTheRestLoads) {
    Log::Capture log;
    RechargeConfig table;
    table.Initialize(R"({"recharges":[
        {"guid":1,"platform":"google_play","type":1,"price":"50","propid":"100:2|oops|101:1"},
        {"guid":1,"platform":"google_play","type":1,"price":"60","propid":"100:9"},
        {"guid":"two","platform":"google_play","type":1,"price":"70"},
        {"guid":3,"platform":"google_play","type":1,"price":"80","propid":"100:x"},
        {"guid":4,"platform":"google_play","type":1,"price":"80","propid":"abc:1|102:1"},
        {"guid":5,"platform":"google_play","type":1,"price":"cheap","daynum":1,"propid":"102:3|"},
        {"guid":6,"platform":"google_play","type":1,"price":"-40","daynum":2},
        {"guid":7,"platform":"google_play","type":0,"price":"0.99"}]})");
    // A part without the colon, like "oops", costs only itself, but a part such as "100:x" or
    // "abc:1" costs the whole row. So row 4 is gone although its 102:1 is good, and the row with
    // the guid "two" is gone as well.
    EXPECT_EQ(Guids(table.GetPlatformRechargeList("google_play")), (std::vector<int>{1, 5, 6, 7}));
    EXPECT_EQ(table.GetItem(1)->price, "50") << "the first of a repeated guid stays";
    EXPECT_EQ(table.GetItem(1)->propList, (std::vector<MaterialDD>{{100, 2}, {101, 1}}));
    // The closing '|' leaves an empty part behind 102:3, which is dropped without harm to the
    // reward before it.
    EXPECT_EQ(table.GetItem(5)->propList, (std::vector<MaterialDD>{{102, 3}}));
    for (const char* line : {"recharge propid config error : oops", "recharge.conf: the id 1 is repeated",
                             "recharge.conf: the row 3 has a reward", "recharge.conf: the row 4 has a reward",
                             "recharge propid config error : "}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    }
    // A coin price that is not a whole number is named at load and costs nothing; a money pack's price is a
    // text to show.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the coin pack 5 has the price \"cheap\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the coin pack 6 has the price \"-40\""));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "the coin pack 7"));
    EXPECT_EQ(RechargeConfig::CoinPrice(*table.GetItem(1)), 50);
    // Rows 5 and 6 stay in the table with an unusable price, so a caller has to handle the empty
    // result before charging coins.
    EXPECT_EQ(RechargeConfig::CoinPrice(*table.GetItem(5)), std::nullopt);
    EXPECT_EQ(RechargeConfig::CoinPrice(*table.GetItem(6)), std::nullopt);
}

}  // namespace
