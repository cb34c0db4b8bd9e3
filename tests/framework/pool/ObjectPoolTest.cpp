/*
 * Drives ObjectPool directly, without the manager, so that storing, resetting and ageing can be
 * checked one by one. Take hands out stored objects or makes new ones, and Recycle puts them back
 * if the type, the room and the duplicate check allow it. Simulated time since the last recycle
 * then decides when the pool may be cleared or disposed of.
 */
#include <gtest/gtest.h>

#include "PoolTest.h"
#include "framework/pool/ObjectPool.h"

using pool_test::Counted;
using pool_test::Other;

namespace {
class ObjectPoolTest : public pool_test::PoolTest {};
}  // namespace

TEST_F(ObjectPoolTest, AnEmptyStoreMakesNewObjectsWithoutResetThenHandsOutRecycledOnesFirstInFirstOut) {
    ObjectPool<Counted> pool(5, 0);
    auto a = pool.Take();
    auto b = pool.Take();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->resets, 0);

    a->value = 7;
    pool.Recycle(a);
    EXPECT_EQ(a->value, 0) << "reset when it goes back";
    pool.Recycle(b);
    EXPECT_EQ(pool.storeCount(), 2u);

    // Both objects are stored, and a went in first; a stack would hand out b here.
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(a->resets, 2) << "reset again when handed out";
    EXPECT_EQ(pool.Take(), b);
    EXPECT_EQ(pool.storeCount(), 0u);
}

TEST_F(ObjectPoolTest, StoresAnObjectOnceAndRefusesStrangersNullAndOverflow) {
    ObjectPool<Counted> pool(2, 0);
    auto a = std::make_shared<Counted>();
    // The pool never handed this object out, yet it stores it: the pool itself does not ask where
    // an object came from.
    pool.Recycle(a);
    pool.Recycle(a);
    EXPECT_EQ(pool.storeCount(), 1u);
    EXPECT_EQ(a->resets, 1) << "the second return is ignored before any reset";

    pool.Recycle(std::make_shared<Other>());
    pool.Recycle(nullptr);
    EXPECT_EQ(pool.storeCount(), 1u);

    pool.Recycle(std::make_shared<Counted>());
    auto third = std::make_shared<Counted>();
    pool.Recycle(third);
    EXPECT_EQ(pool.storeCount(), 2u);
    EXPECT_EQ(third->resets, 0) << "a full store lets the object go untouched";

    // Only the present content of the store counts as a duplicate, so leaving it makes the object
    // welcome again.
    EXPECT_EQ(pool.Take(), a);
    pool.Recycle(a);
    EXPECT_EQ(pool.storeCount(), 2u) << "taken out, it may come back";
}

TEST_F(ObjectPoolTest, TheIdOfAPoolIsTheFullNameOfItsType) {
    EXPECT_EQ(ObjectPool<Counted>::Id(), "pool_test::Counted");
    EXPECT_EQ(ObjectPool<Counted>(1, 0).id(), "pool_test::Counted");
}

TEST_F(ObjectPoolTest, LifetimeIsOneHundredEightySecondsTimesLevelPlusOne) {
    const struct {
        uint32_t level;
        float lifeTime;
    } cases[] = {{0, 180.0f}, {1, 360.0f}, {2, 540.0f}, {5, 1080.0f}, {10, 1980.0f}};
    // Level 5 gives 180 * (5 + 1) = 1080 s. The products are whole numbers that a float holds
    // exactly, so plain equality works.
    for (const auto& c : cases) EXPECT_EQ(ObjectPool<Counted>(1, c.level).lifeTime(), c.lifeTime) << c.level;
}

TEST_F(ObjectPoolTest, ClearableAndDisposeableOnceIdleForItsLifetime) {
    ObjectPool<Counted> pool(2, 0);
    EXPECT_FALSE(pool.isUnused());
    // The wait before the first recycle shows where the idle clock starts: at t = 189 the pool is
    // older than 180 s but has been idle for only 179.
    Seconds(10);
    pool.Recycle(std::make_shared<Counted>());  // last recycle at t = 10
    EXPECT_FALSE(pool.IsClearable());
    EXPECT_FALSE(pool.IsDisposeable());

    Seconds(179);  // t = 189: idle for 179 s
    EXPECT_FALSE(pool.IsClearable());
    Seconds(1);  // idle for 180 s
    EXPECT_TRUE(pool.IsClearable());
    EXPECT_FALSE(pool.IsDisposeable()) << "one of its two objects is still out";
    EXPECT_FALSE(pool.isUnused());

    // The store is now full at t = 190, so the pool becomes disposable at t = 370.
    pool.Recycle(std::make_shared<Counted>());  // resets the idle clock
    EXPECT_TRUE(pool.isUnused());
    EXPECT_FALSE(pool.IsDisposeable());
    Seconds(180);
    EXPECT_TRUE(pool.IsDisposeable());

    pool.Clear();
    EXPECT_FALSE(pool.IsClearable()) << "nothing left to clear";
}
