/*
 * Runs the pool manager with plain objects. GetObjective finds or makes the pool for a type and
 * records the object as active; Recycle uses that record to bring it home. Pools go away through
 * ClearPool or through a sweep that passes every 60 s while there is something to watch. The
 * manager's state is static, so the tests depend on the fixture's reset and read results through
 * FindPool and FindActivePoolInfo. Frames of one second make the passes fall on exact times.
 */
#include <gtest/gtest.h>

#include "PoolTest.h"
#include "engine/Scenes.h"
#include "framework/pool/PoolManager.h"

using pool_test::Counted;

namespace {
class PoolManagerObjectiveTest : public pool_test::PoolTest {
protected:
    // Gives null when the manager has no such pool, which the tests use as the sign that it was
    // dropped.
    static std::shared_ptr<ObjectPool<Counted>> CountedPool() {
        return std::dynamic_pointer_cast<ObjectPool<Counted>>(
            PoolManager::FindPool(ObjectPool<Counted>::Id()));
    }
};
}  // namespace

TEST_F(PoolManagerObjectiveTest, TheContainerIsMadeOnFirstUseFarAwayAndSurvivesSceneLoads) {
    engine::Scenes::Register("next", [] {});
    PoolManager::GetObjective<Counted>(1, 0);
    engine::GameObject* container = engine::GameObject::Find("PoolContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(&PoolManager::poolContainer(), container);
    EXPECT_EQ(container->transform().position(), glm::vec3(9999.0f));
    EXPECT_EQ(container->GetComponent<PoolManager>(), &PoolManager::instance());

    ASSERT_TRUE(engine::Scenes::Load("next"));
    Frames(1);
    // Parked scene objects hang under this container, so losing it in a scene change would take
    // them along.
    EXPECT_EQ(engine::GameObject::Find("PoolContainer"), container);
}

TEST_F(PoolManagerObjectiveTest, ObjectsGoBackToTheirPoolAndComeOutAgainReset) {
    auto a = PoolManager::GetObjective<Counted>(10, 2);
    ASSERT_NE(a, nullptr);
    const ActivePoolInfo* record = PoolManager::FindActivePoolInfo(a);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, ObjectPool<Counted>::Id());
    EXPECT_EQ(record->count, 1);

    a->value = 3;
    PoolManager::Recycle(a);
    EXPECT_EQ(PoolManager::FindActivePoolInfo(a), nullptr);
    EXPECT_EQ(CountedPool()->storeCount(), 1u);

    auto again = PoolManager::GetObjective<Counted>(10, 2);
    EXPECT_EQ(again, a);
    // One reset came with the return and one with the second request; the first request made the
    // object without any.
    EXPECT_EQ(again->resets, 2);
    EXPECT_EQ(again->value, 0);
}

TEST_F(PoolManagerObjectiveTest, ALaterRequestChangesTheSizeAndKeepsTheLevel) {
    PoolManager::GetObjective<Counted>(10, 2);
    // The pool exists by now, so only the size of this call is taken over. The lifetime stays that
    // of level 2, 180 * 3 = 540 s.
    PoolManager::GetObjective<Counted>(3, 7);
    auto pool = CountedPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->size(), 3);
    EXPECT_EQ(pool->level(), 2u);
    EXPECT_EQ(PoolManager::poolCount(), 1u);
}

TEST_F(PoolManagerObjectiveTest, StrangersAndNullAreLetGoButAStrangeSceneObjectIsDestroyed) {
    PoolManager::GetObjective<Counted>(10, 0);
    // The type fits and the store has room, but there is no active record, so the manager does not
    // pass the object on to the pool.
    PoolManager::Recycle(std::make_shared<Counted>());
    PoolManager::Recycle(nullptr);
    EXPECT_EQ(CountedPool()->storeCount(), 0u);

    engine::GameObject& stranger = engine::GameObject::Create("stranger");
    // The reference to the object is of no use once it is destroyed; this handle can still be
    // asked whether it lives.
    auto handle = stranger.ref();
    PoolManager::Recycle(stranger);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(PoolManagerObjectiveTest, AnObjectWhosePoolIsGoneLosesItsRecordAndIsLetGo) {
    auto a = PoolManager::GetObjective<Counted>(1, 0);
    auto b = PoolManager::GetObjective<Counted>(1, 0);
    PoolManager::Recycle(b);  // the store of one is full: the pool counts as unused
    // The pool goes although a is still out: being unused depends on a full store, not on the
    // objects in use. The record of a stays behind.
    PoolManager::ClearPool(0);
    EXPECT_EQ(PoolManager::poolCount(), 0u);
    ASSERT_NE(PoolManager::FindActivePoolInfo(a), nullptr);

    PoolManager::Recycle(a);
    EXPECT_EQ(PoolManager::FindActivePoolInfo(a), nullptr);
    // No pool took it back, so nothing reset it.
    EXPECT_EQ(a->resets, 0);
}

TEST_F(PoolManagerObjectiveTest, ClearPoolOfALevelDropsUnusedPoolsAndEmptiesTheOthers) {
    // A type of its own gives a pool of its own, since the id comes from the type.
    struct Busy : IPoolObjective {
        void Reset() override {}
    };
    auto counted = PoolManager::GetObjective<Counted>(1, 3);
    PoolManager::Recycle(counted);  // full: unused
    auto busy = PoolManager::GetObjective<Busy>(5, 3);
    auto busy2 = PoolManager::GetObjective<Busy>(5, 3);
    PoolManager::Recycle(busy);  // one of five
    auto elsewhere = PoolManager::GetObjective<pool_test::Other>(1, 4);
    PoolManager::Recycle(elsewhere);

    PoolManager::ClearPool(3);
    EXPECT_EQ(CountedPool(), nullptr);
    auto busyPool = std::dynamic_pointer_cast<ObjectPoolBase>(PoolManager::FindPool(ObjectPool<Busy>::Id()));
    ASSERT_NE(busyPool, nullptr);
    EXPECT_EQ(busyPool->storeCount(), 0u);
    EXPECT_NE(PoolManager::FindPool(ObjectPool<pool_test::Other>::Id()), nullptr) << "another level";

    // Without a level the call also reaches the pool on level 4, and the sweep is off at once
    // instead of at its next pass.
    PoolManager::ClearPool();
    EXPECT_EQ(PoolManager::FindPool(ObjectPool<pool_test::Other>::Id()), nullptr);
    EXPECT_FALSE(PoolManager::isCheckingGC());
}

TEST_F(PoolManagerObjectiveTest, TheSweepDropsIdleFullPoolsAndClearsIdlePartOnes) {
    struct Partial : IPoolObjective {
        void Reset() override {}
    };
    auto full = PoolManager::GetObjective<Counted>(1, 0);
    PoolManager::Recycle(full);
    auto part = PoolManager::GetObjective<Partial>(3, 1);
    auto kept = PoolManager::GetObjective<Partial>(3, 1);
    PoolManager::Recycle(part);
    // This pointer lets the store be read later but does not prove that the manager still has the
    // pool, so the last check asks FindPool.
    auto partPool =
        std::dynamic_pointer_cast<ObjectPoolBase>(PoolManager::FindPool(ObjectPool<Partial>::Id()));
    EXPECT_TRUE(PoolManager::isCheckingGC());

    Seconds(180);  // passes at 60, 120, 180: the level-0 pool is idle for 180 s at the third
    EXPECT_EQ(CountedPool(), nullptr);
    EXPECT_EQ(partPool->storeCount(), 1u) << "level 1 lives 360 s";
    // At t = 360 the level-1 lifetime of 180 * 2 s is over, and the pass of that second empties
    // the store.
    Seconds(180);
    EXPECT_EQ(partPool->storeCount(), 0u);
    EXPECT_NE(PoolManager::FindPool(ObjectPool<Partial>::Id()), nullptr) << "not full: only cleared";
}

TEST_F(PoolManagerObjectiveTest, TheSweepEndsWithNothingLeftAndTheNextRequestRestartsIt) {
    auto a = PoolManager::GetObjective<Counted>(1, 0);
    PoolManager::Recycle(a);
    Seconds(180);  // pool dropped at the pass of t = 180
    EXPECT_EQ(PoolManager::poolCount(), 0u);
    EXPECT_TRUE(PoolManager::isCheckingGC()) << "that pass still saw a pool";
    // The pass at t = 240 finds no pools and ends the sweep.
    Seconds(60);
    EXPECT_FALSE(PoolManager::isCheckingGC());

    Seconds(30);
    auto b = PoolManager::GetObjective<Counted>(1, 0);  // t = 270
    PoolManager::Recycle(b);
    EXPECT_TRUE(PoolManager::isCheckingGC());
    // Passes now run at 330, 390 and 450; the old rhythm would have had 420 and 480.
    Seconds(179);
    EXPECT_NE(PoolManager::FindPool(ObjectPool<Counted>::Id()), nullptr);
    // At t = 450 the pool has been idle for exactly 180 s and the third new pass is due. With the
    // old rhythm it would still be there: idle for only 150 s at 420, and not looked at again
    // until 480.
    Seconds(1);
    EXPECT_EQ(PoolManager::FindPool(ObjectPool<Counted>::Id()), nullptr);
}
