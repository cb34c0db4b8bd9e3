/*
 * Checks which entity a scene picks as closest to the player and whether the player can see a
 * given entity. The fixture puts a player at the origin, Place adds monsters around it and Wall
 * puts box colliders in the way. Sight depends on state the tests change as they go: the
 * registered self player, the tag on its root object, and the colliders in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "entity/BasePlayer.h"
#include "entity/EntityView.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "support/game/FakeScene.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;

// A player standing at the origin with its controller, and interactive monsters placed around it.
class BaseSceneSightTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player = Entity::Create<Player>(std::make_shared<FakeBoxVO>(1));
        BasePlayer::setSelf(player);
        player->SetTag("Player");
        Root(*player).AddComponent<engine::CharacterController>().setCenter({0, 1, 0});
        scene.AddEntity(player);
    }
    static engine::GameObject& Root(const Entity& entity) {
        // Expects an entity whose view is an EntityView; for another kind the cast gives null.
        return *dynamic_cast<EntityView*>(entity.view())->gameObject();
    }
    std::shared_ptr<Monster> Place(int64_t uuid, const glm::vec3& at, bool interactive = true) {
        auto monster = Entity::Create<Monster>(std::make_shared<FakeBoxVO>(uuid));
        monster->setInteractive(interactive);
        Root(*monster).transform().setPosition(at);
        scene.AddEntity(monster);
        return monster;
    }
    static void Wall(const glm::vec3& at, const glm::vec3& size) {
        engine::GameObject& wall = engine::GameObject::Create("wall");
        wall.transform().setPosition(at);
        wall.AddComponent<engine::BoxCollider>().setSize(size);
    }
    // Reduces the result to a uuid, with 0 for nothing found, so entities placed by the tests need
    // ids other than 0.
    int64_t Closest(float distance) {
        auto found = scene.FindClosest(*player, distance);
        auto* entity = dynamic_cast<IEntity*>(found.get());
        return entity ? entity->uuid() : 0;
    }

    FakeScene scene;
    std::shared_ptr<Player> player;
};

TEST_F(BaseSceneSightTest, TheNearestVisibleInteractiveEntityWinsAndTiesKeepTheFirstAdded) {
    Place(11, {3, 0, 0});
    Place(12, {-3, 0, 0});
    Place(13, {1, 0, 1}, false);  // nearest, but not interactive
    Place(14, {0, 0, 8});
    // 11 and 12 are both 3 units away, so the one added first wins. 14 is at 8 and out of range.
    // With a range of 2 just 13 is near enough, at about 1.41, and it is not interactive.
    EXPECT_EQ(Closest(5.0f), 11);
    EXPECT_EQ(Closest(2.0f), 0) << "out of range";

    // Covers x from 1.25 to 1.75 and z from -1.5 to 1.5, which cuts the line to 11 at x=3 but not
    // the one to 12 on the opposite side.
    Wall({1.5f, 1, 0}, {0.5f, 3, 3});  // hides 11 from the player
    EXPECT_EQ(Closest(5.0f), 12);
    EXPECT_FALSE(scene.CheckEntityVisibleByPlayer(*scene.FindEntity(11)));
    EXPECT_TRUE(scene.CheckEntityVisibleByPlayer(*scene.FindEntity(12)));
    // At 8 units it lies outside the range of 5 used above, yet the sight check has its own,
    // longer limit.
    EXPECT_TRUE(scene.CheckEntityVisibleByPlayer(*scene.FindEntity(14))) << "heights do not matter";
}

TEST_F(BaseSceneSightTest, WithoutAPlayerToHitNothingIsSeen) {
    Place(11, {3, 0, 0});
    Root(*player).setTag("Untagged");
    EXPECT_FALSE(scene.CheckEntityVisibleByPlayer(*scene.FindEntity(11)));
    BasePlayer::setSelf(nullptr);
    EXPECT_FALSE(scene.CheckEntityVisibleByPlayer(*scene.FindEntity(11)));
    Place(15, {0, 0, 120});
    BasePlayer::setSelf(player);
    // Self and tag are both restored, which leaves the distance of 120 as the reason for the last
    // refusal.
    Root(*player).setTag("Player");
    EXPECT_FALSE(scene.CheckEntityVisibleByPlayer(*scene.FindEntity(15))) << "beyond 100 units";
}

}  // namespace
