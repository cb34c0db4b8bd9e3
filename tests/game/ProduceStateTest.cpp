/*
 * Checks how a station's production state is worked out from a server record and how its clocks
 * run afterwards. The first tests build a ProduceState directly, so construction alone decides the
 * flags, slots and clock values. Later ones add a station to a scene, take the state from
 * Station(), move time with TickSeconds and compare the requests in Sent(). In the State(...)
 * calls the arguments after materials and products are the recipe index, the seconds already
 * produced, the seconds already burnt and the burn length.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "game/PropVO.h"
#include "support/game/ProduceTestSupport.h"
#include "ui/gameplay/UIProduceHud.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;

using ProduceStateTest = ProduceTest;

// Exactly what recipe 0 of the campfire needs. One wood less stops production, so the rows below
// can break a single condition at a time.
const Stacks kRecipeMet = {{0, kWood, 3}, {1, kStone, 1}};

// Burning is judged apart from producing: lit fuel goes on burning while materials are short or
// the output is full.
TEST_F(ProduceStateTest, ProductionRunsOnlyWithMaterialsFuelAndRoomForTheProduct) {
    struct Case {
        const char* name;
        int station;
        std::shared_ptr<proto::ProduceStateProto> state;
        bool producing;
        bool burning;
        int fuelTime;
        int fuelConfigTime;
        int produceConfigTime;
    };
    // The rows sit on both sides of the limits. 10 planks in the output stop production while 9 do
    // not, and recipe index 2 is the first past a list whose index 1 still works. A bad index, 2
    // or -1, gives a produce length of 0 but leaves the fuel clock alone, whereas a station with
    // no row ignores the recorded 10 and 30 as well.
    const Case cases[] = {
        {"fuel missing", kCampfire, State(kRecipeMet), false, false, 0, 0, 5},
        {"fuel lit 10 s ago", kCampfire, State(kRecipeMet, {}, 0, 0, 10, 30), true, true, 10, 30, 5},
        {"fuel in its slot, none lit", kCampfire, State({{0, kWood, 3}, {1, kStone, 1}, {2, kWood, 1}}), true,
         true, 0, 0, 5},
        {"materials short", kCampfire, State({{0, kWood, 2}, {1, kStone, 1}}, {}, 0, 0, 10, 30), false, true,
         10, 30, 5},
        {"output full", kCampfire, State(kRecipeMet, {{0, kPlank, 10}}, 0, 0, 10, 30), false, true, 10, 30,
         5},
        {"output with room", kCampfire, State(kRecipeMet, {{0, kPlank, 9}}, 0, 0, 10, 30), true, true, 10, 30,
         5},
        {"recipe past the list", kCampfire, State(kRecipeMet, {}, 2, 0, 10, 30), false, true, 10, 30, 0},
        {"no recipe", kCampfire, State(kRecipeMet, {}, -1, 0, 10, 30), false, true, 10, 30, 0},
        {"second recipe", kCampfire, State({{0, kWood, 1}}, {}, 1, 0, 10, 30), true, true, 10, 30, 8},
        {"a station without fuel", kWorkbench, State({{0, kWood, 1}}), true, false, 0, 0, 4},
        {"no station row", kStatue, State(kRecipeMet, {}, 0, 0, 10, 30), false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProduceState state(kStationUuid, c.station, c.state);
        EXPECT_EQ(state.isProducing(), c.producing);
        EXPECT_EQ(state.isBurning, c.burning);
        EXPECT_EQ(state.fuelTime, c.fuelTime);
        EXPECT_EQ(state.fuelConfigTime, c.fuelConfigTime);
        // Plain length minus elapsed: 30 - 10 = 20 for lit fuel, 0 - 0 = 0 for the rest.
        EXPECT_EQ(state.fuelLeftTime(), c.fuelConfigTime - c.fuelTime);
        EXPECT_EQ(state.produceConfigTime, c.produceConfigTime);
        EXPECT_EQ(state.preProduct != nullptr, c.produceConfigTime > 0);
    }
}

TEST_F(ProduceStateTest, TheRecordsItemsGoToTheirSlotsAndTheFirstProductIsTheProduct) {
    Log::Capture log;
    // Slot 1 is given twice. The record is accepted all the same: an error is logged and the state
    // is built from what remains.
    const ProduceState state(kStationUuid, kCampfire,
                             State({{0, kWood, 3}, {1, kStone, 1}, {1, kStone, 2}},
                                   {{0, kPlank, 4}, {1, kStone, 6}}, 0, 12, 10, 30));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index 1 exist"));
    EXPECT_EQ(state.FindMaterial(1)->count(), 2);  // the later wins
    EXPECT_EQ(state.FindMaterial(2), nullptr);
    EXPECT_EQ(state.product->id(), kPlank);
    EXPECT_EQ(state.FindProduct(1)->id(), kStone);
    EXPECT_TRUE(state.hasProduct());
    EXPECT_TRUE(state.isValidatedRecipe());
    EXPECT_EQ(state.produceTime, 12);
    // Recipe 0 takes 5 seconds and 12 have passed, so 5 - 12 = -7. An overdue product shows as a
    // negative rest and is not held at 0.
    EXPECT_EQ(state.produceLeftTime(), -7);
    // The items share the record: a change of a count shows in it.
    state.FindMaterial(0)->setCount(1);
    EXPECT_EQ(state.proto()->materials(0).item().count(), 1);
}

TEST_F(ProduceStateTest, ClocksThatWouldStartAfterTheServerTimeStartAtZero) {
    for (int now : {0, 100}) {  // unsynchronised, then behind the record
        SCOPED_TRACE(now);
        SetServerTime(now);
        Log::Capture log;
        const ProduceState state(kStationUuid, kCampfire, State(kRecipeMet, {}, 0, 3, 10, 30));
        // A clock that cannot be placed is set to 0 and does not stop production. Without that, a
        // start later than now would give a negative elapsed time.
        EXPECT_TRUE(state.isProducing());
        EXPECT_EQ(state.produceTime, 0);
        EXPECT_EQ(state.fuelTime, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "clock starts after the server time"));
    }
}

// With a start at the lowest 64-bit value, now minus start overflows even int64_t for a now of 0
// or more, so the elapsed time has to be capped, not just narrowed to int.
TEST_F(ProduceStateTest, ClocksFromTheFarPastStopAtTheTopOfTheirRange) {
    auto record = State(kRecipeMet, {}, 0, 0, 10, 30);
    record->set_fueltime(std::numeric_limits<int64_t>::min());
    record->set_producetime(std::numeric_limits<int64_t>::min());
    ProduceState state(kStationUuid, kCampfire, record);
    EXPECT_EQ(state.fuelTime, std::numeric_limits<int>::max());
    EXPECT_EQ(state.produceTime, std::numeric_limits<int>::max());
    // Only the elapsed time is capped. The rest is still a subtraction, which stays inside int: 30
    // - 2147483647 = -2147483617.
    EXPECT_EQ(state.fuelLeftTime(), 30 - std::numeric_limits<int>::max());
    state.OnRefreshTime();  // burnt out long ago: asks, and the fuel clock starts over
    EXPECT_EQ(state.fuelTime, 0);
    EXPECT_FALSE(state.timerRunning());
}

TEST_F(ProduceStateTest, TheClockAsksTheServerOnceWhenTheProductIsDueAndStops) {
    LogIn({});
    // Starts 3 seconds into a 5-second recipe with 59 seconds of fuel left, so no burn-out can
    // interfere.
    AddStation(kStationUuid, kCampfire, State(kRecipeMet, {}, 0, 3, 1, 60));
    const auto state = Station()->state();
    TickSeconds(1);
    EXPECT_EQ(state->produceTime, 4);
    EXPECT_TRUE(state->timerRunning());
    TickSeconds(1);
    // 4 + 1 reaches the length of 5: the elapsed time goes back to 0 and the timer stops, rather
    // than starting the next product by itself.
    EXPECT_FALSE(state->timerRunning());
    EXPECT_EQ(state->produceTime, 0);
    // Three more seconds show that the stopped timer sends no second request.
    TickSeconds(3);
    EXPECT_EQ(Sent(), (Requests{"CS_UpdateProduce(7001)"}));
}

TEST_F(ProduceStateTest, ABurnOutAsksTheServerAndHoldsProductionForThatSecond) {
    LogIn({});
    AddStation(kStationUuid, kCampfire, State(kRecipeMet, {}, 0, 1, 28, 30));
    const auto state = Station()->state();
    TickSeconds(1);
    EXPECT_EQ(state->fuelTime, 29);
    EXPECT_EQ(state->produceTime, 2);
    // The fuel reaches 30 and starts over. Production stays at 2 instead of going to 3, so the
    // second of the burn-out adds nothing to the product.
    TickSeconds(1);
    EXPECT_EQ(state->fuelTime, 0);
    EXPECT_EQ(state->produceTime, 2);
    EXPECT_FALSE(state->timerRunning());
    EXPECT_EQ(Sent(), (Requests{"CS_UpdateProduce(7001)"}));
}

// With 0 of 0 seconds burnt, a bare comparison of elapsed against length would call the fuel burnt
// out on each tick. A length of 0 must therefore not count as due.
TEST_F(ProduceStateTest, UnlitFuelWithNoBurnLengthNeverAsksTheServer) {
    LogIn({});
    // Fuel in its slot but a burn length of 0, and too little wood to produce.
    AddStation(kStationUuid, kCampfire, State({{0, kWood, 1}, {2, kWood, 1}}));
    const auto state = Station()->state();
    EXPECT_TRUE(state->isBurning);
    EXPECT_FALSE(state->isProducing());
    TickSeconds(10);
    EXPECT_TRUE(state->timerRunning());
    EXPECT_EQ(Sent(), Requests{});
}

TEST_F(ProduceStateTest, ANewRecordReplacesTheStateInPlaceAndTellsItsSubscribers) {
    AddStation(kStationUuid, kCampfire, State(kRecipeMet));
    const auto state = Station()->state();
    std::vector<bool> told;
    state->onProduce.Add([&](bool producing) { told.push_back(producing); });
    // Three calls lead to two notices: lit fuel turns production on, and by the last record, which
    // has no materials, it is off again.
    Station()->AddState(State(kRecipeMet, {}, 0, 0, 5, 30));
    Station()->AddState(nullptr);
    Station()->AddState(State({}));
    EXPECT_EQ(Station()->state(), state);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // The station counts its slots in one row: materials 0 and 1, fuel 2, then the first product
    // at 3.
    EXPECT_TRUE(Station()->IsProduct(3));
    EXPECT_FALSE(Station()->IsProduct(2));
}

TEST_F(ProduceStateTest, TearingDownTheSceneEndsEveryStationsClock) {
    for (SceneType type : {SceneType::HomeSelf, SceneType::HomeFriend}) {
        SCOPED_TRACE(static_cast<int>(type));
        SceneManager::Instance().setScene(nullptr);
        AddStation(kStationUuid, kCampfire, State(kRecipeMet, {}, 0, 0, 5, 30), type);
        // Both are taken before the scene goes, because afterwards the record no longer leads to
        // its state. Holding the old state is what lets the test ask whether its timer stopped.
        const auto record = Station();
        const auto state = record->state();
        ASSERT_TRUE(state->timerRunning());
        SceneManager::Instance().DestroyCurrentScene();
        EXPECT_FALSE(state->timerRunning());
        EXPECT_FALSE(state->hasProto());
        EXPECT_EQ(record->state(), nullptr);
        EXPECT_EQ(record->proto(), nullptr);
    }
}

// In a friend's home the hud exists from the start and stays hidden until production runs; in the
// player's own home there is none.
TEST_F(ProduceStateTest, InAFriendsHomeTheHudShowsExactlyWhileTheStationProduces) {
    const auto home = AddStation(kStationUuid, kCampfire, State(kRecipeMet), SceneType::HomeFriend);
    ASSERT_NE(home->hud(), nullptr);
    EXPECT_EQ(home->hud()->uuid, kStationUuid);
    EXPECT_FALSE(home->hud()->selfVisible());
    Station()->AddState(State(kRecipeMet, {}, 0, 0, 5, 30));
    EXPECT_TRUE(home->hud()->selfVisible());
    // Kept from before the destroy, as home->hud() is null afterwards and could not show that the
    // hud itself was destroyed.
    const auto hud = home->hud();
    home->Destroy();
    EXPECT_TRUE(hud->destroyed());
    EXPECT_EQ(home->hud(), nullptr);

    SceneManager::Instance().setScene(nullptr);
    const auto own = AddStation(kStationUuid, kCampfire, State(kRecipeMet), SceneType::HomeSelf);
    EXPECT_EQ(own->hud(), nullptr);
}

}  // namespace
