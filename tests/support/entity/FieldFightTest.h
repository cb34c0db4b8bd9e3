#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "config/FieldConfig.h"
#include "config/MonsterConfig.h"
#include "engine/Transform.h"
#include "entity/BattleManager.h"
#include "entity/IEntityView.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "framework/GameConst.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "platform/http/HttpClient.h"
#include "scene/SceneManager.h"
#include "scene/SceneVO.h"
#include "startup/GameManager.h"
#include "support/FakeGameServer.h"
#include "support/Frames.h"
#include "support/entity/SampleCharacterTest.h"
#include "support/game/FakeScene.h"

namespace entity_test {

// Monster rows of the fights: every one wears the sample walker model and hits at 600 ms.
inline constexpr int kTen = 30001;     // attack 10, defense 0
inline constexpr int kShield = 30002;  // attack 1, defense 16
inline constexpr int kWall = 30003;    // attack 1, defense 100
inline constexpr int kSoft = 30004;    // attack 0, defense 4
inline constexpr int kDeer = 30011;    // prey
inline constexpr int kOdd = 30099;     // a behaviour no monster has
inline constexpr int kPlain = 201;     // a 40 by 40 field
inline constexpr int kYard = 202;      // a 10 by 10 field: no room for a prey to run

// A field scene generated from its model as the game does (the logged-in player, then the monsters), over
// the fake game server, and stepped as the launcher steps a frame.
class FieldFightTest : public SampleCharacterTest {
protected:
    void SetUp() override {
        SampleCharacterTest::SetUp();
        platform::HttpClient::Shared().CancelAll();
        GameConst::SetHttpServerUrl(server.url());
        MonsterConfig::Instance().Initialize(R"({"monsters":[
            {"id":30001,"name":"Ten","attack":10,"defense":0,"moveSpeed":3,"view":8,"health":500,"range":1,"exp":20,
             "model":"monster/walker.model","animKeysName":"zombie","aiType":0},
            {"id":30002,"name":"Shield","attack":1,"defense":16,"moveSpeed":3,"view":8,"health":500,"range":1,"exp":20,
             "model":"monster/walker.model","animKeysName":"zombie","aiType":0},
            {"id":30003,"name":"Wall","attack":1,"defense":100,"moveSpeed":3,"view":8,"health":500,"range":1,"exp":20,
             "model":"monster/walker.model","animKeysName":"zombie","aiType":0},
            {"id":30004,"name":"Soft","attack":0,"defense":4,"moveSpeed":3,"view":8,"health":500,"range":1,"exp":20,
             "model":"monster/walker.model","animKeysName":"zombie","aiType":0},
            {"id":30011,"name":"Deer","attack":0,"defense":0,"moveSpeed":6,"view":9,"health":30,"range":1,"exp":10,
             "model":"monster/walker.model","animKeysName":"zombie","aiType":1},
            {"id":30099,"name":"Odd","attack":1,"defense":0,"moveSpeed":3,"view":8,"health":30,"range":1,"exp":10,
             "model":"monster/walker.model","animKeysName":"zombie","aiType":7}]})");
        FieldConfig::Instance().Initialize(R"({"fields":[
            {"id":201,"name":"Plain","scenePath":"field/plain.scene","isHome":false,"size":"40|40"},
            {"id":202,"name":"Yard","scenePath":"field/yard.scene","isHome":false,"size":"10|10"}]})");
        LogIn();
    }
    void TearDown() override {
        SceneManager::Instance().DestroyCurrentScene();
        platform::HttpClient::Shared().CancelAll();
        SampleCharacterTest::TearDown();
    }

    // A monster record on a tile, with the row's health unless one is given.
    static std::shared_ptr<proto::MonsterProto> Record(int64_t uuid, int id, Int2 tile, int health = -1,
                                                       float angle = 0.0f) {
        auto record = std::make_shared<proto::MonsterProto>();
        record->set_uuid(uuid);
        record->set_id(id);
        record->mutable_position()->set_x(tile.x);
        record->mutable_position()->set_y(tile.y);
        const auto row = MonsterConfig::Instance().GetItem(id);
        record->set_health(health >= 0 ? health : (row ? row->health : 0));
        record->set_angle(angle);
        return record;
    }
    // Generates the field with these monsters; the player stands at `at`.
    void Enter(std::vector<std::shared_ptr<proto::MonsterProto>> monsters, glm::vec3 at = {1, 0, 1},
               int field = kPlain) {
        SceneProto proto;
        proto.id = field;
        proto.monsters = std::move(monsters);
        auto scene = BaseScene::Create<game_test::FakeScene>();
        scene->setData(std::make_shared<SceneVO>(std::move(proto)));
        game_test::FakeScene* made = scene.get();
        SceneManager::Instance().setScene(std::move(scene));
        made->GenerateCharacter();
        player = BasePlayer::self();
        ASSERT_TRUE(player);
        Put(*player, at);
    }
    static BaseScene& Scene() { return *SceneManager::Instance().scene(); }
    static std::shared_ptr<Monster> Find(int64_t uuid) {
        return std::dynamic_pointer_cast<Monster>(Scene().FindEntity(uuid));
    }
    static void Put(const IEntity& entity, glm::vec3 at) { entity.view()->transform()->setPosition(at); }
    static glm::vec3 At(const IEntity& entity) { return entity.view()->transform()->position(); }
    static float Distance(const IEntity& a, const IEntity& b) {
        const glm::vec3 d = At(a) - At(b);
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    // One frame of `ms` milliseconds as the launcher runs it: the engine, the tick list, then the game.
    static void Frame(int ms = 33) {
        testing_support::LauncherFrame(static_cast<float>(ms) / 1000.0f);
        GameManager::Instance().Update(static_cast<uint32_t>(ms));
    }
    // Frames until `done` holds, at most `limit`; false when it never did.
    static bool FramesUntil(const std::function<bool()>& done, int limit, int ms = 33) {
        return testing_support::FramesUntil(done, limit, [ms] { Frame(ms); }).has_value();
    }
    // Frames while waiting for the fake server, at most `limit` of wall time.
    static bool StepUntil(const std::function<bool()>& done) {
        return testing_support::StepUntil(done, std::chrono::seconds(10), [] { Frame(); });
    }

    testing_support::FakeGameServer server;
    std::shared_ptr<Player> player;
};

}  // namespace entity_test
