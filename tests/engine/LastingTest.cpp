#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Its hooks reach the runtime, as a game component's do.
class Busy : public Component {
protected:
    void OnDisable() override {
        Runtime::RemoveCallback(Runtime::AddFrameCallback([] {}));
    }
};

Routine Forever() {
    for (;;) co_await NextFrame{};
}

// Engine objects of every kind the engine keeps lists of.
GameObject& Populate(const std::string& name) {
    GameObject& root = GameObject::Create(name);
    root.AddComponent<Busy>().StartRoutine(Forever());
    root.AddComponent<Camera>();
    GameObject& panel = GameObject::CreateWith<ui::RectTransform>(name + " canvas", &root.transform());
    panel.AddComponent<ui::Canvas>();
    panel.AddComponent<ui::GraphicRaycaster>();
    panel.AddComponent<ui::EventSystem>();
    GameObject::CreateInScene(name + " kept", Scenes::Kept()).AddComponent<Busy>();
    return root;
}

// Quits as a process may: objects still in the scenes, one queued for destruction, a frame callback.
[[noreturn]] void ExitWithObjectsAlive() {
    Populate("world");
    Destroy(GameObject::Create("doomed"));
    Runtime::AddFrameCallback([] {});
    Runtime::Step(1.0f / 60.0f);
    std::exit(0);
}

// Something of the game's own kept in a static made before the engine's state, so that it goes after it.
struct Keeper {
    ScopedFrameCallback callback;
    Ref<GameObject> object;
    ~Keeper() {
        if (GameObject* o = object.get()) {
            o->SetActive(false);
            Destroy(*o);
        }
    }
};

[[noreturn]] void ExitWithAStaticThatLeavesObjects() {
    static Keeper keeper;
    keeper.object = &Populate("kept by the game");
    keeper.callback = ScopedFrameCallback([] {});
    Runtime::Step(1.0f / 60.0f);
    std::exit(0);
}

// Each run starts a fresh process, so the statics are made in the order the run uses them.
class LastingDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LastingDeathTest, TheProcessEndsCleanlyWithEngineObjectsAlive) {
    EXPECT_EXIT(ExitWithObjectsAlive(), testing::ExitedWithCode(0), "");
}

TEST_F(LastingDeathTest, AStaticMadeBeforeTheEngineStateMayStillUseItAsItGoes) {
    EXPECT_EXIT(ExitWithAStaticThatLeavesObjects(), testing::ExitedWithCode(0), "");
}

}  // namespace
