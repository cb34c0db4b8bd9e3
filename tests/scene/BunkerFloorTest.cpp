/*
 * Plays two bunker floors from entry to open gate. In the first, a locked gate stays shut with a
 * visitor in front of it, opens once its gear state becomes 1, reports this to the server and
 * takes away the darkness of the room behind. In the second, the state is already 1 on entry. The
 * gear comes in the fake server's reply, and the tests step the frames themselves, so each check
 * follows the frames its effect needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/FieldConfig.h"
#include "config/GearConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Account.h"
#include "scene/BaseScene.h"
#include "scene/DarkRoom.h"
#include "scene/FortressDoor.h"
#include "scene/FortressManager.h"
#include "scene/NormalDoor.h"
#include "scene/SceneManager.h"
#include "support/SourceDir.h"
#include "support/game/GameNetTestSupport.h"
#include "support/scene/PackedSceneTest.h"

namespace {

using namespace game_test;
using engine::GameObject;
using proto::Message;

// Given to the single gear in the entry reply, and used later to find that gear in the manager.
constexpr int64_t kGateUuid = 8101;

// The sample bunker floors and their gear models and rows, packed as the client reads them, entered over
// the fake server's connection by a logged-in player.
class BunkerFloorTest : public scene_test::PackedSceneTest {
protected:
    // The content must be complete before Install. If Install fails, the set-up ends there and no
    // login takes place.
    void SetUp() override {
        PackedSceneTest::SetUp();
        FieldConfig::Instance().Initialize(testing_support::ReadSourceFile("content/conf/field.json"));
        GearConfig::Instance().Initialize(testing_support::ReadSourceFile("content/conf/gear.json"));
        for (const char* file : {"scene/bunker/bunker_f1_v001.scene", "scene/bunker/bunker_f3_v001.scene",
                                 "model/gear/bunker_gate.prefab", "model/gear/bunker_door.prefab"})
            content.Add(file, testing_support::ReadSourceFile(std::string("content/") + file));
        content.Add("ui/window/uiloading.prefab", R"({"name":"UILoading","layer":5})");
        ASSERT_NO_FATAL_FAILURE(Install());
        Account::Instance().OnLogin(LoginReply());
    }
    // The scene goes first, while the base fixture it runs on is still up.
    void TearDown() override {
        SceneManager::Instance().DestroyCurrentScene();
        PackedSceneTest::TearDown();
    }

    // Enters the floor with one gear in the wall's gap (tile 15, 15).
    void Enter(int mapId, int gearId, int state) {
        Message::SC_EnterScene reply;
        proto::GearProto* gear = reply.add_gears();
        gear->set_uuid(kGateUuid);
        gear->set_id(gearId);
        gear->mutable_position()->set_x(15);
        gear->mutable_position()->set_y(15);
        gear->set_state(state);
        // The answer is handed over before EnterScene is called, so it is ready when the request
        // goes out.
        server.Answer<Message::CS_EnterScene>(reply);
        SceneManager& scenes = SceneManager::Instance();
        scenes.EnterScene(FieldConfig::Instance().GetItem(mapId));
        // Entry takes frames to finish, so the wait ends when the manager reports the new map.
        ASSERT_TRUE(StepUntil([&] { return scenes.m_CurrentMapId == mapId; }));
        StepFrame();  // the scene's components start
    }
    // Something for the doors to notice: a small body with a collider, which the tests move by
    // setting its position.
    static GameObject& Visitor(const glm::vec3& at) {
        GameObject& visitor = GameObject::Create("Visitor");
        visitor.AddComponent<engine::SphereCollider>().setRadius(0.3f);
        visitor.AddComponent<engine::Rigidbody>();
        visitor.transform().setPosition(at);
        return visitor;
    }
    static GameObject& Named(const char* name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Counts sixty frames to a second and adds two, so 0.5 gives 32 frames. The extra ones leave
    // room for an effect that ends right on the mark.
    static void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 2; ++i) StepFrame();
    }
};

TEST_F(BunkerFloorTest, TheEntranceGateOpensOnceUnlockedAndLightsTheStoreRoom) {
    engine::Log::Capture log;
    Enter(107, 40011, 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Layout"));
    DarkRoom* store = Named("DarkRoomStore").GetComponent<DarkRoom>();
    ASSERT_NE(store, nullptr);
    GameObject& gate = Named("LeafLeft");
    auto* left = gate.GetComponent<FortressDoor>();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->gearId(), 40011);

    // With tiles two units wide, tile (15, 15) begins at x 30 and z 30, so the visitor stands one
    // unit in front of it.
    GameObject& visitor = Visitor({30, 0.5f, 29});
    Seconds(0.5f);
    EXPECT_FALSE(left->isOpened) << "locked";
    EXPECT_TRUE(store->gameObject().activeSelf());

    // The visitor has not moved, so the gate has to react to the new state and not only to
    // somebody arriving.
    FortressManager::Instance().GetGearInfo(kGateUuid)->setState(1);  // the lock panel took the planks
    Seconds(0.5f);
    EXPECT_TRUE(left->isOpened);
    EXPECT_FLOAT_EQ(gate.transform().localPosition().x, -1.5f) << "a unit left of where it stood shut";
    // Exactly one request is wanted. Had one been sent on each frame the gate stood open, the
    // count would already be past one.
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_ChangeGearState>().size() == 1; }));
    EXPECT_EQ(server.Requests<Message::CS_ChangeGearState>()[0].mapid(), 107);
    Seconds(1.0f);
    EXPECT_FALSE(store->gameObject().activeSelf());

    // The corridor's own door needs no gear.
    auto* corridor =
        Named("CorridorDoor").transform().Find("Hinge/Leaf")->gameObject().GetComponent<NormalDoor>();
    ASSERT_NE(corridor, nullptr);
    visitor.transform().setPosition({30, 0.5f, 13});
    Seconds(0.5f);
    EXPECT_TRUE(corridor->isOpened);
}

TEST_F(BunkerFloorTest, TheRoomsOfAGateOpenBeforeTheEntryNeverShow) {
    Enter(109, 40013, 1);
    const engine::Transform& rooms = Named("DarkRooms").transform();
    // No visitor has come near and no further frames are stepped, so the rooms must be off as soon
    // as entry is done.
    EXPECT_FALSE(rooms.Find("DarkRoomGenerator")->gameObject().activeSelf());
    EXPECT_FALSE(rooms.Find("DarkRoomControl")->gameObject().activeSelf());
    EXPECT_TRUE(Named("LeafRight").GetComponent<FortressDoor>()->isOpened);
}

}  // namespace
