/*
 * Runs scene entry from request to finished scene over a fake server and really packed assets. The
 * fixture installs a field table and scene bundles, then logs a player in; a test queues the
 * server's answer, starts the entry and steps frames until a visible result appears. One test
 * follows a successful home entry and samples the state at the moment the home announces itself.
 * The other makes the scene unloadable in three ways and expects the entry to end on the world
 * map.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "config/FieldConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scenes.h"
#include "entity/BasePlayer.h"
#include "entity/Player.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "scene/BaseScene.h"
#include "scene/GameScene.h"
#include "scene/HomeScene.h"
#include "scene/SceneManager.h"
#include "scene/WorldManager.h"
#include "support/game/GameNetTestSupport.h"
#include "support/scene/PackedSceneTest.h"

namespace {

using namespace game_test;
using proto::Message;

constexpr const char* kHomeScene = R"({"roots": [
  {"name": "Ground", "layer": 9,
   "components": [{"type": "BoxCollider", "properties": {"size": [20, 0.2, 20], "center": [10, -0.1, 10]}}]},
  {"name": "EdgeNorth", "transform": {"localPosition": [10, 1, 19.5]},
   "components": [{"type": "BoxCollider", "properties": {"isTrigger": true, "size": [20, 2, 1]}},
                  {"type": "SceneBoundTrigger"}]}]})";

// A player logged in over the fake server's connection, the home field's scene packed into the built-in
// assets with the loading window, and the asset list installed.
class HomeEntryTest : public scene_test::PackedSceneTest {
protected:
    void SetUp() override {
        PackedSceneTest::SetUp();
        // Field 100 has two spawn points: 10|0|10 as the general one, and 4|0|6 for a player who
        // comes from map 107. The second differs on both ground axes, so a test can tell which was
        // used.
        FieldConfig::Instance().Initialize(R"({"fields":[
            {"id":100,"name":"Home","scenePath":"home/home.scene","isHome":true,"inWorld":true,"size":"10|10",
             "edge":"1|1|8|8","bornposition":"10|0|10","specialbornposition":"107;4|0|6"},
            {"id":107,"name":"Bunker","scenePath":"bunker/b1.scene","isHome":false}]})");
        content.Add("scene/home/home.scene", kHomeScene)
            .Add("model/tile.prefab", R"({"name":"Tile","layer":8})")
            .Add("ui/window/uiloading.prefab", R"({"name":"UILoading","layer":5})")
            .Add("scene/bunker/broken.scene", R"({"roots": []})");
        // The packer refuses a bad scene, so this bundle is damaged after packing, as a download would be.
        ASSERT_NO_FATAL_FAILURE(Install([this](const pack::PackResult& packed) {
            // Bundles are written under a stored name that differs from their asset path, so the
            // file to damage is looked up in the pack result.
            for (const auto& file : packed.files)
                if (file.path == "data/scene/bunker/broken.scene")
                    builtin.Write(file.storedName, "not a bundle");
        }));
        Account::Instance().OnLogin(LoginReply());
    }

    // The home's reply: one floor and one chest.
    static Message::SC_EnterScene HomeReply() {
        Message::SC_EnterScene reply;
        auto* floor = reply.add_buildings();
        floor->set_uuid(501);
        floor->set_id(2000011);
        floor->mutable_position()->set_x(3);
        floor->mutable_position()->set_y(3);
        auto* chest = reply.add_furnitures();
        chest->set_uuid(601);
        chest->set_id(1000101);
        chest->mutable_position()->set_x(5);
        chest->mutable_position()->set_y(5);
        return reply;
    }

    SceneManager& scenes = SceneManager::Instance();
};

TEST_F(HomeEntryTest, TheHomeLoadsItsPackedSceneThenGeneratesAndOnlyThenTakesTheMapId) {
    server.Answer<Message::CS_EnterScene>(HomeReply());
    // The previous map id picks the spawn point during entry: 107 matches the special entry
    // "107;4|0|6". If the id were already 100 when the player is placed, the special point would
    // not apply.
    scenes.m_CurrentMapId = 107;  // back from the bunker
    EventRecorder progress(EventConst::LOADING_PROCESS);
    // What the home looks like when it announces its default state.
    int mapIdAtEntry = -1;
    size_t entitiesAtEntry = 0;
    glm::vec3 bornAt(-1.0f);
    // The handler copies what it needs during the dispatch, because by the time the stepping loop
    // ends the map id has already moved on to 100. It writes through pointers to the locals above,
    // and leaves the position untouched when the player has no view yet.
    struct Watch {
        SceneManager* manager;
        int* mapId;
        size_t* entities;
        glm::vec3* born;
        void On(const Args&) {
            *mapId = manager->m_CurrentMapId;
            *entities = manager->scene() ? manager->scene()->entitys().size() : 0;
            if (auto self = BasePlayer::self(); self && self->view() && self->view()->transform())
                *born = self->view()->transform()->position();
        }
    } watch{&scenes, &mapIdAtEntry, &entitiesAtEntry, &bornAt};
    // Registered before the entry starts, since the event fires somewhere inside the frames that
    // StepUntil runs.
    BroadcastEvent::Register(EventConst::HOME_ENTER_DEFAULT, BroadcastEventHandler(&watch, &Watch::On));

    engine::Log::Capture log;
    scenes.EnterHome();
    ASSERT_TRUE(StepUntil([&] { return scenes.m_CurrentMapId == 100; }));
    // The handler holds the address of a local, so it is taken off the event before that local
    // goes out of scope.
    BroadcastEvent::Unregister(EventConst::HOME_ENTER_DEFAULT, BroadcastEventHandler(&watch, &Watch::On));

    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Scene"));
    // The entities' models are not packed here: only the scene's own assets must load.
    for (const auto& entry : log.entries()) {
        // Errors about anything under data/model/ are expected and skipped; any other error that
        // mentions "Asset" means a piece of the scene itself did not load.
        if (entry.level != engine::LogLevel::Error || entry.message.find("data/model/") != std::string::npos)
            continue;
        EXPECT_EQ(entry.message.find("Asset"), std::string::npos) << entry.message;
    }
    ASSERT_EQ(server.Requests<Message::CS_EnterScene>().size(), 1u);
    EXPECT_EQ(server.Requests<Message::CS_EnterScene>()[0].mapid(), 100);
    ASSERT_NE(dynamic_cast<HomeScene*>(scenes.scene()), nullptr);

    // Nothing to preload: the scene's own progress from halfway, held below 1 until the end.
    ASSERT_GE(progress.count(), 2u);
    EXPECT_FLOAT_EQ(progress.calls().front()[0].GetFloat(), 0.5f);
    EXPECT_FLOAT_EQ(progress.calls().back()[0].GetFloat(), 1.0f);
    // Neighbouring reports are compared pairwise: equal values may repeat, but the bar must not
    // run backwards.
    for (size_t i = 1; i < progress.count(); ++i)
        EXPECT_LE(progress.calls()[i - 1][0].GetFloat(), progress.calls()[i][0].GetFloat());

    EXPECT_EQ(engine::Scenes::Active().name(), "home");
    EXPECT_NE(engine::GameObject::Find("Ground"), nullptr);
    EXPECT_NE(engine::GameObject::Find("EdgeNorth"), nullptr);

    EXPECT_EQ(mapIdAtEntry, 107) << "the map id changes only after generation";
    // Three is the player plus uuid 501 and uuid 601 from the reply, which shows that generation
    // had finished when the event was sent.
    EXPECT_EQ(entitiesAtEntry, 3u) << "the player, the floor and the chest";
    EXPECT_TRUE(scenes.scene()->FindEntity(501));
    EXPECT_TRUE(scenes.scene()->FindEntity(601));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(bornAt, glm::vec3(4, 0, 6), 1e-4f)))
        << "placed for the map the player came from";
}

TEST_F(HomeEntryTest, ASceneThatCannotBeHadEndsTheEntryOnTheWorldMap) {
    struct Case {
        const char* why;
        const char* scenePath;
    };
    // The first path was never packed, the second is the bundle damaged in SetUp, and the third
    // gives the loader nothing to look for.
    const std::vector<Case> cases{
        {"no bundle", "bunker/missing.scene"},
        {"a corrupt scene", "bunker/broken.scene"},
        {"no scene path", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The table is loaded again for each case, so the same field id 107 points to a different
        // scene path every time.
        FieldConfig::Instance().Initialize(
            std::string(R"({"fields":[{"id":107,"name":"Bunker","scenePath":")") + c.scenePath +
            R"(","isHome":false}]})");
        server.Answer<Message::CS_EnterScene>(Message::SC_EnterScene());
        // The counter keeps running across the cases, so each pass compares with its own starting
        // value rather than with a fixed number.
        const int worldEntries = WorldManager::Instance().enterWorldCount();
        engine::Log::Capture log;
        scenes.EnterScene(FieldConfig::Instance().GetItem(107));
        ASSERT_TRUE(StepUntil([&] { return WorldManager::Instance().enterWorldCount() > worldEntries; }));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameScene"));
        EXPECT_EQ(scenes.scene(), nullptr);
        EXPECT_EQ(GameScene::Instance().m_Path, WorldManager::kScenePath) << "on to the world map";
        // The world map is not in this pack: its load ends too, without another entry.
        ASSERT_TRUE(StepUntil([] { return !GameScene::Instance().loading(); }));
        // The failed field must not be recorded as the current map, or later entries would take
        // the player as coming from there.
        EXPECT_NE(scenes.m_CurrentMapId, 107);
        Frames(2);  // nothing left running
        // Exactly one more than before: a fallback that triggered itself again would have raised
        // the count further during the two extra frames.
        EXPECT_EQ(WorldManager::Instance().enterWorldCount(), worldEntries + 1);
    }
}

}  // namespace
