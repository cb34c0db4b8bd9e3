/*
 * Follows asynchronous requests, the sweep and preloading for pools of loaded assets. A request
 * with a callback returns a stored object at once, or null while a load is needed, and the
 * callback runs in a later frame. Answers go out one per frame in the order of the requests,
 * whichever is ready first. The tests step the frames themselves, with short ones for loads and
 * whole seconds for the sweep, and Answers notes which request got which object.
 */
#include <gtest/gtest.h>

#include "ResourcePoolTestBase.h"
#include "engine/Transform.h"

using pool_test::Counted;
using pool_test::ResourcePoolTestBase;

namespace {
class PoolManagerResourceTest : public ResourcePoolTestBase {
protected:
    // Three instances parked in the store of a pool of `size`.
    std::vector<PoolObject> ParkThree(int size) {
        // Everything is fetched before anything goes back, as a recycled instance would just be
        // handed out again. The size must be at least 3, or the store overflows and the surplus is
        // destroyed.
        std::vector<PoolObject> objects;
        for (int i = 0; i < 3; ++i) objects.push_back(PoolManager::GetResourceObject(kModel, size));
        for (const auto& o : objects) PoolManager::Recycle(o);
        return objects;
    }
};
}  // namespace

TEST_F(PoolManagerResourceTest, AnAsynchronousRequestServedFromTheStoreReturnsAtOnceAndCallsBackLater) {
    // A load counts an object twice, for the request and for the delivery, and parking takes one
    // off: that is the 1 this test starts from.
    const PoolObject parked = ParkThree(3).front();
    Answers answers;
    EXPECT_EQ(PoolManager::GetResourceObject(kModel, 3, 0, answers.For("a")), parked);
    EXPECT_TRUE(answers.objects.empty());
    EXPECT_EQ(RecordCount(parked), 2) << "one count left from its load, one from this request";
    Frames(1);
    ASSERT_EQ(answers.objects.size(), 1u);
    EXPECT_EQ(answers.objects.front(), parked);
    EXPECT_EQ(RecordCount(parked), 3) << "the delivery counts it once more";

    PoolManager::Recycle(parked);
    // Going back to the store does not wait for the count to reach zero.
    EXPECT_EQ(Pool(kModel)->storeCount(), 3u) << "back in its pool although its record is not empty";
    EXPECT_EQ(RecordCount(parked), 2);
}

TEST_F(PoolManagerResourceTest, ReadyAnswersGoOutOnePerFrameInRequestOrder) {
    const std::vector<PoolObject> parked = ParkThree(3);
    Answers answers;
    for (const char* name : {"a", "b", "c"}) PoolManager::GetResourceObject(kModel, 3, 0, answers.For(name));
    for (size_t frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(answers.objects.size(), frame);
    }
    EXPECT_EQ(answers.order, (std::vector<std::string>{"a", "b", "c"}));
    // The store works first in, first out, so a, b and c get the parked objects in the order they
    // were stored.
    EXPECT_EQ(answers.objects, parked);
}

TEST_F(PoolManagerResourceTest, EachCallbackGetsTheObjectMeantForItEvenWhenALaterOneIsReadyFirst) {
    // Held outside the store for now, so that the request below finds the store empty and has to
    // load.
    const PoolObject stored = PoolManager::GetResourceObject(kModel, 2);
    AssetManager::RemoveCache(AssetManager::MapName(kModel));  // the next load takes frames
    Answers answers;
    EXPECT_TRUE(PoolManager::GetResourceObject(kModel, 2, 0, answers.For("loading")).isNull());
    // The store has an object again while the load is still running, so the next request is served
    // before the earlier one.
    PoolManager::Recycle(stored);
    EXPECT_EQ(PoolManager::GetResourceObject(kModel, 2, 0, answers.For("stored")), stored);

    ASSERT_EQ(RunUntil([&] { return answers.objects.size() == 2; }), 2);
    // Sent out by readiness, "stored" would have come first.
    EXPECT_EQ(answers.order, (std::vector<std::string>{"loading", "stored"}));
    ASSERT_NE(answers.objects[0].gameObject(), nullptr);
    EXPECT_NE(answers.objects[0], stored) << "the loaded instance goes to the request that loaded it";
    EXPECT_EQ(answers.objects[1], stored) << "the stored one to the request that was handed it";
}

TEST_F(PoolManagerResourceTest, ASweepDuringAFirstLoadKeepsThePoolAndTheRequestIsAnswered) {
    PoolManager::GetObjective<Counted>(1, 0);  // starts the sweep at t = 0: passes at 60, 120, ...
    Frames(119, 0.5f);                         // t = 59.5
    Answers answers;
    PoolManager::GetResourceObject(kModel, 1, 0, answers.For("first"));
    EXPECT_FALSE(Pool(kModel)->IsDisposeable()) << "nothing loaded yet, but a request waits";
    // One long frame takes the time from 59.5 past 60, so the sweep meets the pool in the very
    // frame in which the load finishes.
    Frames(1, 1.0f);  // the pass at t = 60.5 runs before the load is done
    EXPECT_NE(Pool(kModel), nullptr);
    // Zero more frames: the answer came in that same frame.
    ASSERT_EQ(RunUntil([&] { return answers.objects.size() == 1; }), 0);
    EXPECT_NE(answers.objects.front().gameObject(), nullptr);
}

TEST_F(PoolManagerResourceTest, AFailedAsynchronousLoadNeverCallsBackAndItsPoolGoesAtTheNextSweep) {
    Answers answers;
    PoolManager::GetResourceObject("missing.model", 1, 0, answers.For("missing"));
    Frames(10);
    EXPECT_TRUE(answers.objects.empty());
    // The pool is made with the request, before it is known whether the asset exists.
    auto pool = Pool("missing.model");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->IsDisposeable()) << "the failure ended the wait";
    // One pass is enough here, as the failed pool is disposable at once without being idle for 180
    // s.
    Seconds(60);
    EXPECT_EQ(Pool("missing.model"), nullptr);
    EXPECT_TRUE(answers.objects.empty());
}

TEST_F(PoolManagerResourceTest, TheSweepDropsRecordsOfDestroyedObjectsAndIdleFullPoolsWithTheirObjects) {
    PoolObject kept = PoolManager::GetResourceObject(kModel, 1);
    PoolObject lost = PoolManager::GetResourceObject(kModel, 1);
    // Destroyed without going through Recycle, so nothing removes its record until the sweep. The
    // lookup below still works because a PoolObject keeps its identity after the object is gone.
    engine::Destroy(*lost.gameObject());
    PoolManager::Recycle(kept);  // the store of one is full now
    Frames(1);
    ASSERT_NE(PoolManager::FindActivePoolInfo(lost), nullptr);

    Seconds(60);
    EXPECT_EQ(PoolManager::FindActivePoolInfo(lost), nullptr);
    EXPECT_NE(Pool(kModel), nullptr) << "not idle for 180 s yet";
    Seconds(180);  // idle since t = 0.02: the pass at 240 drops the pool and destroys what it stored
    EXPECT_EQ(Pool(kModel), nullptr);
    EXPECT_TRUE(kept.isNull());
}

TEST_F(PoolManagerResourceTest, TheSweepEmptiesTheStoreOfAnIdlePoolThatIsNotFull) {
    const std::vector<PoolObject> parked = ParkThree(5);
    // The 180 s lifetime of level 0 plus one interval of 60 s, so a pass surely falls after the
    // end of the lifetime.
    Seconds(240);
    auto pool = Pool(kModel);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->storeCount(), 0u);
    for (const auto& o : parked) EXPECT_TRUE(o.isNull());
}

TEST_F(PoolManagerResourceTest, PreloadingTakesOnePathPerFrameAndParksTheInstances) {
    PoolManager::PreLoadPath(kModel, 3, 0, 2);
    // Had this call counted, the store would fill up to its size of 3 instead of stopping at 2.
    PoolManager::PreLoadPath(kModel, 3, 0, 5);  // already queued: ignored
    PoolManager::PreLoadPath(kSound, 1, 1, 1);
    // Queuing alone makes no pool; the work starts with the next frame.
    EXPECT_EQ(PoolManager::poolCount(), 0u);
    Frames(1);
    EXPECT_NE(Pool(kModel), nullptr);
    EXPECT_EQ(Pool(kSound), nullptr) << "one path per frame";
    Frames(1);
    EXPECT_NE(Pool(kSound), nullptr);

    auto pool = Pool(kModel);
    ASSERT_EQ(RunUntil([&] { return pool->storeCount() == 2; }), 0);
    // Extra frames would reveal instances that arrive late.
    Frames(5);
    EXPECT_EQ(pool->storeCount(), 2u);
    EXPECT_FALSE(PoolManager::isPreLoading());
    EXPECT_EQ(PoolManager::activePoolInfoCount(), 0u) << "every preloaded instance went straight back";

    // A stored instance is not moved when it is handed out, so it still shows where preloading had
    // put it.
    engine::GameObject* tile = PoolManager::GetResourceObject(kModel, 3).gameObject();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform().position(), glm::vec3(999.0f, 999.0f, 0.0f));
    // The quaternion takes w first, so this is no rotation.
    EXPECT_EQ(tile->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PoolManagerResourceTest, ClearingPoolsKeepsAPoolWithAWaitingRequestAndADisposedPoolMakesNothingLater) {
    Answers kept;
    PoolManager::GetResourceObject(kModel, 1, 0, kept.For("kept"));
    PoolManager::ClearPool();
    ASSERT_NE(Pool(kModel), nullptr) << "its request would never be answered";
    ASSERT_EQ(RunUntil([&] { return kept.objects.size() == 1; }), 1);

    Answers dropped;
    PoolManager::GetResourceObject(kSound, 1, 1, dropped.For("dropped"));
    // Disposed of while its load is running: the load must not lead to a callback when it ends.
    // Ten frames leave ample time, as the request above took one.
    Pool(kSound)->Dispose();
    Frames(10);
    EXPECT_TRUE(dropped.objects.empty());
}
