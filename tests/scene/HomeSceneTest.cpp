/*
 * Exercises the player's home scene from generation to teardown: its tile grid, its default and
 * build states, the pieces waiting for a server reply, lookup of tapped structures, and the play
 * screen. Tests usually call MakeHome, which builds and generates the scene without a state, then
 * drive it by broadcast events, direct calls or delivered replies. Build mode, the windows, the
 * account and the pool are singletons shared with the scene, so many checks look there for its
 * effects. A scene is either kept in the fixture, which destroys it in TearDown, or moved into the
 * scene manager, and then the test has to destroy it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "entity/EntityView.h"
#include "entity/build/BuildManager.h"
#include "entity/build/BuildState.h"
#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "entity/build/StructureUtil.h"
#include "framework/EventConst.h"
#include "framework/Layers.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "game/Account.h"
#include "scene/FieldScene.h"
#include "scene/FriendScene.h"
#include "scene/FriendSceneVO.h"
#include "scene/HomeScene.h"
#include "scene/SceneManager.h"
#include "scene/SceneState.h"
#include "support/TempFolder.h"
#include "support/assets/PackedContent.h"
#include "support/game/GameNetTestSupport.h"
#include "support/scene/SceneTables.h"
#include "ui/framework/UITutorialImage.h"
#include "ui/gameplay/UIScene.h"

namespace {

using namespace game_test;
using namespace scene_test;
using proto::Message;

// The home field (10 by 10, legal from (1, 1) to (8, 8)) with a floor at (3, 3) and a table at (5, 5), the
// grid tile's, the floor's and the table's models packed into the built-in assets, and a logged-in player.
class HomeSceneTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        LoadSceneTables();
        AssetManager::Reset();
        PoolManager::Reset();
        // The streaming path and the packer are given the same folder, so the asset manager finds
        // the bundles written by PackInto.
        engine::Application::SetStreamingAssetsPath(builtin.path());
        content.Add("model/tile.prefab", R"({"name":"Tile","layer":8})")
            .Add("model/scene_test/table.prefab", R"({"name":"Table"})")
            .Add("model/scene_test/floor_wood.prefab", R"({"name":"Planks"})");
        const auto packed = content.PackInto(builtin.path());
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
        Account::Instance().OnLogin(LoginReply());
    }
    void TearDown() override {
        // The scene goes first, while the pool still exists to take its tiles back. The pointer is
        // null when a test has reset it or moved the scene into the manager, and then there is
        // nothing to do here.
        if (home) home->Destroy();
        home.reset();
        PoolManager::Reset();
        AssetManager::Reset();
        GameNetTest::TearDown();
    }

    // The scene starts with one building and one furniture, which is why a furniture table of size
    // 1 means that nothing was added. The returned reference stays good as long as the object
    // lives, even after the owning pointer is moved elsewhere.
    HomeScene& MakeHome() {
        SceneProto proto;
        proto.id = kHomeField;
        proto.buildings.push_back(BuildingRecord(501, kWoodFloor, {3, 3}));
        proto.furnitures.push_back(FurnitureRecord(601, kTable, {5, 5}));
        home = BaseScene::Create<HomeScene>(std::make_shared<SceneVO>(proto));
        home->Generate();
        return *home;
    }
    // The view's own object, which carries the structure's position and rotation in the scene. It
    // is null when the entity has no EntityView.
    static engine::GameObject* Root(const IEntity& entity) {
        auto* view = dynamic_cast<EntityView*>(entity.view());
        return view ? view->gameObject() : nullptr;
    }
    // The loaded model instance rather than the view's root. Tests hang colliding parts under it,
    // as a real model would have them.
    static engine::GameObject* Model(const IEntity& entity) {
        auto* view = dynamic_cast<EntityView*>(entity.view());
        return view ? view->instance() : nullptr;
    }
    // A new piece in hand, as build mode makes it: uuid 0.
    static std::shared_ptr<Structure> Ghost(int id) {
        // The configured type decides the class: building types become a Building with a building
        // record, and everything else, including an id with no row, takes the furniture path. The
        // uuid is never set, so it keeps the protobuf default of 0.
        const auto row = StructureConfig::Instance().GetItem(id);
        if (row && StructureUtil::IsBuilding(row->type)) {
            auto record = std::make_shared<proto::BuildingProto>();
            record->set_id(id);
            auto building = Entity::Create<Building>();
            building->Init(std::make_shared<BuildingVO>(record));
            return building;
        }
        auto record = std::make_shared<proto::FurnitureProto>();
        record->set_id(id);
        return StructureUtil::CreateEntity(StructureUtil::Create(record));
    }
    static int ShownGrids(const MapGrid& grid) {
        int shown = 0;
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.length(); ++y)
                if (const Grid* g = grid.GetGrid(x, y); g && g->instance() && g->instance()->activeSelf())
                    ++shown;
        return shown;
    }
    static const std::string& BuildStateName() {
        return BuildManager::Instance().fsm()->CurrentState()->Name();
    }
    static bool PlayScreenOpen() {
        const auto window = UIManager::Instance().GetWindow<UIScene>();
        // All three conditions are needed, because a window object may still be known to the
        // manager after it was hidden or destroyed.
        return window && UIManager::Instance().isUIShow<UIScene>() && !window->destroyed();
    }

    std::unique_ptr<HomeScene> home;
    assettest::PackedContent content;
    testing_support::TempFolder builtin;
};

TEST_F(HomeSceneTest, TheGridHasAHiddenPooledTileOnEveryLegalTile) {
    MapGrid* grid = MakeHome().mapGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->instance(), nullptr);
    EXPECT_EQ(grid->instance()->name(), "Grid");
    int tiles = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            const Grid* tile = grid->GetGrid(x, y);
            // The legal area runs from 1 to 8 on both axes with the ends included, so 8 times 8
            // gives the 64 tiles counted below, and the outer ring of the 10 by 10 field stays
            // empty.
            const bool legal = x >= 1 && x <= 8 && y >= 1 && y <= 8;
            ASSERT_EQ(tile != nullptr, legal) << x << "," << y;
            if (!tile) continue;
            ++tiles;
            ASSERT_NE(tile->instance(), nullptr);
            EXPECT_FALSE(tile->instance()->activeSelf());
            EXPECT_EQ(tile->instance()->transform().parent(), &grid->instance()->transform());
        }
    EXPECT_EQ(tiles, 64);
    const engine::GameObject* corner = grid->GetGrid(2, 7)->instance();
    EXPECT_EQ(corner->name(), "grid [2,7]");
    EXPECT_EQ(corner->layer(), Layers::Grid);
    // A tile is 2 units wide and its object sits at the centre, so the position is 2n + 1 on each
    // axis: tile (2, 7) lands on x = 5 and z = 15.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(corner->transform().position(), glm::vec3(5, 0, 15), 1e-5f)));
    EXPECT_EQ(ShownGrids(*grid), 0);
}

TEST_F(HomeSceneTest, TheBuildStateShowsTheGridAndStartsBuildModeWhichTheDefaultStateTurnsOff) {
    HomeScene& scene = MakeHome();
    EXPECT_EQ(scene.fsm()->CurrentState(), nullptr) << "no state until the scene manager sets one";
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT, Args{});
    EXPECT_EQ(scene.fsm()->CurrentState()->Name(), SceneState::Default);
    EXPECT_TRUE(PlayScreenOpen());
    // The first argument the window was opened with is the scene type.
    EXPECT_EQ(UIManager::Instance().GetWindow<UIScene>()->data()[0].GetInt(),
              static_cast<int>(SceneType::HomeSelf));

    struct Case {
        const char* why;
        Args args;
        int prepareData;
    };
    // The build state passes its first argument on to the prepare state, with 0 when there is
    // none. The structure id in the third case therefore does not change the expected value.
    const std::vector<Case> cases{
        {"the build button", Args{}, 0},
        {"a tab index", Args{1}, 1},
        {"an inventory item: tab and structure id", Args{1, kTable}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD, c.args);
        EXPECT_EQ(scene.fsm()->CurrentState()->Name(), SceneState::Build);
        EXPECT_EQ(ShownGrids(*scene.mapGrid()), 64);
        // The build state and the play screen exclude each other: entering one closes the other,
        // and going back to the default state opens it again.
        EXPECT_FALSE(PlayScreenOpen());
        EXPECT_EQ(BuildStateName(), BuildState::Prepare);
        EXPECT_EQ(BuildManager::Instance().fsm()->CurrentState()->Data().GetInt(), c.prepareData);

        // Entering again re-runs the entry only: a tile hidden meanwhile shows again.
        scene.mapGrid()->GetGrid(4, 4)->Hide();
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD, c.args);
        EXPECT_EQ(ShownGrids(*scene.mapGrid()), 64);

        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT, Args{});
        EXPECT_EQ(ShownGrids(*scene.mapGrid()), 0);
        EXPECT_EQ(BuildStateName(), BuildState::Disable);
        EXPECT_TRUE(PlayScreenOpen());
    }
}

TEST_F(HomeSceneTest, DestroyingInTheBuildStateRunsOnlyItsExitAndReturnsEveryTileToThePool) {
    HomeScene& scene = MakeHome();
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT, Args{});
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD, Args{});
    ASSERT_FALSE(PlayScreenOpen());
    // Refs to the grid's parent, one tile and the waiting piece let the test ask after the
    // teardown which objects still exist, where plain pointers would dangle.
    engine::Ref<engine::GameObject> parent = scene.mapGrid()->instance()->ref();
    engine::Ref<engine::GameObject> tile = scene.mapGrid()->GetGrid(1, 1)->instance()->ref();
    auto ghost = Ghost(kTable);
    scene.BuildedCache(ghost, {6, 6}, 0);
    engine::Ref<engine::GameObject> ghostView = Root(*ghost)->ref();

    home->Destroy();
    EXPECT_EQ(BuildStateName(), BuildState::Disable);
    // Leaving the build state through the default one would have reopened the screen, so a closed
    // screen shows that the machine was stopped without another entry.
    EXPECT_FALSE(PlayScreenOpen()) << "the default state's entry never ran";
    EXPECT_EQ(scene.fsm(), nullptr);
    EXPECT_EQ(scene.mapGrid(), nullptr);
    EXPECT_TRUE(scene.buildedCache().empty());
    // Destroyed objects are gone after the next frame, so the refs are looked at after one step.
    Frames(1);
    EXPECT_FALSE(parent.get());
    ASSERT_TRUE(tile.get()) << "a tile goes back to the pool";
    EXPECT_EQ(tile->transform().parent(), &PoolManager::poolContainer().transform());
    EXPECT_FALSE(tile->activeSelf());
    EXPECT_FALSE(ghostView.get()) << "a piece still waiting goes with the scene";
    // Released here so that TearDown does not call Destroy a second time on the same scene.
    home.reset();
}

TEST_F(HomeSceneTest, DestroyingInTheDefaultStateLeavesBuildModeAlone) {
    MakeHome();
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT, Args{});
    // Build mode is switched on behind the scene's back. The default state did not start it, so
    // its exit must close the play screen and leave this state as it is.
    BuildManager::Instance().fsm()->SetState(BuildState::Prepare);  // as if another screen used it
    home->Destroy();
    EXPECT_EQ(BuildStateName(), BuildState::Prepare);
    EXPECT_FALSE(PlayScreenOpen());
    home.reset();
}

TEST_F(HomeSceneTest, CachedPiecesTakeTheirTilesAndTheMatchingReplyMakesOneAnEntity) {
    HomeScene& scene = MakeHome();
    const size_t entities = scene.entitys().size();
    auto first = Ghost(kTable);
    auto second = Ghost(kTable);
    auto wall = Ghost(kWoodWall);
    scene.BuildedCache(first, {4, 4}, 0);
    scene.BuildedCache(second, {6, 6}, 0);
    // A wall occupies an edge of its tile, chosen by the direction, so it can share (3, 3) with
    // the floor that is already there.
    scene.BuildedCache(wall, {3, 3}, 2);
    // A null piece is ignored: the cache holds three afterwards, not four.
    scene.BuildedCache(nullptr, {7, 7}, 0);
    ASSERT_EQ(scene.buildedCache().size(), 3u);
    EXPECT_EQ(scene.entitys().size(), entities) << "cached pieces get no update";
    EXPECT_TRUE(scene.data()->GetTile(4, 4)->hasFurniture());
    EXPECT_TRUE(scene.data()->GetTile(6, 6)->hasFurniture());
    EXPECT_FALSE(scene.data()->GetTile(3, 3)->IsEmptyEdge(2));
    // The one record is table 601 from MakeHome. Waiting pieces all have uuid 0 and would collide
    // as keys, so they mark their tiles without entering the table.
    EXPECT_EQ(scene.data()->furnitures().size(), 1u) << "uuid 0 enters no table";

    // Replies that match nothing: another id, tile or direction.
    scene.SyncBuildedCache(700, scene_test::kChest, {6, 6}, 0);
    scene.SyncBuildedCache(700, kTable, {6, 5}, 0);
    scene.SyncBuildedCache(700, kTable, {6, 6}, 1);
    EXPECT_EQ(scene.buildedCache().size(), 3u);
    EXPECT_EQ(scene.FindEntity(700), nullptr);

    // Two tables told apart by their tiles: the second is confirmed, the first waits on.
    scene.SyncBuildedCache(701, kTable, {6, 6}, 0);
    // The same object is promoted, not a new one built: the entity and the record stored under
    // uuid 701 are those of the waiting piece.
    EXPECT_EQ(scene.FindEntity(701), second);
    EXPECT_EQ(scene.data()->furnitures().Find(701), second->data());
    EXPECT_EQ(scene.buildedCache().front(), first);
    scene.SyncBuildedCache(801, kWoodWall, {3, 3}, 2);
    EXPECT_EQ(scene.FindEntity(801), wall);
    EXPECT_EQ(scene.data()->buildings().Find(801), wall->data());
    EXPECT_EQ(scene.buildedCache().size(), 1u);

    // Once confirmed the scene moves it with its record.
    scene.data()->UpdateFurniture(701, {2, 2}, 1);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(Root(*second)->transform().position(), glm::vec3(5, 0, 5), 1e-5f)));
}

TEST_F(HomeSceneTest, BuildRepliesConfirmOrDropThePiecesInOrder) {
    HomeScene& scene = MakeHome();
    // The reply handler works on the scene manager's current scene, so ownership moves there. The
    // fixture's pointer is now empty, and the test must destroy the scene through the manager at
    // its end.
    SceneManager::Instance().setScene(std::move(home));
    // Creates the singleton before any reply is delivered, so that it is there to handle them.
    BuildManager::Instance();
    Account::Instance().isNew = true;
    auto first = Ghost(kTable);
    auto second = Ghost(kTable);
    auto third = Ghost(kTable);
    scene.BuildedCache(first, {2, 2}, 0);
    scene.BuildedCache(second, {4, 2}, 0);
    scene.BuildedCache(third, {6, 2}, 0);
    engine::Ref<engine::GameObject> firstView = Root(*first)->ref();

    Message::SC_Build refused;
    // A non-zero code is a refusal. The reply sets no uuid, id or tile, so the piece it concerns
    // is taken by order: the oldest one waiting is dropped and its tile is freed.
    refused.set_code(7);
    engine::Log::Capture log;
    Deliver(refused);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "建造出错"));
    ASSERT_EQ(scene.buildedCache().size(), 2u);
    EXPECT_EQ(scene.buildedCache().front(), second);
    EXPECT_FALSE(scene.data()->GetTile(2, 2)->hasFurniture()) << "no ghost keeps the tile";
    Frames(1);
    EXPECT_FALSE(firstView.get());
    EXPECT_TRUE(Account::Instance().isNew);

    Message::SC_Build done;
    done.set_uuid(902);
    // A successful reply is matched by id, tile and direction instead. The direction is left at 0,
    // and tile (6, 2) picks the third piece although the second is at the front and keeps waiting.
    done.set_id(kTable);
    *done.mutable_position() = Int2(6, 2).ToProto();
    Deliver(done);
    // The first successful build ends the new-account state; the refusal above left it set.
    EXPECT_FALSE(Account::Instance().isNew);
    EXPECT_EQ(scene.FindEntity(902), third);
    EXPECT_EQ(scene.buildedCache().size(), 1u);
    SceneManager::Instance().DestroyCurrentScene();
}

TEST_F(HomeSceneTest, ARefusedReplyOutsideTheHomeOrWithNothingWaitingChangesNothing) {
    BuildManager::Instance();
    Message::SC_Build refused;
    refused.set_code(1);
    // With no current scene the handler has no cache to look in and must return without touching
    // anything.
    Deliver(refused);  // no scene
    HomeScene& scene = MakeHome();
    SceneManager::Instance().setScene(std::move(home));
    Deliver(refused);  // nothing cached
    EXPECT_TRUE(scene.buildedCache().empty());
    SceneManager::Instance().DestroyCurrentScene();
}

TEST_F(HomeSceneTest, UpdateEventsMoveAndTurnPlacedStructuresAndIgnoreUnknownOnes) {
    HomeScene& scene = MakeHome();
    scene.data()->UpdateFurniture(601, {7, 2}, 3);
    // Tile (7, 2) gives 2 * 7 + 1 = 15 and 2 * 2 + 1 = 5. Direction 3 turns the forward axis from
    // +z through +x and -z to -x.
    const engine::GameObject* table = Root(*scene.FindEntity(601));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(table->transform().position(), glm::vec3(15, 0, 5), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(table->transform().forward(), glm::vec3(-1, 0, 0), 1e-4f)))
        << "three quarter turns";
    scene.data()->UpdateBuilding(501, {4, 4}, 0);
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(Root(*scene.FindEntity(501))->transform().position(), glm::vec3(9, 0, 9), 1e-5f)));
    // No structure has uuid 999, and the second event carries no uuid at all. There is nothing to
    // compare afterwards: the handlers pass by getting through both.
    BroadcastEvent::Dispatch(EventConst::SCENE_UPDATE_BUILDING, Args{int64_t{999}});
    BroadcastEvent::Dispatch(EventConst::SCENE_UPDATE_FURNITURE, Args{});
}

TEST_F(HomeSceneTest, ATappedFurnitureNeverGivesTheFloorUnderIt) {
    HomeScene& scene = MakeHome();
    // Puts a table on the tile that already has floor 501, so the tile alone cannot decide which
    // structure was tapped.
    scene.data()->AddFurniture(FurnitureRecord(602, kTable, {3, 3}), true);
    engine::GameObject& leg = engine::GameObject::Create("leg", &Model(*scene.FindEntity(602))->transform());
    leg.setLayer(Layers::Furniture);
    engine::GameObject& plank =
        engine::GameObject::Create("plank", &Model(*scene.FindEntity(501))->transform());
    plank.setLayer(Layers::Floor);
    engine::GameObject& stray = engine::GameObject::Create("stray");
    stray.setLayer(Layers::Furniture);

    // The tapped object's layer chooses between furniture and floor, and the object must then
    // belong to the model of the structure on that tile. The stray object is on the furniture
    // layer but under no model, so the answer is null and not the floor. An empty tile such as (4,
    // 4) and one outside the field such as (30, 3) also give null.
    EXPECT_EQ(scene.FindStructure({3, 3}, leg), scene.FindEntity(602));
    EXPECT_EQ(scene.FindStructure({3, 3}, plank), scene.FindEntity(501));
    EXPECT_EQ(scene.FindStructure({3, 3}, stray), nullptr)
        << "on the furniture layer: the floor is not looked at";
    EXPECT_EQ(scene.FindStructure({4, 4}, leg), nullptr);
    EXPECT_EQ(scene.FindStructure({30, 3}, leg), nullptr);
}

TEST_F(HomeSceneTest, TheTutorialPicturesOpenOnTheFirstHomeOfANewAccountOnly) {
    struct Case {
        const char* why;
        bool isNew;
        bool opens;
    };
    // The order matters, because the saved key survives from one case to the next: the first
    // leaves it unset, the second opens the pictures and sets it, and the third finds it and stays
    // quiet.
    const std::vector<Case> cases{
        {"a returning player", false, false},
        {"a new account", true, true},
        {"the same device again", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Account::Instance().isNew = c.isNew;
        MakeHome();
        EXPECT_EQ(UIManager::Instance().isUIShow<UITutorialImage>(), c.opens);
        EXPECT_EQ(engine::PlayerPrefs::HasKey(HomeScene::kTutorialKey), c.isNew);
        // Closed by hand so that the next case does not see this window as its own.
        UIManager::Instance().Do<UITutorialImage>(UICmd::Close);
        home->Destroy();
        home.reset();
        Frames(1);
    }
    // Reading the preferences again drops what is held in memory, so the value has to come from
    // what was stored.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HomeScene::kTutorialKey), 1) << "saved";
}

TEST_F(HomeSceneTest, FieldsAndFriendsHomesOpenAndCloseTheirPlayScreen) {
    struct Case {
        const char* why;
        std::unique_ptr<BaseScene> scene;
        SceneType type;
    };
    SceneProto field;
    field.id = kForestField;
    std::vector<Case> cases;
    // Cases are pushed one by one because they own their scenes through unique_ptr, and an
    // initializer list would need to copy them.
    cases.push_back(
        {"a field", BaseScene::Create<FieldScene>(std::make_shared<SceneVO>(field)), SceneType::Normal});
    // Both scenes use the same field record, so the expected type comes from the scene class and
    // not from the field id.
    cases.push_back({"a friend's home",
                     BaseScene::Create<FriendScene>(std::make_shared<FriendSceneVO>(field, 0, 0, 0)),
                     SceneType::HomeFriend});
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.scene->type(), c.type);
        // Unlike the home, these scenes open their play screen during Generate, with no event
        // needed to set a state first.
        c.scene->Generate();
        ASSERT_TRUE(PlayScreenOpen());
        EXPECT_EQ(UIManager::Instance().GetWindow<UIScene>()->data()[0].GetInt(), static_cast<int>(c.type));
        c.scene->Destroy();
        EXPECT_FALSE(PlayScreenOpen());
    }
}

}  // namespace
