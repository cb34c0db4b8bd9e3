/*
 * Drives an animator frame by frame through a small three-state controller and compares the event
 * names that reach a component on the same object. The fixture decodes the controller from JSON,
 * attaches the recording component and the animator to one object, and keeps the recorded lines
 * outside that object. Tests then start states, advance time in chosen steps, and look at the
 * lines and at the state's normalized time. A last group feeds the controller decoder bad
 * documents directly, without any object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The numbers are picked for the frame steps used below: idle has an event at its very start,
// attack has one inside and one exactly at its end, and run plays at double speed.
constexpr const char* kController = R"({"default": "idle", "states": [
  {"name": "idle", "length": 1.0, "loop": true, "events": [{"time": 0.0, "function": "Breathe"}]},
  {"name": "attack", "length": 0.5, "events": [{"time": 0.3, "function": "Hit"}, {"time": 0.5, "function": "End"}]},
  {"name": "run", "length": 0.4, "loop": true, "speed": 2}]})";

// Writes the events it gets; may react to one by changing the state or destroying its object.
class EventLog : public Component, public AnimationEventReceiver {
public:
    explicit EventLog(std::vector<std::string>* lines) : lines_(lines) {}
    // A clone copies the pointer and the reaction too, so it would write into the same list as its
    // source.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EventLog>(*this); }
    void OnAnimationEvent(const std::string& functionName) override {
        lines_->push_back(functionName);
        // The name is recorded before the reaction runs, because the reaction may destroy this
        // component's object.
        if (functionName == onEvent && react) react(*this);
    }
    std::string onEvent;
    std::function<void(EventLog&)> react;

private:
    std::vector<std::string>* lines_;
};

std::shared_ptr<AnimatorController> Controller() {
    std::string error;
    auto controller = AnimatorController::Decode("hero", kController, error);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(controller) << error;
    return controller;
}

}  // namespace

class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& hero = GameObject::Create("hero");
        log = &hero.AddComponent<EventLog>(&lines);
        animator = &hero.AddComponent<Animator>();
        animator->setRuntimeAnimatorController(Controller());
    }
    // Owned by the fixture and not by the component, so the lines can still be read after a test
    // destroys the hero.
    std::vector<std::string> lines;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StatesRunInScaledTimeAndEventsFireOncePerPass) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    Frames(1, 0.25f);
    EXPECT_EQ(lines, std::vector<std::string>{"Breathe"}) << "an event at the start fires on entry";
    // Five frames of 0.25 s make 1.25 s of a 1 s loop. The event at 0 fires again when the clip
    // wraps at 1.0, and normalized time keeps the finished pass, giving 1.25 instead of 0.25.
    Frames(4, 0.25f);  // round once more
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-4f);

    lines.clear();
    animator->Play("attack");
    Frames(1, 0.2f);
    EXPECT_TRUE(lines.empty());
    Frames(1, 0.2f);
    EXPECT_EQ(lines, std::vector<std::string>{"Hit"});
    // Time goes from 0.4 to 0.6 s and passes the event at 0.5, the clip's end. The two further
    // frames must add nothing, and normalized time stays at 1.0.
    Frames(3, 0.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Hit", "End"})) << "a clip that does not loop ends once";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    animator->speed = 0.5f;
    animator->Play("run");
    Frames(1, 0.1f);  // 0.1 s * 0.5 * 2 = 0.1 s of a 0.4 s clip
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, CrossFadeTransitionsAndUnknownStatesChangeNothing) {
    // The duration here is a fraction of the target's length: 0.2 * 0.5 s = 0.1 s. After 0.05 s
    // the fade is still running, after 0.11 s it is over. The target already counts as the current
    // state from the call on.
    animator->CrossFade("attack", 0.2f);  // 0.1 s of the attack's length
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1, 0.05f);
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1, 0.06f);
    EXPECT_FALSE(animator->IsInTransition(0));

    Log::Capture capture;
    // An unknown name is a warning, and the state that was playing stays current.
    animator->Play("fly");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "fly"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
    EXPECT_FALSE(animator->HasState(0, "fly"));
    EXPECT_TRUE(animator->HasState(0, "run"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(1).state) << "only layer 0 is kept";

    animator->SetFloat("Speed", 2.5f);
    animator->SetBool("Dead", true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator->GetBool("Dead"));
    // Reading a parameter that was never set gives zero.
    EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.0f);

    // The 0.2 s are counted in the state's own time, which runs at double speed: 0.05 s of frame
    // time gives 0.1, and 0.11 s gives 0.22. Read as a fraction of the 0.4 s clip, the fade would
    // last 0.08 and be over after the first frame.
    animator->CrossFadeInFixedTime("run", 0.2f);  // seconds, whatever the clip's length
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
    Frames(1, 0.05f);  // 0.1 s of the twice-as-fast state
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1, 0.06f);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, AReceiverThatChangesTheStateOrDestroysTheObjectEndsTheOldClipsEvents) {
    animator->Play("attack");
    log->onEvent = "Hit";
    // The reaction runs in the middle of event delivery. The frame also covers the attack's "End"
    // at 0.5 s, which must be dropped once the state has changed, and idle's own first event waits
    // for the next frame.
    log->react = [this](EventLog&) { animator->Play("idle"); };
    Frames(1, 0.6f);  // passes both events of the attack in one frame
    EXPECT_EQ(lines, (std::vector<std::string>{"Hit"}));
    Frames(1, 0.1f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Hit", "Breathe"})) << "the new state starts from its entry";

    lines.clear();
    animator->Play("attack");
    // Uses the component it is handed to reach the object. After the next frame only the fixture's
    // list is read, because the hero and the pointers to its components may no longer be used.
    log->react = [](EventLog& self) { Destroy(self.gameObject()); };
    Frames(1, 0.6f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Hit"}));
}

TEST(AnimatorController, BadControllersAreRefusedWithTheirCause) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"not JSON", "{"},
        {"no states", R"({"default": "a"})"},
        {"a state without a name", R"({"states": [{"length": 1}]})"},
        {"a name twice", R"({"states": [{"name": "a"}, {"name": "a"}]})"},
        {"a zero length", R"({"states": [{"name": "a", "length": 0}]})"},
        {"a length as text", R"({"states": [{"name": "a", "length": "1"}]})"},
        {"an event past the clip",
         R"({"states": [{"name": "a", "length": 1, "events": [{"time": 2, "function": "f"}]}]})"},
        {"an event without a name", R"({"states": [{"name": "a", "events": [{"time": 0.5}]}]})"},
        // Beyond a float's range they would be infinite, and an endless looping clip has no cycle count.
        {"a length beyond a float", R"({"states": [{"name": "a", "length": 1e39, "loop": true}]})"},
        {"a speed beyond a float", R"({"states": [{"name": "a", "speed": -1e39}]})"},
    };
    for (const auto& [why, text] : cases) {
        // A fresh string for each case, so a message can only come from this decode.
        std::string error;
        EXPECT_FALSE(AnimatorController::Decode("c", text, error)) << why;
        EXPECT_FALSE(error.empty()) << why;
    }
    std::string error;
    // The accepted state has no length either, so leaving it out is allowed, and the speed case
    // above is refused for its speed and not for the missing length.
    auto controller =
        AnimatorController::Decode("c", R"({"default": "none", "states": [{"name": "a"}]})", error);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->defaultState(), 0) << "an unknown default falls back to the first state";
}
