/*
 * Checks what a tap does in build mode, with the pointer pressed over points of the world or the
 * screen. In prepare, upgrade and modify the open tab decides whether a tap chooses a piece or
 * falls through to the grid; with a new piece in hand it moves the ghost instead. Tests start from
 * a fresh home, or enter one per case, reach a state, tap, and compare the state, the target and
 * the place of the structure. Refused taps leave the earlier place as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "support/entity/BuildModeTest.h"

namespace {

using namespace build_test;
using game_test::kChest;
using game_test::kWood;

// Taps injected as pointer presses over world points, picked through the gesture layer.
class BuildTapsTest : public BuildModeTest {};

TEST_F(BuildTapsTest, TapsPickWhatTheOpenTabAllowsAndTheGroundLeavesThePiece) {
    struct Case {
        const char* why;
        const char* tab;
        const char* firstState;  // reached by tapping what the state names first: the floor or the table
        glm::vec3 tap;
        const char* state;
        int64_t target;  // uuid of the upgrade or modify target after the tap
    };
    // The table below stores these same pointers, and the == tests in the loop compare addresses,
    // not text. New cases should use these names as well.
    const char* P = BuildState::Prepare;
    const char* U = BuildState::Upgrade;
    const char* M = BuildState::Modify;
    const char* Buildings = EventConst::BUILD_BUILDING_STATE;
    const char* Furniture = EventConst::BUILD_FURNITURE_STATE;
    const std::vector<Case> cases{
        {"a floor in the Buildings tab", Buildings, P, Ground(kFloorTile), U, kFloorUuid},
        {"the table in the Buildings tab hits the grid under it", Buildings, P, TableTop(kTableTile), P, 0},
        {"the table in the Furniture tab", Furniture, P, TableTop(kTableTile), M, kTableUuid},
        {"a floor in the Furniture tab hits the grid under it", Furniture, P, Ground(kFloorTile), P, 0},
        {"another floor switches the target", Buildings, U, Ground(kFarFloorTile), U, kFarFloorUuid},
        {"bare ground while upgrading", Buildings, U, Ground({4, 6}), P, 0},
        {"bare ground while modifying", Furniture, M, Ground({4, 6}), P, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EnterHome({});
        Raise(c.tab);
        // Prepare needs no tap, as raising the tab leaves the state there.
        if (c.firstState == U) TapAt(Ground(kFloorTile));
        if (c.firstState == M) TapAt(TableTop(kTableTile));
        ASSERT_EQ(State(), c.firstState);
        TapAt(c.tap);
        EXPECT_EQ(State(), c.state);
        const OperateTarget& target = c.state == U ? build().upgradeTarget() : build().modifyTarget();
        // An empty target gives uuid 0, which is what the cases ending in prepare expect.
        EXPECT_EQ(target.uuid(), c.target);
        if (c.target == 0) continue;
        EXPECT_EQ(target.position, c.target == kFarFloorUuid ? kFarFloorTile
                                   : c.target == kFloorUuid  ? kFloorTile
                                                             : kTableTile);
        EXPECT_EQ(CameraManager::Instance().build()->m_Location, Root(target.structure.get())->position());
    }
}

TEST_F(BuildTapsTest, TapsOnNothingOrOverTheInterfaceChangeNothing) {
    EnterHome({});
    Raise(EventConst::BUILD_BUILDING_STATE);
    TapAt(Ground(kFloorTile));
    ASSERT_EQ(State(), BuildState::Upgrade);
    engine::Log::Capture log;
    engine::Transform& lens = CameraManager::Instance().camera()->transform();
    // Kept so that the view can be put back: the second half turns a world point into a screen
    // point and needs the camera over the home again.
    const glm::vec3 down = lens.localEulerAngles();
    lens.setLocalEulerAngles({-60.0f, 0.0f, 0.0f});  // at the sky: no collider under the pointer
    Click({400, 300});
    EXPECT_EQ(State(), BuildState::Upgrade);
    EXPECT_EQ(build().upgradeTarget().uuid(), kFloorUuid);
    lens.setLocalEulerAngles(down);

    // A panel over the bare ground: the tap is the interface's.
    const glm::vec3 ground = CameraManager::Instance().camera()->WorldToScreenPoint(Ground({4, 6}));
    // The panel covers the tile that the bare ground case above uses to leave Upgrade, so staying
    // in Upgrade shows that the panel took the tap.
    Box("panel", {ground.x, ground.y}, {80, 80});
    Click({ground.x, ground.y});
    EXPECT_EQ(State(), BuildState::Upgrade);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BuildTapsTest, TheGhostFollowsTapsOnTheGridWhereItFits) {
    EnterHome({{0, kChest, 1}});
    build().fsm()->SetState(BuildState::Build, kTable);
    const auto ghost = build().buildTarget().structure;
    ASSERT_NE(ghost, nullptr);
    TapAt(Ground({4, 6}));
    EXPECT_EQ(build().buildTarget().position, Int2(4, 6));
    EXPECT_EQ(TileOf(ghost.get()), Int2(4, 6));
    // The camera's aim is compared after the move has settled, not straight after the tap.
    Settle();
    EXPECT_EQ(CameraManager::Instance().build()->m_Location, Root(ghost.get())->position());

    engine::Log::Capture log;
    TapAt(Ground(kTableTile));  // the grid under the placed table
    EXPECT_EQ(TipCount(log), 1u);
    EXPECT_EQ(game_test::LastFloatTip(), "Something is there");
    EXPECT_EQ(TileOf(ghost.get()), Int2(4, 6));
    // The refused tap does not touch the target's result, which still belongs to the tile at (4,
    // 6), so the ghost could be confirmed there.
    EXPECT_EQ(build().buildTarget().result, BuildResult::Success);

    // A floor tapped while a piece is in hand is not picked: the grid under it is.
    TapAt(Ground(kFloorTile));
    EXPECT_EQ(TileOf(ghost.get()), kFloorTile);
}

TEST_F(BuildTapsTest, AWallTakesTheSideOfTheTileNearestTheTap) {
    EnterHome({{0, kWood, 3}});
    build().fsm()->SetState(BuildState::Build, kWall);
    const auto ghost = build().buildTarget().structure;
    ASSERT_EQ(build().buildTarget().direction, 0);
    // The ghost starts at direction 0, so the first case must turn it, and no two cases in a row
    // expect the same direction.
    struct Case {
        const char* why;
        glm::vec3 offset;  // from the floor's centre
        int direction;
    };
    // In an order where the ghost's own wall never stands between the camera and the tapped point.
    for (const Case& c :
         {Case{"near the +x side", {0.8f, 0.1f, 0.0f}, 3}, Case{"near the -x side", {-0.8f, 0.1f, 0.0f}, 1},
          Case{"near the +z side", {0.0f, 0.1f, 0.8f}, 2}}) {
        SCOPED_TRACE(c.why);
        // An offset of 0.8 on one axis and 0 on the other makes one side clearly the nearest; the
        // 0.1 raises the point a little above the floor.
        TapAt(Ground(kFloorTile) + c.offset);
        EXPECT_EQ(build().buildTarget().direction, c.direction);
        EXPECT_EQ(FacingOf(ghost.get()), c.direction);
    }
    engine::Log::Capture log;
    TapAt(Ground({4, 6}));  // no floor there, nor on the neighbour across the nearest side
    EXPECT_EQ(game_test::LastFloatTip(), "Needs a floor of level 1");
    // The wall stays on its last good tile after the refusal.
    EXPECT_EQ(build().buildTarget().position, kFloorTile);
}

TEST_F(BuildTapsTest, TurningAWallOntoATakenSideIsRefusedUntilItTurnsOn) {
    // Takes the request without answering, as this test looks just at what is sent.
    server.On<proto::Message::CS_Build>([](const auto&, testing_support::FakeGameServer::Reply&) {});
    EnterHome({{0, kWood, 3}});
    // Occupies side 1 of the floor, so the ghost finds side 0 free and meets the taken side on its
    // first turn.
    home().data()->AddBuilding(scene_test::BuildingRecord(503, kWall, kFloorTile, 1), true);
    build().fsm()->SetState(BuildState::Build, kWall);
    ASSERT_EQ(build().buildTarget().direction, 0);

    engine::Log::Capture log;
    Raise(EventConst::BUILD_ROTATE);
    // The turn is carried out even though the side is taken; the failure is kept in the result and
    // blocks the confirm.
    EXPECT_EQ(build().buildTarget().direction, 1);
    EXPECT_EQ(build().buildTarget().result, BuildResult::FailFloor);
    EXPECT_EQ(TipCount(log), 1u);
    Raise(EventConst::BUILD_CONFIRM);
    // The same capture is still open: one tip from the turn and one from the refused confirm.
    EXPECT_EQ(TipCount(log), 2u);
    EXPECT_EQ(game_test::LastFloatTip(), "Needs a floor of level 1");
    EXPECT_EQ(State(), BuildState::Build);
    EXPECT_EQ(InventoryManager::Instance().GetCount(kWood), 3) << "nothing built";

    // The second turn goes on from 1 to 2, a free side, which clears the failure; the request sent
    // below carries that 2.
    Raise(EventConst::BUILD_ROTATE);
    EXPECT_EQ(build().buildTarget().result, BuildResult::Success);
    Raise(EventConst::BUILD_CONFIRM);
    ASSERT_TRUE(StepUntil([this] { return !server.Requests<proto::Message::CS_Build>().empty(); }));
    const auto sent = server.Requests<proto::Message::CS_Build>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].direction(), 2);
}

}  // namespace
