#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/FieldConfig.h"
#include "config/StructureConfig.h"
#include "config/TextConfig.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "entity/EntityView.h"
#include "entity/IEntity.h"
#include "entity/build/BuildManager.h"
#include "entity/build/BuildState.h"
#include "entity/build/Structure.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/InventoryManager.h"
#include "scene/CameraBuild.h"
#include "scene/CameraManager.h"
#include "scene/HomeScene.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"
#include "support/CanvasTest.h"
#include "support/scene/PackedSceneTest.h"
#include "support/scene/SceneTables.h"

namespace build_test {

// Structures of the small table below, with the sample content's models.
inline constexpr int kWoodFloor = 11;  // base floor, level 1, upgrades to kStoneFloor for 4 stone
inline constexpr int kStoneFloor = 12;
inline constexpr int kWall = 21;   // base wall on a level-1 floor, 1 wood
inline constexpr int kTable = 41;  // furniture on any ground, made of one chest item
inline constexpr int kBox = 42;    // storage box, at most 2, 1 wood
inline constexpr int kHome = 103;  // 12 by 12, legal from (1, 1) to (10, 10), the player born on (5, 5)

inline constexpr int64_t kFloorUuid = 501;
inline constexpr int64_t kFarFloorUuid = 502;
inline constexpr int64_t kTableUuid = 601;
inline constexpr Int2 kBornTile{5, 5};
inline constexpr Int2 kFloorTile{6, 5};     // one ring from the player: the nearest floor
inline constexpr Int2 kFarFloorTile{3, 5};  // two rings away
inline constexpr Int2 kTableTile{5, 7};

// The own home over the sample content's models, an 800 x 600 screen with an event system, the game
// camera, and a logged-in player whose pockets the test fills; build mode is entered as the build button
// does, and taps are injected on the screen points over world points once the build camera has settled.
class BuildModeTest : public scene_test::PackedSceneTest, protected testing_support::CanvasDriver {
protected:
    void SetUp() override {
        PackedSceneTest::SetUp();
        BuildCanvas();
        SceneManager::Instance();  // the layouts' component types
        ASSERT_NO_FATAL_FAILURE(InstallSample());
        StructureConfig::Instance().Initialize(R"({"structures":[
            {"id":11,"nextId":12,"type":"base floor","level":1,"volume":1,"placeGround":-1,
             "model":"structure/floor.model","materials":[{"id":100001,"count":4}]},
            {"id":12,"nextId":0,"type":"base floor","level":2,"volume":1,"placeGround":-1,
             "model":"structure/floor.model","materials":[{"id":100002,"count":4}]},
            {"id":21,"type":"base wall","level":1,"volume":1,"placeGround":1,"model":"structure/wall.model",
             "materials":[{"id":100001,"count":1}]},
            {"id":41,"type":"furniture","level":1,"volume":1,"placeGround":0,"model":"structure/bed.model",
             "materials":[{"id":100031,"count":1}]},
            {"id":42,"type":"box","level":1,"volume":1,"placeGround":0,"max":2,"model":"structure/box.model",
             "materials":[{"id":100001,"count":1}]}]})");
        FieldConfig::Instance().Initialize(R"({"fields":[{"id":103,"name":"Home","scenePath":"home/h.scene",
            "isHome":true,"inWorld":true,"size":"12|12","edge":"1|1|10|10","bornposition":"11|0|11"}]})");
        TextConfig::Instance().Initialize(R"({"texts":[
            {"ID":"BUILD_DONE","VALUE_EN":"Built"},
            {"ID":"NOT_ENOUGH_RESOURCE","VALUE_EN":"Need {0}"},
            {"ID":"BUILD_COUNT_MAX","VALUE_EN":"At most {0}"},
            {"ID":"BUILD_NEED_GROUND","VALUE_EN":"Needs bare ground"},
            {"ID":"BUILD_NEED_FLOOR_LVL","VALUE_EN":"Needs a floor of level {0}"},
            {"ID":"BUILD_BUILD_FAIL","VALUE_EN":"Not here"},
            {"ID":"BUILD_HAVE_OTHER_THING","VALUE_EN":"Something is there"}]})");
        engine::GameObject& rig = engine::GameObject::Create("GameCamera");
        engine::GameObject& lens = engine::GameObject::Create("Main Camera", &rig.transform());
        lens.setTag("MainCamera");
        lens.AddComponent<engine::Camera>();
        CameraManager::Instance().Init();
    }
    void TearDown() override {
        SceneManager::Instance().DestroyCurrentScene();
        PackedSceneTest::TearDown();
    }

    // Logs in with pockets of (slot, item, count), enters the home with two floors and a table (and `more`
    // furniture) and presses the build button.
    HomeScene& EnterHome(const std::vector<std::tuple<int, int, int>>& pockets,
                         const std::vector<std::shared_ptr<proto::FurnitureProto>>& more = {}) {
        SceneManager::Instance().DestroyCurrentScene();
        proto::Message::SC_Login login = game_test::LoginReply();
        game_test::Fill(login.mutable_pockets(), game_test::kPocketsUuid, game_test::kPocketsBag, pockets);
        Account::Instance().OnLogin(login);
        SceneProto records;
        records.id = kHome;
        records.buildings.push_back(scene_test::BuildingRecord(kFloorUuid, kWoodFloor, kFloorTile));
        records.buildings.push_back(scene_test::BuildingRecord(kFarFloorUuid, kWoodFloor, kFarFloorTile));
        records.furnitures.push_back(scene_test::FurnitureRecord(kTableUuid, kTable, kTableTile));
        for (const auto& record : more) records.furnitures.push_back(record);
        auto scene = BaseScene::Create<HomeScene>(std::make_shared<SceneVO>(records));
        HomeScene& home = *scene;
        home.Generate();
        SceneManager::Instance().setScene(std::move(scene));
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD);
        Settle();
        return home;
    }

    static BuildManager& build() { return BuildManager::Instance(); }
    static HomeScene& home() { return *dynamic_cast<HomeScene*>(SceneManager::Instance().scene()); }
    static const std::string& State() { return build().state(); }
    static void Raise(const char* event) { BroadcastEvent::Dispatch(event); }

    // The build camera glides to what build mode aims it at; the player waits for it before tapping.
    static void Settle() {
        const CameraBuild* rig = CameraManager::Instance().build();
        for (int i = 0; i < 1000 && rig && rig->enabled() && rig->m_IsLocating; ++i) {
            if (glm::distance(rig->transform().position(), rig->m_Location + rig->distance) < 1e-4f) return;
            Step();
        }
    }
    // A tap on the screen point over a world point.
    static void TapAt(glm::vec3 world) {
        Settle();
        const glm::vec3 screen = CameraManager::Instance().camera()->WorldToScreenPoint(world);
        ASSERT_TRUE(screen.z > 0 && screen.x > 0 && screen.x < 800 && screen.y > 0 && screen.y < 600)
            << "off screen: " << screen.x << ", " << screen.y;
        Click({screen.x, screen.y});
    }
    // The middle of a tile on the ground (a grid tile, or the floor over it).
    static glm::vec3 Ground(Int2 tile) { return SceneUtil::GetPostion(tile, 1); }
    // Half way up the table's body on its tile.
    static glm::vec3 TableTop(Int2 tile) { return Ground(tile) + glm::vec3(0.0f, 0.3f, 0.0f); }

    static engine::Transform* Root(const IEntity* entity) {
        auto* view = entity ? dynamic_cast<EntityView*>(entity->view()) : nullptr;
        return view ? view->transform() : nullptr;
    }
    // The tile a structure's view stands on, and its facing in quarter turns.
    static Int2 TileOf(const IEntity* entity) {
        const engine::Transform* root = Root(entity);
        return root ? SceneUtil::GetIndex(root->position()) : Int2(-1, -1);
    }
    static int FacingOf(const IEntity* entity) {
        const engine::Transform* root = Root(entity);
        if (!root) return -1;
        const glm::vec3 f = root->forward();
        // Direction d turns +z by d quarter turns about +y: 0 +z, 1 +x, 2 -z, 3 -x.
        if (f.z > 0.5f) return 0;
        if (f.x > 0.5f) return 1;
        if (f.z < -0.5f) return 2;
        return 3;
    }

    // Floating tips opened while `log` recorded.
    static size_t TipCount(const engine::Log::Capture& log) {
        size_t count = 0;
        for (const auto& entry : log.entries())
            if (entry.message == "ui cmd:Open, window type:UIFloatTip") ++count;
        return count;
    }
};

}  // namespace build_test
