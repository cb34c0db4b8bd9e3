/*
 * Verifies how refunded items are spread over a player's worn food, pockets and backpack, and when
 * a placed structure may be put away for its refund. Each case logs in with given contents, runs
 * the operation and compares the bags slot by slot. Both tests end by checking that no request was
 * sent, since the distribution is worked out locally.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/game/ItemTestSupport.h"

namespace {

using namespace game_test;

// The worn slot that holds food; a refund of the same food goes there first.
constexpr int kAssist = 6;

class PocketRefundTest : public ItemTest {};

TEST_F(PocketRefundTest, ARefundTopsUpTheWornFoodThenStacksThenFillsEmptySlots) {
    struct Case {
        const char* name;
        int id, count;
        Stacks pockets, worn;
        // No value means the player carries no backpack, which is different from an empty one.
        std::optional<Stacks> backpack;
        Stacks pocketsAfter, wornAfter;
        std::optional<Stacks> backpackAfter;
    };
    // One stone in each of the four pocket slots leaves no empty slot, and none of them can take
    // planks.
    const Stacks full{{0, kStone, 1}, {1, kStone, 1}, {2, kStone, 1}, {3, kStone, 1}};
    // Existing stacks are topped up before new ones are opened. Five berries put 2 on the worn 8
    // and the other 3 on the pocket stack. Five planks give 2 to the pocket stack of 8 and 1 to
    // the backpack's 9, and the last 2 open pocket slot 0. Of 30 planks with one stack of 5 and no
    // empty slot, 5 fit and 25 are lost.
    const Case cases[] = {
        {"25 into empty pockets",
         kPlank,
         25,
         {},
         {},
         std::nullopt,
         {{0, kPlank, 10}, {1, kPlank, 10}, {2, kPlank, 5}},
         {},
         std::nullopt},
        {"the worn food first",
         kBerry,
         5,
         {{1, kBerry, 3}},
         {{kAssist, kBerry, 8}},
         std::nullopt,
         {{1, kBerry, 6}},
         {{kAssist, kBerry, 10}},
         std::nullopt},
        {"a full worn stack is passed by",
         kBerry,
         5,
         {},
         {{kAssist, kBerry, 10}},
         std::nullopt,
         {{0, kBerry, 5}},
         {{kAssist, kBerry, 10}},
         std::nullopt},
        {"pockets stack, backpack stack, then a new pockets stack",
         kPlank,
         5,
         {{1, kPlank, 8}, {2, kPlank, 10}},
         {},
         Stacks{{0, kPlank, 9}},
         {{0, kPlank, 2}, {1, kPlank, 10}, {2, kPlank, 10}},
         {},
         Stacks{{0, kPlank, 10}}},
        {"full pockets spill into the backpack",
         kPlank,
         3,
         full,
         {},
         Stacks{{0, kWood, 1}},
         full,
         {},
         Stacks{{0, kWood, 1}, {1, kPlank, 3}}},
        {"what finds no room is lost",
         kPlank,
         30,
         {{0, kStone, 1}, {1, kPlank, 5}, {2, kStone, 1}, {3, kStone, 1}},
         {},
         std::nullopt,
         {{0, kStone, 1}, {1, kPlank, 10}, {2, kStone, 1}, {3, kStone, 1}},
         {},
         std::nullopt},
        {"a stack size of 0 makes no stack", kDust, 3, {}, {}, std::nullopt, {}, {}, std::nullopt},
        {"an id without a row", 777777, 3, {}, {}, std::nullopt, {}, {}, std::nullopt},
        {"a count of 0", kPlank, 0, {}, {}, std::nullopt, {}, {}, std::nullopt},
        {"a negative count",
         kPlank,
         -4,
         {{0, kPlank, 2}},
         {},
         std::nullopt,
         {{0, kPlank, 2}},
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn(c.pockets, c.worn, c.backpack);
        engine::Log::Capture log;  // rows the tables lack
        items().Pocket(c.id, c.count);
        EXPECT_EQ(Contents(kPocketsUuid), c.pocketsAfter);
        EXPECT_EQ(Contents(kEquipsUuid), c.wornAfter);
        if (c.backpackAfter) {
            EXPECT_EQ(Contents(kBackpackUuid), *c.backpackAfter);
        }
    }
    EXPECT_EQ(Sent(), Requests{});
}

TEST_F(PocketRefundTest, PutAwayIsAllowedOnlyWhenTheWholeRefundFits) {
    struct Case {
        const char* name;
        int id;
        Stacks pockets;
        bool allowed;
        Stacks after;
    };
    // Wood stacks to 50. With 45 held, 60 more fill slot 0 with 5 and leave 55, needing two slots
    // beside the crate's one: exactly the three that are empty. A stone in one of them leaves the
    // last 5 wood without room, and the whole refund is refused.
    const Case cases[] = {
        {"a chest", 1000101, {{0, kWood, 1}}, true, {{0, kWood, 1}, {1, kChest, 1}}},
        {"a crate and 60 wood that fit",
         1000102,
         {{0, kWood, 45}},
         true,
         {{0, kWood, 50}, {1, kCrate, 1}, {2, kWood, 50}, {3, kWood, 5}}},
        {"a crate and 60 wood short of one slot",
         1000102,
         {{0, kWood, 45}, {1, kStone, 1}},
         false,
         {{0, kWood, 45}, {1, kStone, 1}}},
        {"no empty slot",
         1000101,
         {{0, kWood, 1}, {1, kWood, 1}, {2, kStone, 1}, {3, kStone, 1}},
         false,
         {{0, kWood, 1}, {1, kWood, 1}, {2, kStone, 1}, {3, kStone, 1}}},
        {"a material that never stacks", 1000103, {}, false, {}},
        {"a base piece", 2000011, {}, false, {}},
        {"a structure without a row", 999, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn(c.pockets);
        engine::Log::Capture log;
        EXPECT_EQ(items().CanBuildPutaway(c.id), c.allowed);
        EXPECT_EQ(Contents(kPocketsUuid), c.pockets);  // the check changes nothing
        // Called for refused cases too: it must then leave the pockets as they were, with no
        // partial refund.
        items().BuildPutaway(c.id);
        EXPECT_EQ(Contents(kPocketsUuid), c.after);
    }
    EXPECT_EQ(Sent(), Requests{});
}

}  // namespace
