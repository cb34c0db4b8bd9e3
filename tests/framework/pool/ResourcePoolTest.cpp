/*
 * Checks how a resource pool stores and hands out what it loads. For a prefab it makes instances,
 * parks returned ones under the manager's container and gives them out again; an asset that is no
 * scene object is shared by its users and merely counted. Requests go through PoolManager, which
 * makes the pool and the record, while one test recycles on the pool itself to check its store
 * alone.
 */
#include <gtest/gtest.h>

#include "ResourcePoolTestBase.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/assets/TextAsset.h"
#include "framework/pool/ResourcePool.h"

using pool_test::ResourcePoolTestBase;

namespace {
class ResourcePoolTest : public ResourcePoolTestBase {};
// Neither value is a default, so an instance whose placement was skipped cannot pass.
const glm::vec3 kPlace{1.0f, 2.0f, 3.0f};
const glm::quat kTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
}  // namespace

TEST_F(ResourcePoolTest, ASynchronousRequestMakesAPlacedInstanceAndARecycledOneIsParkedAndHandedOutAgain) {
    PoolObject first = PoolManager::GetResourceObject(kModel, "", 2, 0, "", kPlace, kTurn);
    engine::GameObject* tile = first.gameObject();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name(), "Tile");
    EXPECT_EQ(tile->transform().position(), kPlace);
    EXPECT_EQ(tile->transform().parent(), nullptr);
    auto pool = Pool(kModel);
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->isSceneObjectPool());
    EXPECT_EQ(RecordCount(first), 2) << "a loaded object is counted by the request and by its delivery";

    // Moved off the prefab's layer 8 so that the check below shows that parking sets it back.
    tile->setLayer(3);
    PoolManager::Recycle(first);
    EXPECT_EQ(tile->transform().parent(), &PoolManager::poolContainer().transform());
    // The container stands at 9999 on each axis, so a local x of 1 puts the parked tile at 10000,
    // far out of the way. That is why it can stay active.
    EXPECT_EQ(tile->transform().localPosition(), kPlace) << "keeps its local position under the container";
    EXPECT_EQ(tile->layer(), 8) << "the pool's layer";
    EXPECT_TRUE(tile->activeSelf());
    EXPECT_EQ(pool->storeCount(), 1u);

    PoolObject again = PoolManager::GetResourceObject(kModel, "", 2, 0, "", glm::vec3(50.0f), kTurn);
    EXPECT_EQ(again, first);
    EXPECT_EQ(tile->transform().parent(), nullptr);
    // Leaving the container keeps the local position as well, which brings the tile back to its
    // first place.
    EXPECT_EQ(tile->transform().position(), kPlace)
        << "a stored instance is not moved to the requested place";
    EXPECT_EQ(pool->storeCount(), 0u);
}

TEST_F(ResourcePoolTest, PoolsAreKeyedByPathAndAssetNameAndTheLatestSizeWins) {
    PoolManager::GetResourceObject(kModel, 1);
    // The size is taken over, but level 3 is not: the pool keeps level 0 and so its 180 s.
    PoolManager::GetResourceObject(kModel, "", 4, 3);
    auto pool = Pool(kModel);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->size(), 4);
    EXPECT_EQ(pool->level(), 0u);
    EXPECT_EQ(pool->lifeTime(), 180.0f);

    // The asset name joins the id after "::", so the same path with a name gets a second pool.
    PoolManager::GetResourceObject(kModel, "tile.prefab", 1);
    EXPECT_NE(Pool(std::string(kModel) + "::tile.prefab"), nullptr);
    EXPECT_EQ(PoolManager::poolCount(), 2u);
}

TEST_F(ResourcePoolTest, TheStoreKeepsItsSizeStoresAnObjectOnceAndSkipsDestroyedEntries) {
    PoolObject a = PoolManager::GetResourceObject(kModel, 2);
    PoolObject b = PoolManager::GetResourceObject(kModel, 2);
    PoolObject c = PoolManager::GetResourceObject(kModel, 2);
    auto pool = Pool(kModel);
    // Recycling on the pool itself leaves the manager's records out, so the pool's own duplicate
    // check has to catch the second call.
    pool->Recycle(a);
    pool->Recycle(a);
    EXPECT_EQ(pool->storeCount(), 1u) << "recycled twice, stored once";
    pool->Recycle(b);
    pool->Recycle(c);
    Frames(1);
    EXPECT_TRUE(c.isNull()) << "the store of two was full";

    // Destroyed while parked, so a dead entry stands at the front of the store. The request drops
    // it and goes on to b, which leaves the store empty.
    engine::Destroy(*a.gameObject());
    Frames(1);
    EXPECT_EQ(PoolManager::GetResourceObject(kModel, 2), b) << "the destroyed entry is skipped";
    EXPECT_EQ(pool->storeCount(), 0u);
}

TEST_F(ResourcePoolTest, AFailedSynchronousLoadGivesNothing) {
    engine::Log::Capture log;
    EXPECT_TRUE(PoolManager::GetResourceObject("missing.model", 1).isNull());
    // A failed load leaves no record behind.
    EXPECT_EQ(PoolManager::activePoolInfoCount(), 0u);
}

TEST_F(ResourcePoolTest, AnAssetThatIsNoSceneObjectIsHandedOutItselfAndCountsItsUsers) {
    Answers answers;
    PoolObject none = PoolManager::GetResourceObject(kSound, 1, 1, answers.For("first"));
    EXPECT_TRUE(none.isNull()) << "the first request waits for the load";
    ASSERT_EQ(RunUntil([&] { return answers.objects.size() == 1; }), 1);
    const PoolObject clip = answers.objects.front();
    ASSERT_NE(clip.as<engine::TextAsset>(), nullptr);
    auto pool = Pool(kSound);
    EXPECT_FALSE(pool->isSceneObjectPool());
    // The pool hands out its loaded source, not a copy, so two requests share one object.
    EXPECT_EQ(pool->source(), clip);

    EXPECT_EQ(PoolManager::GetResourceObject(kSound, 1, 1, answers.For("second")), clip);
    EXPECT_EQ(answers.objects.size(), 1u) << "never inside the call";
    Frames(1);
    ASSERT_EQ(answers.objects.size(), 2u);
    EXPECT_EQ(answers.objects.back(), clip);
    // Two deliveries make two users. The object returned directly by the second call does not
    // count as a third, as two recycles below are enough to free it.
    EXPECT_FALSE(pool->isUnused());

    PoolManager::Recycle(clip);
    EXPECT_FALSE(pool->isUnused());
    PoolManager::Recycle(clip);
    EXPECT_TRUE(pool->isUnused()) << "as many recycles as deliveries";

    engine::Log::Capture log;
    // A request without a callback still gets the shared asset, but logs an error that names the
    // path.
    EXPECT_EQ(PoolManager::GetResourceObject(kSound, 1), clip);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "hit.audio"));
}
