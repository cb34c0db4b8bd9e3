#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "entity/EntityActor.h"
#include "entity/IActionOwner.h"
#include "entity/action/ActionManager.h"
#include "entity/action/DamageType.h"
#include "support/EngineTest.h"
#include "support/entity/ActorModel.h"

namespace {

// An owner that idles in "std" and dies in "die" or "die3".
class Owner : public IActionOwner {
public:
    explicit Owner(EntityActor* driver) : m_Actor(driver) {}
    IEntityView* view() const override { return nullptr; }
    EntityActor* actor() const override { return m_Actor; }
    std::string currentAnim() const override { return m_Actor->animName(); }
    std::string defaultAnim() const override { return "std"; }
    std::string moveAnim() const override { return {}; }
    std::string attackAnim() const override { return {}; }
    float attackSpeed() const override { return 1.0f; }
    std::string animKeysName() const override { return {}; }
    bool isSneak() const override { return false; }
    bool attacking() const override { return false; }
    void DoDefaultAction() override {}
    void DoAction(ActionType, const Args&) override {}

private:
    EntityActor* m_Actor;
};

class ActionManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EntityActor& actor = entity_test::ActorModel(
            "model", {{"std", 1.0f, true}, {"die", 1.0f, false}, {"die3", 1.0f, false}});
        animator = actor.gameObject().GetComponent<engine::Animator>();
        owner = std::make_unique<Owner>(&actor);
        manager = &engine::GameObject::Create("root").AddComponent<ActionManager>();
        manager->Init(owner.get(), {ActionType::Default, ActionType::Attack, ActionType::Die});
    }
    std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).state->name; }

    engine::Animator* animator = nullptr;
    std::unique_ptr<Owner> owner;
    ActionManager* manager = nullptr;
};

TEST_F(ActionManagerTest, ATypeTheOwnerDoesNotAllowIsLoggedAndIgnored) {
    engine::Log::Capture log;
    manager->SetAction(ActionType::Collect);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "找不到指定动作:Collect"));
    EXPECT_EQ(manager->currentType(), ActionType::None);
}

TEST_F(ActionManagerTest, IdlingAndDyingPlayTheirStatesAndNothingReplacesADeath) {
    manager->SetAction(ActionType::Default);
    EXPECT_EQ(owner->currentAnim(), "std");
    manager->SetAction(ActionType::Attack);
    EXPECT_EQ(manager->currentType(), ActionType::Attack);
    EXPECT_EQ(manager->lastActionType, ActionType::Default);

    manager->SetAction(ActionType::Die, Args{static_cast<int32_t>(DamageType::Health)});
    EXPECT_EQ(Current(), "die3") << "starved";
    manager->SetAction(ActionType::Default);
    EXPECT_EQ(manager->currentType(), ActionType::Die);
    EXPECT_EQ(Current(), "die3");
    EXPECT_EQ(manager->lastActionType, ActionType::Attack);

    manager->Dispose();
    EXPECT_EQ(manager->lastActionType, ActionType::Die);
    manager->SetAction(ActionType::Die);
    EXPECT_EQ(Current(), "die3") << "a disposed manager plays nothing";
}

}  // namespace
