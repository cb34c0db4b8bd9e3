/*
 * Checks in which order and after what time a listener on an object with a collider reports down,
 * up, click, double click and long press. Each callback appends a word to a shared log, which the
 * tests compare after driving the pointer and the clock. The double click callback is added per
 * test because its mere presence delays a single click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "support/CanvasTest.h"
#include "ui/framework/EventMouseListener.h"

using namespace engine;

namespace {

constexpr glm::vec2 kCentre{400, 300};

// A box in front of the camera at the screen's centre, its listener writing into `log`.
class EventMouseListenerTest : public testing_support::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        GameObject::Create("Camera").AddComponent<Camera>();
        target = &GameObject::Create("target");
        target->transform().setPosition({0, 0, 5});
        target->AddComponent<BoxCollider>();
        listener = &EventMouseListener::Get(*target, false);
        listener->OnDown = [this] { log.push_back("down"); };
        listener->OnUp = [this] { log.push_back("up"); };
        listener->OnClick = [this] { log.push_back("click"); };
    }
    void WithDoubleClick() {
        listener->OnDoubleClick = [this] { log.push_back("double"); };
    }
    void WithLongPress() {
        listener->OnLongPress = [this] { log.push_back("long"); };
    }

    // Plain pointers that own nothing: once a test has destroyed the target, neither may be used.
    GameObject* target = nullptr;
    EventMouseListener* listener = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventMouseListenerTest, ClickWithoutDoubleClickCallbackIsImmediate) {
    Click(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

TEST_F(EventMouseListenerTest, SingleClickWaitsForTheDoubleClickDelay) {
    WithDoubleClick();
    Click(kCentre);
    // Apart from the frames Click itself takes, the click is missing after 0.15 seconds and there
    // after 0.25, so the delay lies between.
    Runtime::Step(0.15f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    Runtime::Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventMouseListenerTest, SecondClickWithinTheDelayIsADoubleClickOnly) {
    WithDoubleClick();
    Click(kCentre);
    Click(kCentre);
    // Half a second is longer than the delay, which proves that the first single click was dropped
    // and not just late.
    Runtime::Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "down", "double", "up"}));
}

TEST_F(EventMouseListenerTest, LongPressFiresOnceInTheFirstFramePastTheDelay) {
    WithLongPress();
    Down(kCentre);
    Runtime::Step(0.45f);
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    // This brings the press to 0.55 seconds and over the limit. The further second with the
    // pointer still down must not add another "long".
    Runtime::Step(0.1f);
    Runtime::Step(1.0f);
    Up(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "long", "click", "up"}));
}

TEST_F(EventMouseListenerTest, ReleaseBeforeTheDelayCancelsTheLongPress) {
    WithLongPress();
    Down(kCentre);
    Runtime::Step(0.3f);
    Up(kCentre);
    // A timer left running after the release would log "long" within this second.
    Runtime::Step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

TEST_F(EventMouseListenerTest, TouchClicksLikeTheMouse) {
    Touch(0, TouchPhase::Began, kCentre);
    Step();
    Touch(0, TouchPhase::Ended, kCentre);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
}

TEST_F(EventMouseListenerTest, TapOnACanvasElementAboveIsIgnored) {
    Box("panel", kCentre, {200, 200});
    Click(kCentre);
    Runtime::Step(1.0f);
    // The panel covers the collider, so not even "down" may be logged.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventMouseListenerTest, GetKeepsOneListenerAndTakesTheNewMode) {
    EXPECT_EQ(&EventMouseListener::Get(*target, true), listener);
    EXPECT_EQ(target->GetComponents<EventMouseListener>().size(), 1u);
    EXPECT_TRUE(listener->isContains());
}

TEST_F(EventMouseListenerTest, ObjectDestroyedInsideItsOwnCallback) {
    WithDoubleClick();
    listener->OnUp = [this] {
        log.push_back("up");
        Destroy(*target);
    };
    Click(kCentre);
    // The single click held back for a possible double click must vanish with its object, so
    // neither this wait nor the next click adds to the log.
    Runtime::Step(0.5f);
    Click(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
