/*
 * Runs the sample content pack through the real loading path: one test enters the forest field and
 * inspects its decorations, the other takes the grid tile and the visit and hit effects from the
 * pool. The fixture installs the pack, fills a two-row field table and logs a player in, since
 * entering a scene goes through the server exchange. Tests queue the server's answer first, then
 * step until the scene manager reports the new map.
 */
#include <gtest/gtest.h>

#include "config/FieldConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/EffectConst.h"
#include "framework/Layers.h"
#include "framework/pool/PoolManager.h"
#include "game/Account.h"
#include "scene/CrowAnimController.h"
#include "scene/FieldScene.h"
#include "scene/Grid.h"
#include "scene/ParticleEffect.h"
#include "scene/SceneManager.h"
#include "support/game/GameNetTestSupport.h"
#include "support/scene/PackedSceneTest.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIScene.h"

namespace {

using namespace game_test;
using proto::Message;

// The sample content pack in the built-in assets, its asset list installed, a logged-in player.
class SampleFieldTest : public scene_test::PackedSceneTest {
protected:
    void SetUp() override {
        PackedSceneTest::SetUp();
        SceneManager::Instance();  // the scene's component types
        // A fatal failure inside a helper ends just the helper, so this wrapper is needed to stop
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(InstallSample());
        FieldConfig::Instance().Initialize(R"({"fields":[
            {"id":101,"name":"Home","scenePath":"home/home_v001.scene","isHome":true,"inWorld":true,"size":"40|40",
             "edge":"2|2|37|37","bornposition":"20|0|20"},
            {"id":102,"name":"Pine Forest","scenePath":"field/forest_v002.scene","isHome":false,"inWorld":true,
             "size":"60|60","edge":"3|3|56|56","bornposition":"5|0|5"}]})");
        Account::Instance().OnLogin(LoginReply());
    }
    void TearDown() override {
        // The scene is torn down while the base fixture's services still exist.
        SceneManager::Instance().DestroyCurrentScene();
        PackedSceneTest::TearDown();
    }
};

TEST_F(SampleFieldTest, TheForestLoadsAsAFieldWithItsDecorationsMergedAndItsCrowsWaiting) {
    SceneManager& scenes = SceneManager::Instance();
    // The answer must be registered before EnterScene, which sends the request that it replies to.
    // An empty reply is enough for this field.
    server.Answer<Message::CS_EnterScene>(Message::SC_EnterScene());
    engine::Log::Capture log;
    scenes.EnterScene(FieldConfig::Instance().GetItem(102));
    ASSERT_TRUE(StepUntil([&] { return scenes.m_CurrentMapId == 102; }));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Layout"));
    ASSERT_NE(dynamic_cast<FieldScene*>(scenes.scene()), nullptr);
    const auto screen = UIManager::Instance().GetWindow<UIScene>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->data()[0].GetInt(), static_cast<int>(SceneType::Normal));

    // The merged fence is looked up after one more frame, not straight after the map id changes.
    StepFrame();
    engine::GameObject* fence = engine::GameObject::Find("Decorations/Fence");
    ASSERT_NE(fence, nullptr);
    const auto& mesh = fence->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    // Each of the six submeshes needs its own material, so both counts must agree. The inactive
    // child shows that the source parts are switched off once their geometry is in the merged
    // mesh.
    EXPECT_EQ(mesh->subMeshCount(), 6u);
    EXPECT_EQ(fence->GetComponent<engine::MeshRenderer>()->sharedMaterials().size(), 6u);
    EXPECT_FALSE(fence->transform().GetChild(0)->gameObject().activeSelf());
    engine::GameObject* crow = engine::GameObject::Find("Decorations/Crow");
    ASSERT_NE(crow, nullptr);
    EXPECT_NE(crow->GetComponent<CrowAnimController>(), nullptr);
    EXPECT_TRUE(crow->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(SampleFieldTest, TheGridTileAndEveryEffectOfThePackAreUsable) {
    const PoolObject tile = PoolManager::GetResourceObject(Grid::kModel, Grid::kPoolSize);
    ASSERT_NE(tile.gameObject(), nullptr);
    EXPECT_EQ(tile.gameObject()->layer(), Layers::Grid);

    for (const char* path :
         {EffectConst::VISIT_NORMAL, EffectConst::VISIT_ENEMY, EffectConst::VISIT_lumbering,
          EffectConst::VISIT_mining, EffectConst::HIT_BLOOD_1, EffectConst::HIT_BLOOD_2}) {
        SCOPED_TRACE(path);
        ParticleEffect* effect = ParticleEffect::Create(path, 1);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->gameObject().GetComponents<ParticleEffect>().size(), 1u);
        ASSERT_FALSE(effect->systems().empty());
        effect->Play();
        Frames(60);  // a second: every burst has ended, the rings loop on
        // One check covers both kinds: a burst has loop false and must be back, a ring has loop
        // true and must still be out.
        EXPECT_EQ(effect->returned(), !effect->systems()[0]->loop);
        // For a burst this is a second return, which has to be harmless; for a ring it is the
        // first.
        ParticleEffect::Destroy(effect);
        EXPECT_TRUE(effect->returned());
    }
}

}  // namespace
