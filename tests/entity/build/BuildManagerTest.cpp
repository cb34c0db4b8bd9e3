/*
 * Checks the state machine of build mode: which event leads from which state to which, what taps
 * may pick in each state, and how a new piece gets its place or is refused. A test enters a home
 * with chosen pockets, sets a state directly or raises the event behind a button, then reads the
 * state, the operate targets, the hud and the camera. Prepare is the resting state, where the
 * targets are empty and the hud is hidden. The last two tests cover entering and leaving build
 * mode as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "support/entity/BuildModeTest.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIBuild.h"

namespace {

using namespace build_test;
using game_test::kChest;
using game_test::kWood;

// Each state as the player reaches it from "prepare": the build bar picks the table, a tap on a floor in
// the Buildings tab, a tap on the table in the Furniture tab, and its move button.
class BuildManagerTest : public BuildModeTest {
protected:
    // Expects build mode to be in prepare. Prepare itself matches no branch, so nothing is done
    // for it. The tab event must come before the tap, since the open tab decides what a tap can
    // pick, and Change is reached through Modify, where BUILD_MOVE applies.
    void Reach(const std::string& state) {
        if (state == BuildState::Build) {
            build().fsm()->SetState(BuildState::Build, kTable);
        } else if (state == BuildState::Upgrade) {
            Raise(EventConst::BUILD_BUILDING_STATE);
            TapAt(Ground(kFloorTile));
        } else if (state == BuildState::Modify || state == BuildState::Change) {
            Raise(EventConst::BUILD_FURNITURE_STATE);
            TapAt(TableTop(kTableTile));
            if (state == BuildState::Change) Raise(EventConst::BUILD_MOVE);
        }
    }
    // Both parts count: a target with its structure gone but its id left over is not empty.
    static bool Empty(const OperateTarget& target) { return !target.structure && target.id == 0; }
    // What the hud follows, whether or not its layout has loaded yet.
    static const engine::Transform* HudTarget() {
        // Null here means that there is no hud at all, or that it follows nothing.
        const UIBuildHud* hud = build().hud();
        if (!hud) return nullptr;
        return hud->hud() ? hud->hud()->target.get() : hud->target();
    }
};

TEST_F(BuildManagerTest, TheBuildEventsMoveBetweenTheStatesAsTheTableSays) {
    const std::vector<std::string> starts{BuildState::Prepare, BuildState::Build, BuildState::Upgrade,
                                          BuildState::Modify, BuildState::Change};
    const char* P = BuildState::Prepare;
    const char* B = BuildState::Build;
    const char* U = BuildState::Upgrade;
    const char* M = BuildState::Modify;
    const char* C = BuildState::Change;
    // The entries of after line up with starts by index, so both lists must keep the same order.
    // The BUILD_MOVE row {P, B, U, C, C}, for example, says that Modify goes to Change and the
    // other four states stay as they are.
    struct Row {
        const char* event;
        std::vector<const char*> after;  // one per start
    };
    // Upgrading needs stone the player lacks and the table has nowhere to go back to but the pockets.
    const std::vector<Row> rows{
        {EventConst::BUILD_BUILDING_STATE, {P, P, P, P, P}},
        {EventConst::BUILD_FURNITURE_STATE, {P, P, P, P, P}},
        {EventConst::BUILD_CONFIRM, {P, P, U, M, P}},
        {EventConst::BUILD_CANCEL, {P, P, P, P, P}},
        {EventConst::BUILD_ROTATE, {P, B, U, M, C}},
        {EventConst::BUILD_MOVE, {P, B, U, C, C}},
        {EventConst::BUILD_PUTAWAY, {P, B, U, P, C}},
        {EventConst::BUILD_UPGRADE, {P, B, P, M, C}},
        {EventConst::BUILD_DESTROY, {P, B, P, M, C}},
    };
    for (const Row& row : rows) {
        for (size_t i = 0; i < starts.size(); ++i) {
            SCOPED_TRACE(std::string(row.event) + " in " + starts[i]);
            // Entered anew for each of the 45 pairs, so that no pair sees what another spent or
            // moved. The one chest item pays for one table, which is why a confirm in Build ends
            // in prepare; with material for another piece the state would stay Build.
            EnterHome({{0, kWood, 10}, {1, kChest, 1}});
            // A fatal failure inside a helper returns from that helper alone; this wrapper makes
            // it end the test as well.
            ASSERT_NO_FATAL_FAILURE(Reach(starts[i]));
            ASSERT_EQ(State(), starts[i]);
            // Set up after Reach, so that passing through prepare on the way to the start state is
            // not counted.
            game_test::EventRecorder prepared(EventConst::BUILD_PREPARE_STATE);
            Raise(row.event);
            EXPECT_EQ(State(), row.after[i]);
            if (State() != BuildState::Prepare) continue;
            // How often prepare is announced is checked just for pairs that come from another
            // state.
            if (starts[i] != BuildState::Prepare) {
                // Spent materials and a piece put back make the build bar rebuild its open list, which
                // returns build mode to prepare once more.
                const bool barRefresh = (std::string_view(row.event) == EventConst::BUILD_CONFIRM &&
                                         starts[i] == BuildState::Build) ||
                                        (std::string_view(row.event) == EventConst::BUILD_PUTAWAY &&
                                         starts[i] == BuildState::Modify);
                EXPECT_EQ(prepared.count(), barRefresh ? 2u : 1u);
            }
            // A target left behind would let a later event act on a piece that is no longer
            // chosen. The hud object itself stays and is merely hidden.
            EXPECT_TRUE(Empty(build().buildTarget()) && Empty(build().upgradeTarget()) &&
                        Empty(build().modifyTarget()) && Empty(build().changeTarget()));
            ASSERT_NE(build().hud(), nullptr);
            EXPECT_FALSE(build().hud()->selfVisible());
        }
    }
}

TEST_F(BuildManagerTest, TheTabsChooseWhatTapsCanPick) {
    EnterHome({{0, kChest, 1}});
    struct Case {
        const char* event;
        bool building;
        int layers;
    };
    for (const Case& c : {Case{EventConst::BUILD_BUILDING_STATE, true, BuildManager::kBuildingLayers},
                          Case{EventConst::BUILD_FURNITURE_STATE, false, BuildManager::kFurnitureLayers}}) {
        SCOPED_TRACE(c.event);
        Raise(c.event);
        EXPECT_EQ(build().isBuilding(), c.building);
        EXPECT_EQ(engine::Gestures::pickableLayers(), c.layers);
    }
    // A piece in hand narrows picking to the grid, whichever tab is open. The cancel below brings
    // back the furniture layers because that tab was raised last.
    build().fsm()->SetState(BuildState::Build, kTable);
    EXPECT_EQ(engine::Gestures::pickableLayers(), BuildManager::kGridLayers) << "a new piece in hand";
    Raise(EventConst::BUILD_CANCEL);
    EXPECT_EQ(engine::Gestures::pickableLayers(), BuildManager::kFurnitureLayers);
}

TEST_F(BuildManagerTest, ANewPieceIsSearchedNearTheScreenCentreOrRefusedWithItsTip) {
    // Each pocket entry ends in the item id and its count. For refused cases tile, direction and
    // hud are placeholders, as the loop moves on before reading them.
    struct Case {
        const char* why;
        int id;
        std::vector<std::tuple<int, int, int>> pockets;
        bool twoBoxesPlaced;
        const char* state;
        Int2 tile;
        int direction;
        UIBuildHud::BuildType hud;
        const char* tip;  // null: none
    };
    using Hud = UIBuildHud::BuildType;
    const std::vector<Case> cases{
        {"a table stands where the camera looks, over the player",
         kTable,
         {{0, kChest, 1}},
         false,
         BuildState::Build,
         kBornTile,
         0,
         Hud::BuildWithRotate,
         nullptr},
        {"a wall goes to the nearest floor, on its first free side",
         kWall,
         {{0, kWood, 1}},
         false,
         BuildState::Build,
         kFloorTile,
         0,
         Hud::Build,
         nullptr},
        {"a box when two are placed",
         kBox,
         {{0, kWood, 5}},
         true,
         BuildState::Prepare,
         {},
         0,
         Hud::Build,
         "At most 2"},
        {"a wall without wood", kWall, {}, false, BuildState::Prepare, {}, 0, Hud::Build, "Need Wood"},
        {"an id without a row", 999, {{0, kWood, 5}}, false, BuildState::Prepare, {}, 0, Hud::Build, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::shared_ptr<proto::FurnitureProto>> boxes;
        if (c.twoBoxesPlaced)
            boxes = {scene_test::FurnitureRecord(611, kBox, {8, 8}),
                     scene_test::FurnitureRecord(612, kBox, {9, 8})};
        EnterHome(c.pockets, boxes);
        // Taken after the placed boxes are in, so the comparison below sees nothing but the
        // ghost's effect.
        const size_t entities = home().entitys().size();
        engine::Log::Capture log;
        build().fsm()->SetState(BuildState::Build, c.id);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(TipCount(log), c.tip ? 1u : 0u);
        // The last tip says nothing about a silent refusal, such as the id without a row, so its
        // text is read just where one is due.
        if (c.tip) {
            EXPECT_EQ(game_test::LastFloatTip(), c.tip);
        }
        if (State() != BuildState::Build) continue;
        const OperateTarget& ghost = build().buildTarget();
        ASSERT_NE(ghost.structure, nullptr);
        // The uuid stays 0 while the piece is a ghost; the real one comes with the server's reply
        // to a confirmed build.
        EXPECT_EQ(ghost.structure->uuid(), 0);
        EXPECT_EQ(ghost.id, c.id);
        EXPECT_EQ(ghost.position, c.tile);
        EXPECT_EQ(ghost.direction, c.direction);
        EXPECT_EQ(TileOf(ghost.structure.get()), c.tile);
        EXPECT_EQ(home().entitys().size(), entities) << "a ghost is no scene entity";
        ASSERT_NE(build().hud(), nullptr);
        EXPECT_EQ(build().hud()->buildType(), c.hud);
        EXPECT_TRUE(build().hud()->selfVisible());
        EXPECT_EQ(HudTarget(), Root(ghost.structure.get())) << "the hud floats over the ghost";
        const CameraBuild* rig = CameraManager::Instance().build();
        EXPECT_EQ(rig->m_Location, Root(ghost.structure.get())->position()) << "the camera aims at the ghost";
    }
}

TEST_F(BuildManagerTest, PickingTheItemInHandKeepsItsGhostAndAnotherReplacesIt) {
    EnterHome({{0, kWood, 5}, {1, kChest, 1}});
    build().fsm()->SetState(BuildState::Build, kTable);
    const auto table = build().buildTarget().structure;
    ASSERT_NE(table, nullptr);
    // The local pointer to the table keeps the structure alive, so its view in the scene is
    // watched instead to see whether the ghost really went.
    engine::Ref<engine::GameObject> tableView = Root(table.get())->gameObject().ref();
    build().fsm()->SetState(BuildState::Build, kTable);
    EXPECT_EQ(build().buildTarget().structure, table);

    build().fsm()->SetState(BuildState::Build, kWall);
    ASSERT_NE(build().buildTarget().structure, nullptr);
    EXPECT_NE(build().buildTarget().structure, table);
    EXPECT_EQ(build().buildTarget().id, kWall);
    // The view is looked at after a step rather than straight after the switch.
    Step();
    EXPECT_FALSE(tableView.get()) << "the old ghost goes";
}

TEST_F(BuildManagerTest, NothingUnderTheScreenCentreReturnsToPrepareWithoutATip) {
    // The chest is there so that missing material cannot be what stops the table.
    EnterHome({{0, kChest, 1}});
    CameraManager::Instance().camera()->transform().setLocalEulerAngles({-60.0f, 0.0f, 0.0f});  // the sky
    engine::Log::Capture log;
    build().fsm()->SetState(BuildState::Build, kTable);
    EXPECT_EQ(State(), BuildState::Prepare);
    EXPECT_EQ(TipCount(log), 0u);
    EXPECT_EQ(build().buildTarget().structure, nullptr);
}

TEST_F(BuildManagerTest, AnInventoryItemOpensTheBuildBarWhichStartsBuildingIt) {
    EnterHome({{0, kChest, 1}});
    // EnterHome leaves build mode on, so it is switched off first; otherwise the event below would
    // not have to open the bar.
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT);
    EXPECT_EQ(State(), BuildState::Disable);
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD, Args{1, kTable});
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIBuild>());
    // The bar shows at once, but building starts some steps later, hence the wait.
    EXPECT_TRUE(StepUntil([] { return State() == BuildState::Build; }));
    EXPECT_EQ(build().buildTarget().id, kTable);
}

TEST_F(BuildManagerTest, LeavingAndReenteringBuildModeKeepsOneListenerOfEach) {
    const std::vector<const char*> events{
        EventConst::BUILD_BUILDING_STATE, EventConst::BUILD_FURNITURE_STATE, EventConst::BUILD_CONFIRM,
        EventConst::BUILD_CANCEL,         EventConst::BUILD_ROTATE,          EventConst::BUILD_MOVE,
        EventConst::BUILD_PUTAWAY,        EventConst::BUILD_UPGRADE,         EventConst::BUILD_DESTROY};
    // Counts handlers per event and for the simple tap. A subscription without its matching
    // removal would show as 2 in the second round, or as 1 after leaving.
    const auto listeners = [&events](size_t expected) {
        for (const char* event : events) EXPECT_EQ(BroadcastEvent::HandlerCount(event), expected) << event;
        EXPECT_EQ(engine::Gestures::listenerCount(engine::Gesture::Type::SimpleTap), expected);
    };
    EnterHome({});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        listeners(1);
        EXPECT_NE(build().hud(), nullptr);
        EXPECT_TRUE(UIManager::Instance().isUIShow<UIBuild>());
        // Entering twice must not subscribe twice.
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD);  // pressed again while on
        listeners(1);
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT);
        listeners(0);
        EXPECT_EQ(build().hud(), nullptr);
        EXPECT_FALSE(UIManager::Instance().isUIShow<UIBuild>());
        // Turns build mode on again for the next round, whose opening checks expect one listener
        // of each.
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD);
    }
}

}  // namespace
