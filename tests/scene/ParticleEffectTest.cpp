/*
 * Follows pooled particle effects from Create through Play and back to the pool, either when the
 * effect's own systems have stopped or when Destroy is called. The fixture packs three small
 * prefabs into a temporary asset folder and registers the component types before they are loaded.
 * Frames with a fixed step drive the clock, so each expected return is a matter of adding up
 * steps. Pools and assets are shared static state and are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "scene/ParticleEffect.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/assets/PackedContent.h"

namespace {

// Effects packed into the built-in assets: a short burst with a child system, a looping ring that carries
// its component in the asset, and an effect without systems.
class ParticleEffectTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kBurst = "fx_burst.effect";
    static constexpr const char* kRing = "fx_ring.effect";
    static constexpr const char* kBare = "fx_bare.effect";

    void SetUp() override {
        EngineTest::SetUp();
        PoolManager::Reset();
        AssetManager::Reset();
        // The prefabs name their components by text, such as ParticleSystem and ParticleEffect, so
        // these types must be registered before a prefab is instantiated.
        engine::RenderTypes::Register();
        ParticleEffect::RegisterType();
        engine::Application::SetStreamingAssetsPath(builtin.path());
        content
            .Add("effect/fx_burst.prefab", R"({"name":"Burst","components":[
                {"type":"ParticleSystem","properties":{"duration":0.5,"loop":false,"playOnAwake":false}}],
                "children":[{"name":"Sparks","components":[
                  {"type":"ParticleSystem","properties":{"duration":1.0,"loop":false,"playOnAwake":false}}]}]})")
            .Add("effect/fx_ring.prefab", R"({"name":"Ring","components":[
                {"type":"ParticleSystem","properties":{"duration":1.0,"loop":true}},
                {"type":"ParticleEffect"}]})")
            .Add("effect/fx_bare.prefab", R"({"name":"Bare"})");
        const auto packed = content.PackInto(builtin.path());
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
    }
    void TearDown() override {
        PoolManager::Reset();
        AssetManager::Reset();
        EngineTest::TearDown();
    }
    // A returned object is recognised by its parent, the pool's container; the effect pointer
    // stays usable because the object is parked and not destroyed.
    static bool Pooled(const ParticleEffect& effect) {
        return effect.transform().parent() == &PoolManager::poolContainer().transform();
    }

    assettest::PackedContent content;
    testing_support::TempFolder builtin;
};

TEST_F(ParticleEffectTest, APlayedEffectGoesBackToItsPoolWhenItsSystemsStopAndComesBackFromIt) {
    engine::GameObject& hand = engine::GameObject::Create("Hand");
    hand.transform().setPosition({5, 0, 5});
    ParticleEffect* effect = ParticleEffect::Create(kBurst, 2);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->systems().size(), 1u) << "the effect's own object; the child plays with it";
    EXPECT_EQ(effect->type(), ParticleEffect::PlayType::None);
    effect->transform().setLocalPosition({1, 2, 3});
    // The local position set just before must be cleared here: with an offset of (1, 2, 3) kept,
    // the effect would not stand exactly at the hand's (5, 0, 5).
    effect->SetParent(&hand.transform());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(effect->transform().position(), glm::vec3(5, 0, 5), 1e-5f)));

    effect->Play();
    auto* sparks = effect->transform().Find("Sparks")->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(sparks->isPlaying());
    // Nine steps of 0.05 make 0.45, short of the burst's 0.5. Two more make 0.55, past its end,
    // while the child would by itself have run until 1.0.
    Frames(9, 0.05f);
    EXPECT_FALSE(effect->returned());
    Frames(2, 0.05f);  // the effect's own system has ended: the child is stopped with it
    EXPECT_TRUE(effect->returned());
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_EQ(effect->type(), ParticleEffect::PlayType::Stop);
    EXPECT_TRUE(Pooled(*effect));

    ParticleEffect* again = ParticleEffect::Create(kBurst, 2);
    EXPECT_EQ(again, effect) << "the pooled instance, with its systems";
    EXPECT_EQ(again->systems().size(), 1u);
    EXPECT_FALSE(again->returned());
    again->Play();
    // The reused system must start from zero; with the old time kept, the effect would be over as
    // soon as it was played.
    EXPECT_EQ(again->systems()[0]->time(), 0.0f);
    Frames(2, 0.05f);
    EXPECT_FALSE(again->returned());
}

TEST_F(ParticleEffectTest, ALoopingEffectStaysOutUntilDestroyedAndGoesBackOnlyOnce) {
    ParticleEffect* ring = ParticleEffect::Create(kRing, 1);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->gameObject().GetComponents<ParticleEffect>().size(), 1u) << "the asset's own component";
    ring->Play();
    // A hundred steps of 0.05 are 5 seconds, five rounds of the ring's 1.0 duration.
    Frames(100, 0.05f);
    EXPECT_FALSE(ring->returned());

    ParticleEffect::Destroy(ring);
    EXPECT_TRUE(Pooled(*ring));
    EXPECT_FALSE(ring->systems()[0]->isPlaying());
    // A second return would find no record of the object and destroy it.
    ring->Destroy();
    // Both the method and the static call are repeated on a returned effect. Getting the same
    // instance from the pool afterwards shows that neither repeat destroyed it.
    ParticleEffect::Destroy(ring);
    Frames(1);
    ParticleEffect* again = ParticleEffect::Create(kRing, 1);
    EXPECT_EQ(again, ring);
    ParticleEffect::Destroy(nullptr);
}

TEST_F(ParticleEffectTest, AnEffectWithoutSystemsGoesBackInTheFirstFrameAfterPlay) {
    ParticleEffect* bare = ParticleEffect::Create(kBare, 1);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->systems().empty());
    // With no systems there is nothing to wait for, so being played is the one condition that
    // keeps an idle effect from returning right away.
    Frames(1);
    EXPECT_FALSE(bare->returned()) << "not played yet";
    bare->Play();
    Frames(1);
    EXPECT_TRUE(bare->returned());
}

TEST_F(ParticleEffectTest, AMissingAssetGivesNoEffect) {
    EXPECT_EQ(ParticleEffect::Create("fx_missing.effect", 1), nullptr);
}

}  // namespace
