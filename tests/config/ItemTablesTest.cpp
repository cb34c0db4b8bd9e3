/*
 * Loads the item-related tables from short JSON texts and checks both plain lookups and the values
 * derived while loading. Equipment rows are linked to their animation sets, blueprints gather
 * lists of keys and defaults, and producers parse recipe texts and count material slots.
 * Initialize replaces whatever the table held before. Captures are opened before Initialize where
 * load errors are checked, and after it where only the lookup matters.
 */
#include <gtest/gtest.h>

#include "config/BagConfig.h"
#include "config/BluePrintsConfig.h"
#include "config/EquipConfig.h"
#include "config/FeedConfig.h"
#include "config/ProduceConfig.h"
#include "config/PropConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(PropConfig, LooksItemsUpAndLogsAMissingId) {
    PropConfig table;
    table.Initialize(R"({"props":[
        {"id":100001,"name":"Wood","desc":"d","icon":"icon/item/wood","type":"prop","countslot":50,"burntime":20},
        {"id":100002,"name":"Stone","type":"prop","countslot":50}]})");
    const auto wood = table.GetItem(100001);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->icon, "icon/item/wood");
    EXPECT_EQ(wood->countslot, 50);
    EXPECT_TRUE(wood->canBurn());
    // Stone has no burntime key, so the field keeps its default and the item does not burn; Wood
    // has 20.
    EXPECT_FALSE(table.GetItem(100002)->canBurn());

    Log::Capture log;
    EXPECT_EQ(table.GetItem(7), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prop.conf not find id:7"));
}

TEST(PropConfig, ARepeatedIdIsLoggedAndTheFirstRowStays) {
    Log::Capture log;
    PropConfig table;
    table.Initialize(
        R"({"props":[{"id":1,"name":"first"},{"id":1,"name":"second"},{"id":2,"name":"after"}]})");
    EXPECT_EQ(table.GetItem(1)->name, "first");
    // Row 2 follows the repeat, so finding it shows that a repeated id does not stop the load.
    EXPECT_EQ(table.GetItem(2)->name, "after");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prop.conf: the id 1 is repeated"));
}

TEST(PropConfig, ASecondInitializeStartsFromAnEmptyTable) {
    PropConfig table;
    table.Initialize(R"({"props":[{"id":1}]})");
    table.Initialize(R"({"props":[{"id":2}]})");
    Log::Capture log;
    // Id 1 came from the first text only; finding it here would mean the old rows were merged
    // instead of dropped.
    EXPECT_EQ(table.GetItem(1), nullptr);
    EXPECT_NE(table.GetItem(2), nullptr);
}

TEST(EquipConfig, LinksEachRowToItsAnimationSet) {
    EquipConfig table;
    table.Initialize(R"({
        "equips":[{"id":11,"type":"tool","attack":8,"attackSpeed":0.9,"animation":2,"range":1.6,"duration":60},
                  {"id":12,"type":"weapon","animation":5},
                  {"id":13,"type":"hat"}],
        "animations":[{"id":2,"idle":"std_danshou","move":"move_danshou","attack":"atk1_danshou",
                       "intertialIdle":"idle_kongshou","sneakMove":"sneak_move_danshou","sneakIdle":"sneak_std_danshou"}]})");
    const auto axe = table.GetItem(11);
    ASSERT_NE(axe, nullptr);
    EXPECT_FLOAT_EQ(axe->attackSpeed, 0.9f);
    EXPECT_EQ(axe->duration, 60);
    ASSERT_NE(axe->animationDD, nullptr);
    EXPECT_EQ(axe->animationDD->sneakIdle, "sneak_std_danshou");
    // Row 12 names set 5, which the list does not hold, and row 13 names none. Both end with a
    // null animationDD, so a caller must check it before use.
    EXPECT_EQ(table.GetItem(12)->animationDD, nullptr);
    EXPECT_EQ(table.GetItem(13)->animationDD, nullptr);

    Log::Capture log;
    EXPECT_EQ(table.GetItem(99), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:99"));
}

TEST(EquipConfig, AMissingAnimationListIsLoggedAndTheEquipmentStillLoads) {
    Log::Capture log;
    EquipConfig table;
    table.Initialize(R"({"equips":[{"id":11,"animation":1}]})");
    ASSERT_NE(table.GetItem(11), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "equip.conf: no animations"));
}

TEST(FeedAndBagConfig, LookupsAndTheirMissingRowLines) {
    FeedConfig feeds;
    feeds.Initialize(R"({"feeds":[{"id":21,"hunger":30,"thirsty":-5,"health":2,"type":"food"}]})");
    EXPECT_EQ(feeds.GetItem(21)->thirsty, -5);
    BagConfig bags;
    bags.Initialize(R"({"back":[{"id":4,"type":3,"capacity":6,"opentime":3}]})");
    EXPECT_EQ(bags.GetItem(4)->capacity, 6);
    EXPECT_EQ(bags.GetItem(4)->opentime, 3);

    Log::Capture log;
    EXPECT_EQ(feeds.GetItem(1), nullptr);
    EXPECT_EQ(bags.GetItem(9), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "backpack.conf not find id 9"));
}

TEST(BluePrintsConfig, KeysInFileOrderAndDefaultsWithoutLearnPoint) {
    Log::Capture log;
    BluePrintsConfig table;
    table.Initialize(R"({"blueprint":[
        {"id":7,"propId":100011,"learnPoint":0,"materials":[{"id":100001,"count":3}]},
        {"id":3,"propId":100012,"learnPoint":5},
        {"id":3,"propId":100013,"learnPoint":0},
        {"id":5,"propId":100014}]})");
    // keys holds 3 once and in file order, not sorted, since the repeated row is dropped.
    EXPECT_EQ(table.keys(), (std::vector<int32_t>{7, 3, 5}));
    // 7 has learnPoint 0 and 5 has none, which counts as 0. The second row with id 3 also says 0,
    // but a dropped row must not reach this list.
    EXPECT_EQ(table.defaults(), (std::vector<int32_t>{7, 5}));
    EXPECT_EQ(table.GetItem(3)->propId, 100012);
    EXPECT_EQ(*table.GetItem(7)->materials, (std::vector<MaterialDD>{{100001, 3}}));
    EXPECT_FALSE(table.GetItem(5)->materials.has_value());

    // Both lists have to be emptied on reload, or 7, 3 and 5 would still be there; id 9 has
    // learnPoint 1, so defaults ends empty.
    table.Initialize(R"({"blueprint":[{"id":9,"learnPoint":1}]})");
    EXPECT_EQ(table.keys(), (std::vector<int32_t>{9}));
    EXPECT_TRUE(table.defaults().empty());
}

TEST(ProduceConfig, ParsesRecipesAndCountsMaterialSlots) {
    Log::Capture log;
    ProduceConfig table;
    table.Initialize(R"({"producers":[
        {"id":1000321,"fuel":1,"recipes":[
            {"producetime":30,"inputs":"1:1","output":"2:1"},
            {"producetime":45,"inputs":"1:2|3:1|4:1","output":"2:2"},
            {"producetime":10,"inputs":"1001:2|1002","output":"5:1"}]},
        {"id":1000341,"fuel":2},
        {"id":1000351,"recipes":[{"output":"9:1"},{"inputs":"","output":"9:1"}]}]})");
    const auto campfire = table.GetItem(1000321);
    ASSERT_NE(campfire, nullptr);
    // The largest input count among the recipes, not their sum: they have 1, 3 and 1 usable
    // inputs, giving 3.
    EXPECT_EQ(campfire->materialMax, 3);
    ASSERT_EQ(campfire->recipes.size(), 3u);
    EXPECT_EQ(campfire->recipes[1].inputList, (std::vector<MaterialDD>{{1, 2}, {3, 1}, {4, 1}}));
    EXPECT_EQ(campfire->recipes[1].outputList, (std::vector<MaterialDD>{{2, 2}}));
    // The piece 1002 lacks its count and is dropped, while the recipe itself stays.
    EXPECT_EQ(campfire->recipes[2].inputList, (std::vector<MaterialDD>{{1001, 2}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "recipes inputs config error : 1002"));

    EXPECT_EQ(table.GetItem(1000341)->materialMax, 0);
    EXPECT_TRUE(table.GetItem(1000341)->recipes.empty());

    // A missing inputs text is an empty list without a word; an empty one logs its empty piece.
    const auto third = table.GetItem(1000351);
    EXPECT_TRUE(third->recipes[0].inputList.empty());
    EXPECT_TRUE(third->recipes[1].inputList.empty());
    // One line comes from the piece 1002 and one from the empty inputs text. The missed lookup
    // further down logs as well, so this count has to be taken before it.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(log.entries().back().message, "recipes inputs config error : ");

    EXPECT_EQ(table.GetItem(5), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "produce.conf not find id 5"));
}

}  // namespace
