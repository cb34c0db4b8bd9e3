/*
 * Checks how the action manager decides between the running action and a new request, and what it
 * does when an action ends. Requests enter through SetAction(); the manager weighs them by the
 * rules of the action objects, reports endings through onComplete and then runs a waiting action
 * or asks its owner for the default one. Owner stands in for a character and calls back into the
 * same manager, while a model with an animator supplies the clip times. Tests advance time in
 * fixed frames, and after Dispose() they must call Init() before the manager takes requests again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/AnimationKeysConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "entity/EntityActor.h"
#include "entity/IActionOwner.h"
#include "entity/action/ActionBase.h"
#include "entity/action/ActionManager.h"
#include "entity/action/AttackAction.h"
#include "entity/action/CollectAction.h"
#include "entity/action/DamageType.h"
#include "entity/action/DeadAction.h"
#include "entity/action/DefaultAction.h"
#include "entity/action/DieAction.h"
#include "entity/action/IntertialIdleAction.h"
#include "entity/action/MoveAction.h"
#include "entity/action/NavMoveAction.h"
#include "entity/action/OpenBoxAction.h"
#include "entity/action/OpenGearAction.h"
#include "entity/action/PrepareAttackAction.h"
#include "entity/action/PrepareOperateAction.h"
#include "entity/action/ProduceAction.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/entity/ActorModel.h"

namespace {

constexpr float kFrame = 0.05f;  // 50 ms exactly in whole milliseconds

// Covers the enum values 0 to 14 inclusive. A type numbered above 14 would be missing from every
// test that uses this list until the bound is raised.
std::vector<ActionType> AllTypes() {
    std::vector<ActionType> all;
    for (int i = 0; i <= 14; ++i) all.push_back(static_cast<ActionType>(i));
    return all;
}

// An owner that idles in "std", swings "atk" and dies in "die" or "die3"; its default action is asked of its
// manager, as a character's is.
class Owner : public IActionOwner {
public:
    explicit Owner(EntityActor* driver) : m_Actor(driver) {}
    IEntityView* view() const override { return nullptr; }
    EntityActor* actor() const override { return m_Actor; }
    std::string currentAnim() const override { return m_Actor->animName(); }
    std::string defaultAnim() const override { return "std"; }
    std::string moveAnim() const override { return "move"; }
    std::string attackAnim() const override { return "atk"; }
    float attackSpeed() const override { return speed; }
    // The row looked up in AnimationKeysConfig; SetUp() stores a key time of 300 under this name.
    std::string animKeysName() const override { return "atk"; }
    bool isSneak() const override { return false; }
    bool attacking() const override { return holding; }
    // The count lets a test tell an idle that was waiting in the manager from one the owner was
    // asked for, since both end with Default as the current type.
    void DoDefaultAction() override {
        ++defaults;
        if (manager) manager->SetAction(ActionType::Default);
    }
    void DoAction(ActionType type, const Args& args) override { manager->SetAction(type, args); }

    // Owner and manager need each other: the owner is built first without a manager, the pointer
    // is filled in next, and only then does Init() receive the owner. It is not owned here.
    ActionManager* manager = nullptr;
    float speed = 1.0f;
    bool holding = false;
    int defaults = 0;

private:
    EntityActor* m_Actor;
};

class ActionManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnimationKeysConfig::Instance().Initialize(R"({"keys":[{"name":"atk","keys":300}]})");
        // The swing "atk" lasts 0.5 s, which is ten frames of kFrame; the frame limits in the
        // tests are chosen against that length.
        EntityActor& actor = entity_test::ActorModel("model", {{"std", 1.0f, true},
                                                               {"move", 1.0f, true},
                                                               {"atk", 0.5f, false},
                                                               {"die", 1.0f, false},
                                                               {"die3", 1.0f, false}});
        animator = actor.gameObject().GetComponent<engine::Animator>();
        owner = std::make_unique<Owner>(&actor);
        manager = &engine::GameObject::Create("root").AddComponent<ActionManager>();
        owner->manager = manager;
        manager->Init(owner.get(), AllTypes());
    }
    void TearDown() override {
        // The config is a singleton, so its rows would otherwise carry over into the next test.
        AnimationKeysConfig::ClearInstance();
        EngineTest::TearDown();
    }
    // Reads the state from the animator itself, so it tells what is really playing and not what
    // the manager or the owner believes.
    std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).state->name; }
    static void Frame() { testing_support::LauncherFrame(kFrame); }

    engine::Animator* animator = nullptr;
    // The manager holds a plain pointer to it. As a fixture member it is freed after TearDown(),
    // so it outlives the engine objects torn down there.
    std::unique_ptr<Owner> owner;
    ActionManager* manager = nullptr;
};

TEST_F(ActionManagerTest, ATypeTheOwnerDoesNotAllowIsLoggedAndIgnored) {
    // Init() is called again over the one in SetUp() and its shorter list takes over: Collect was
    // allowed before and is refused now.
    manager->Init(owner.get(), {ActionType::Default, ActionType::Attack, ActionType::Die});
    engine::Log::Capture log;
    manager->SetAction(ActionType::Collect);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "找不到指定动作:Collect"));
    EXPECT_EQ(manager->currentType(), ActionType::None);
}

TEST_F(ActionManagerTest, EachActionAnswersItsOwnRules) {
    // The expected answers of one action object, which is asked directly, without a manager.
    struct Row {
        std::unique_ptr<ActionBase> action;
        ActionType type;
        bool isOnly;
        bool doNow;
        std::set<ActionType> stoppedBy;  // empty set with `any` for every type
        bool any;
    };
    using T = ActionType;
    // Filled with push_back because each row owns its action through a unique_ptr, and an
    // initializer list would need to copy it.
    std::vector<Row> rows;
    rows.push_back({std::make_unique<MoveAction>(), T::Move, true, true, {T::Die}, false});
    rows.push_back({std::make_unique<NavMoveAction>(), T::NavMove, true, true, {}, true});
    // DoNow() is false for the two idles, Default and IntertialIdle. When the running action
    // refuses to stop, such a request is kept for later, while one with DoNow() true is dropped.
    rows.push_back({std::make_unique<DefaultAction>(), T::Default, true, false, {}, true});
    rows.push_back({std::make_unique<AttackAction>(), T::Attack, true, true, {T::Die, T::Move}, false});
    // An empty set with any false means that no request at all stops a death, in contrast to the
    // rows that have an empty set with any true.
    rows.push_back({std::make_unique<DieAction>(), T::Die, true, true, {}, false});
    rows.push_back({std::make_unique<DeadAction>(), T::Dead, true, true, {}, false});
    // A death ends every action but dying.
    rows.push_back({std::make_unique<CollectAction>(), T::Collect, false, true, {T::Die}, false});
    rows.push_back({std::make_unique<OpenBoxAction>(), T::OpenBox, false, true, {}, true});
    rows.push_back({std::make_unique<ProduceAction>(), T::Produce, false, true, {T::Default, T::Die}, false});
    rows.push_back({std::make_unique<OpenGearAction>(), T::OpenGear, false, true, {}, true});
    rows.push_back({std::make_unique<IntertialIdleAction>(), T::IntertialIdle, true, false, {}, true});
    rows.push_back({std::make_unique<PrepareAttackAction>(), T::PrepareAttack, true, true, {}, true});
    rows.push_back({std::make_unique<PrepareOperateAction>(), T::PrepareOperate, true, true, {}, true});
    for (const Row& row : rows) {
        SCOPED_TRACE(ActionTypeName(row.type));
        EXPECT_EQ(row.action->type(), row.type);
        EXPECT_EQ(row.action->isOnly(), row.isOnly);
        EXPECT_EQ(row.action->DoNow(), row.doNow);
        // Each action is asked about all fifteen types, so a permission too many fails just as a
        // missing one does.
        for (ActionType request : AllTypes())
            EXPECT_EQ(row.action->AllowStopByType(request), row.any || row.stoppedBy.contains(request))
                << ActionTypeName(request);
    }
}

TEST_F(ActionManagerTest, ARequestUpdatesReplacesWaitsBehindOrIsDroppedByTheCurrentAction) {
    // The outcomes follow from the rules in the test above. A request of the running type updates
    // that action; otherwise it replaces an action that allows the stop; otherwise it waits if
    // DoNow() is false and is dropped if true. Move stops only for Die, so Attack is dropped
    // against it and Default waits. Default meeting Default updates although Default allows every
    // stop, so the same type is weighed first.
    enum class Meets { Updates, Replaces, Waits, Dropped };
    struct Case {
        ActionType current;
        ActionType request;
        Meets result;
    };
    using T = ActionType;
    const std::vector<Case> cases{
        {T::Move, T::Move, Meets::Updates},
        {T::Move, T::Attack, Meets::Dropped},
        {T::Move, T::PrepareAttack, Meets::Dropped},
        {T::Move, T::Default, Meets::Waits},
        {T::Move, T::IntertialIdle, Meets::Waits},
        {T::Move, T::Die, Meets::Replaces},
        {T::Attack, T::Attack, Meets::Updates},
        {T::Attack, T::Move, Meets::Replaces},
        {T::Attack, T::Collect, Meets::Dropped},
        {T::Default, T::Default, Meets::Updates},
        {T::Default, T::Attack, Meets::Replaces},
        {T::Die, T::Die, Meets::Updates},
        {T::Die, T::Move, Meets::Dropped},
        {T::Die, T::Default, Meets::Waits},
        // Hurt and Dead idle: a new idle replaces the running one.
        {T::Default, T::Hurt, Meets::Replaces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ActionTypeName(c.current)) + " meets " +
                     std::string(ActionTypeName(c.request)));
        // Clears the current and waiting actions of the previous case, so each pair starts from an
        // empty manager.
        manager->Dispose();
        manager->Init(owner.get(), AllTypes());
        manager->SetAction(c.current);
        ActionBase* before = manager->currentAction();
        ASSERT_NE(before, nullptr);
        // Dispose() does not reset lastActionType, so its value here depends on the cases before.
        // A dropped request is therefore compared with this copy and not with a fixed type.
        const ActionType last = manager->lastActionType;
        manager->SetAction(c.request);
        switch (c.result) {
            case Meets::Updates:
                // Same object, not merely the same type: the running action took in the new
                // request and no second one was made.
                EXPECT_EQ(manager->currentAction(), before);
                EXPECT_EQ(manager->nextAction(), nullptr);
                break;
            case Meets::Replaces:
                EXPECT_NE(manager->currentAction(), before);
                EXPECT_EQ(manager->lastActionType, before->type()) << "disposed as current";
                break;
            case Meets::Waits:
                EXPECT_EQ(manager->currentAction(), before);
                ASSERT_NE(manager->nextAction(), nullptr);
                EXPECT_EQ(manager->nextAction()->type(), c.request);
                break;
            case Meets::Dropped:
                EXPECT_EQ(manager->currentAction(), before);
                EXPECT_EQ(manager->nextAction(), nullptr);
                EXPECT_EQ(manager->lastActionType, last);
                break;
        }
    }
}

TEST_F(ActionManagerTest, TheNewestWaitingRequestWinsAndRunsWhenTheCurrentOneCompletes) {
    manager->SetAction(ActionType::Attack);
    // Attack does not stop for either idle, so this one waits. There is one waiting place, and the
    // Default requested next takes it over.
    manager->SetAction(ActionType::IntertialIdle, Args{ActionType::Attack});
    manager->SetAction(ActionType::Default);
    ASSERT_EQ(manager->nextAction()->type(), ActionType::Default);
    std::vector<std::pair<ActionType, ActionType>> heard;  // (completed, current meanwhile)
    manager->onComplete.Add([&](ActionType type) { heard.emplace_back(type, manager->currentType()); });
    // The swing runs its 0.5 s; the button is not held.
    ASSERT_TRUE(testing_support::FramesUntil([&] { return !heard.empty(); }, 20, Frame));
    // The listener still saw Attack as current, so onComplete is raised before the manager moves
    // on to the waiting action.
    EXPECT_EQ(heard.front(), std::make_pair(ActionType::Attack, ActionType::Attack));
    EXPECT_EQ(manager->currentType(), ActionType::Default);
    EXPECT_EQ(manager->nextAction(), nullptr);
    EXPECT_EQ(owner->defaults, 0) << "the queued idle ran, not the owner's default";
    EXPECT_EQ(Current(), "std");

    manager->SetAction(ActionType::Attack);
    // Cleared after the request, so that only what is reported from here on, the end of the swing,
    // ends the wait below.
    heard.clear();
    ASSERT_TRUE(testing_support::FramesUntil([&] { return !heard.empty(); }, 20, Frame));
    EXPECT_EQ(owner->defaults, 1) << "nothing queued: the owner is asked for its default";
    EXPECT_EQ(manager->currentType(), ActionType::Default);
    EXPECT_EQ(manager->lastActionType, ActionType::Attack);
}

TEST_F(ActionManagerTest, ARequestMadeWhileACompletionIsHeardRunsAfterTheManagerMovedOn) {
    // A listener that starts the same kind again, as a fleeing animal asks for its next walk.
    int swings = 0;
    // Swings 1 and 2 each ask for another, and the third asks for nothing, so the chain ends after
    // three.
    manager->onComplete.Add([&](ActionType type) {
        if (type == ActionType::Attack && ++swings < 3) manager->SetAction(ActionType::Attack);
    });
    manager->SetAction(ActionType::Attack);
    ASSERT_TRUE(testing_support::FramesUntil([&] { return swings == 3; }, 60, Frame));
    // The request made inside the listener is held back. The manager first finishes the
    // completion, finds nothing waiting and asks the owner for its default, then runs the new
    // Attack over that idle. Three completions therefore give three defaults, and the idle after
    // the third stays.
    EXPECT_EQ(owner->defaults, 3) << "each completion moved on before the new swing";
    EXPECT_EQ(manager->currentType(), ActionType::Default);
}

// Actions and deferred requests reuse their memory: what one left must not reach the next.
TEST_F(ActionManagerTest, AnActionMadeAgainStartsAfreshAndADeferredRequestCarriesOnlyItsOwnArguments) {
    int completions = 0;
    manager->onComplete.Add([&](ActionType type) {
        if (type == ActionType::Attack) ++completions;
    });
    // Half a swing dropped, then whole swings one after another: each made again runs the same frames and
    // completes once.
    manager->SetAction(ActionType::Attack);
    // Five frames are 0.25 s, half of the 0.5 s swing.
    for (int i = 0; i < 5; ++i) Frame();
    // A swing dropped this way is not reported as complete, which is why the total below is 3 and
    // not 4. The listener itself stays attached through Dispose() and Init().
    manager->Dispose();
    manager->Init(owner.get(), AllTypes());
    const auto swing = [&] {
        // Taken before the request, so each call waits for its own completion and not for an
        // earlier one.
        const int before = completions;
        manager->SetAction(ActionType::Attack);
        return testing_support::FramesUntil([&] { return completions > before; }, 40, Frame);
    };
    ASSERT_TRUE(swing());
    const auto second = swing();
    const auto third = swing();
    ASSERT_TRUE(second && third);
    // Both swings began from the idle that followed the one before, whereas the first began with
    // no current action. A timer or counter left over from an earlier swing would make the frame
    // numbers differ.
    EXPECT_EQ(*second, *third);
    EXPECT_EQ(completions, 3) << "each swing heard once";

    // A walk asked for while a completion is heard, once by three floats, then by a point.
    const glm::vec3 point{7.0f, 0.0f, -2.0f};
    int walks = 0;
    // The count goes up on every completion. The first answers with a walk given as three floats,
    // the second with a walk given as one object, and later ones ask for nothing.
    manager->onComplete.Add([&](ActionType) {
        if (++walks == 1) manager->SetAction(ActionType::NavMove, Args{1.0f, 2.0f, 3.0f});
        if (walks == 2) manager->SetAction(ActionType::NavMove, Args{Arg::Object(point)});
    });
    manager->SetAction(ActionType::Default);
    // Completing by hand raises onComplete at once, so both walks are tested without running a
    // frame.
    manager->CompleteAction();
    auto* walk = dynamic_cast<const NavMoveAction*>(manager->currentAction());
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->destination(), glm::vec3(1.0f, 2.0f, 3.0f));
    manager->CompleteAction();
    walk = dynamic_cast<const NavMoveAction*>(manager->currentAction());
    ASSERT_NE(walk, nullptr);
    // The two forms fill the same destination. Had the floats of the earlier request been kept, 1,
    // 2, 3 would show up here in place of the point.
    EXPECT_EQ(walk->destination(), point);
}

TEST_F(ActionManagerTest, TheHitLandsAtTheKeyTimeOverTheAttackSpeedInWholeMilliseconds) {
    struct Case {
        float speed;
        float dt;
        uint32_t keys;
        float played;  // animator speed
    };
    // 300 ms at speed 1; 150 at speed 2; a speed of 0 or less counts as 1.
    for (const Case& c : {Case{1.0f, 0.05f, 300, 1.0f}, Case{2.0f, 0.05f, 150, 2.0f},
                          Case{0.0f, 0.05f, 300, 1.0f}, Case{-1.0f, 0.05f, 300, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        owner->speed = c.speed;
        // Without this the next request would only update the Attack already running, and the new
        // speed would not be tested on a fresh swing.
        manager->Dispose();
        manager->Init(owner.get(), AllTypes());
        manager->SetAction(ActionType::Attack);
        const auto* attack = dynamic_cast<const AttackAction*>(manager->currentAction());
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->keys(), c.keys);
        // The animator gets the same factor that divides the key time. At speed 2 the hit falls at
        // 300 / 2 = 150 ms while the clip runs twice as fast, so hit and picture stay together.
        EXPECT_FLOAT_EQ(animator->speed, c.played);
    }
    engine::Log::Capture log;
    // With no row for "atk" the swing still starts and becomes current; the gap is logged as an
    // error and the key time is 0.
    AnimationKeysConfig::Instance().Initialize(R"({"keys":[]})");
    manager->Dispose();
    manager->Init(owner.get(), AllTypes());
    manager->SetAction(ActionType::Attack);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AttackAction] 缺少打击点的关键帧! animName = atk"));
    EXPECT_EQ(dynamic_cast<const AttackAction*>(manager->currentAction())->keys(), 0u);
}

TEST_F(ActionManagerTest, HoldingTheAttackSwingsAgainAtTheEndOfEachSwing) {
    owner->holding = true;
    std::vector<ActionType> completed;
    manager->onComplete.Add([&](ActionType type) { completed.push_back(type); });
    manager->SetAction(ActionType::Attack);
    // Thirty frames of 0.05 s make 1.5 s. While the attack is held, the end of a swing starts the
    // next one inside the same action, so listeners hear no completion.
    for (int i = 0; i < 30; ++i) Frame();  // three swings of 0.5 s
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Current(), "atk");
    owner->holding = false;
    // Twelve frames are 0.6 s, just over one swing: after the release, the action has to end with
    // the swing in progress and not start another.
    ASSERT_TRUE(testing_support::FramesUntil([&] { return !completed.empty(); }, 12, Frame));
    EXPECT_EQ(completed, std::vector<ActionType>{ActionType::Attack});
}

TEST_F(ActionManagerTest, IdlingAndDyingPlayTheirStatesAndNothingReplacesADeath) {
    manager->SetAction(ActionType::Default);
    EXPECT_EQ(owner->currentAnim(), "std");
    manager->SetAction(ActionType::Attack);
    EXPECT_EQ(manager->currentType(), ActionType::Attack);
    EXPECT_EQ(manager->lastActionType, ActionType::Default);

    // The argument picks the death clip: Health gives "die3".
    manager->SetAction(ActionType::Die, Args{static_cast<int32_t>(DamageType::Health)});
    EXPECT_EQ(Current(), "die3") << "starved";
    // Die does not stop for an idle, so this request waits behind it and leaves the clip and
    // lastActionType as they were.
    manager->SetAction(ActionType::Default);
    EXPECT_EQ(manager->currentType(), ActionType::Die);
    EXPECT_EQ(Current(), "die3");
    EXPECT_EQ(manager->lastActionType, ActionType::Attack);
    // A completed death stays current: nothing runs after it.
    manager->CompleteAction();
    // The idle requested above was still waiting when the death completed, yet neither it nor the
    // owner's default ran: a completed death does not hand over to anything.
    EXPECT_EQ(manager->currentType(), ActionType::Die);
    EXPECT_EQ(owner->defaults, 0);

    manager->Dispose();
    EXPECT_EQ(manager->currentAction(), nullptr);
    EXPECT_EQ(manager->nextAction(), nullptr);
    // Disposing records the action it ends, so the last type moves from Attack to Die while the
    // current and waiting actions become null.
    EXPECT_EQ(manager->lastActionType, ActionType::Die);
    // There is no Init() after the Dispose() here, so even a type that was allowed before has no
    // effect.
    manager->SetAction(ActionType::Die);
    EXPECT_EQ(Current(), "die3") << "a disposed manager plays nothing";
}

}  // namespace
