/*
 * Checks when an actor reports through onComplete that the animation it was asked to play has
 * ended. SetUp builds the model and collects the reported names in heard; each test then plays a
 * state, lets frames pass and looks at that list. A report needs the played state to exist, to be
 * the animator's current one, not to loop, and to have run its length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "entity/EntityActor.h"
#include "support/EngineTest.h"
#include "support/entity/ActorModel.h"

namespace {

// A model with a one-shot "swing" of half a second and a looping "idle".
class EntityActorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        actor = &entity_test::ActorModel("model", {{"idle", 1.0f, true}, {"swing", 0.5f, false}});
        animator = actor->gameObject().GetComponent<engine::Animator>();
        actor->onComplete.Add([this](const std::string& name) { heard.push_back(name); });
    }

    engine::Animator* animator = nullptr;
    EntityActor* actor = nullptr;
    std::vector<std::string> heard;
};

TEST_F(EntityActorTest, AOneShotReportsOnceItsLengthHasRunAndEveryFrameAfter) {
    actor->Play("swing", 2.0f);
    EXPECT_EQ(animator->speed, 2.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("swing"));
    EXPECT_TRUE(animator->IsInTransition(0)) << "a cross-fade of 0.2 seconds";
    // Even at speed 2 there is no report yet after 20 frames, 0.33 seconds, although the half
    // second clip would be through after 0.25.
    Frames(20);  // a third of a second
    EXPECT_TRUE(heard.empty());

    actor->Play("swing");
    // By now 40 frames, 0.67 seconds, have passed since the first Play, more than the clip's
    // length, so silence shows that the second Play reset the clock. Twelve more make 32 frames
    // since then, 0.53 seconds, just past the half second.
    Frames(20);
    EXPECT_TRUE(heard.empty()) << "playing it again restarts the timing";
    Frames(12);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "swing");
    const size_t count = heard.size();
    Frames(3);
    EXPECT_EQ(heard.size(), count + 3) << "repeated while the state stays current";
}

TEST_F(EntityActorTest, ALoopOrAStateNotYetCurrentNeverReports) {
    actor->Play("idle");
    Frames(120);
    EXPECT_TRUE(heard.empty()) << "a looping state never completes";

    actor->Play("swing");
    // Goes to the animator behind the actor's back: the actor still waits for "swing" while "idle"
    // is current.
    animator->Play("idle");  // the controller went elsewhere
    Frames(60);
    EXPECT_TRUE(heard.empty()) << "the current state is not the one played";
}

TEST_F(EntityActorTest, AStateTheModelLacksIsLoggedAndNeverReports) {
    engine::Log::Capture log;
    actor->Play("fly");
    Frames(90);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fly"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(EntityActorTest, AModelWithoutAnAnimatorPlaysNothing) {
    engine::GameObject& bare = engine::GameObject::Create("bare");
    EntityActor& lone = bare.AddComponent<EntityActor>();
    lone.onComplete.Add([this](const std::string& name) { heard.push_back(name); });
    lone.Play("swing");
    lone.SetFloat("speed", 1.0f);
    Frames(60);
    EXPECT_EQ(lone.animator(), nullptr);
    // The name is recorded even though there is nothing to play it on; without an animator, Play
    // and SetFloat must simply return.
    EXPECT_EQ(lone.animName(), "swing");
    EXPECT_TRUE(heard.empty());
}

}  // namespace
