/*
 * Pins who owns what behind a PoolObject, the handle in which the pools pass objects around. A
 * scene object is held weakly, since the engine decides when it dies, while other engine assets
 * and plain pooled objects are kept alive by the handle. Equality follows an identity that stays
 * valid after destruction.
 */
#include <gtest/gtest.h>

#include "PoolTest.h"
#include "framework/pool/PoolObject.h"

namespace {
class PoolObjectTest : public pool_test::PoolTest {};

// A shared engine asset that is not a scene object, like a clip.
struct Clip : engine::Object {};
}  // namespace

TEST_F(PoolObjectTest, ASceneObjectIsHeldWeaklyAndKeepsItsIdentityAfterItIsDestroyed) {
    engine::GameObject& object = engine::GameObject::Create("model");
    const PoolObject held(object);
    const PoolObject again(&object);
    EXPECT_EQ(held, again);
    EXPECT_EQ(held.gameObject(), &object);
    EXPECT_TRUE(held.isEngineObject());

    engine::Destroy(object);
    Frames(1);
    EXPECT_TRUE(held.isNull());
    EXPECT_TRUE(held.destroyed());
    EXPECT_EQ(held, again) << "the identity outlives the object";
    // A new object may get the memory of the old one, so comparing addresses alone would not be
    // enough.
    EXPECT_NE(held, PoolObject(engine::GameObject::Create("next")));
}

TEST_F(PoolObjectTest, SharedAssetsAndPlainObjectsAreHeldStrongly) {
    // Weak pointers watch the lifetimes without prolonging them.
    std::weak_ptr<Clip> clipWatch;
    std::weak_ptr<pool_test::Counted> plainWatch;
    PoolObject clip;
    PoolObject plain;
    {
        auto c = std::make_shared<Clip>();
        auto p = std::make_shared<pool_test::Counted>();
        clipWatch = c;
        plainWatch = p;
        clip = PoolObject(c);
        plain = PoolObject(p);
    }
    // The local owners ended with the block, so the two handles are all that keeps the objects
    // alive.
    ASSERT_FALSE(clipWatch.expired());
    ASSERT_FALSE(plainWatch.expired());
    EXPECT_EQ(clip.as<Clip>(), clipWatch.lock().get());
    EXPECT_EQ(clip.gameObject(), nullptr);
    EXPECT_TRUE(clip.isEngineObject());
    EXPECT_FALSE(plain.isEngineObject());
    EXPECT_EQ(plain.plainAs<pool_test::Counted>(), plainWatch.lock());

    clip = nullptr;
    plain = nullptr;
    EXPECT_TRUE(clipWatch.expired());
    EXPECT_TRUE(plainWatch.expired());
}
