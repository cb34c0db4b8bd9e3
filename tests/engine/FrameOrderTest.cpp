// Objects created, destroyed and re-parented within one frame: which hooks run in what order, where the
// objects end up among the roots and siblings, and how frame callbacks that change their own list run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// The notes of a test write here without knowing the fixture. SetUp points it at the log of the
// running test, which must happen before the first Note is made, as Awake already writes through
// it unchecked.
std::vector<std::string>* journal = nullptr;

// Records each of its hooks as "tag.Hook", so that a whole frame can be compared as one list.
// Awake and OnEnable are written while the component is being added, the others as frames run.
class Note : public Component {
public:
    explicit Note(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { journal->push_back(tag_ + "." + hook); }
    std::string tag_;
};

// Runs a change once, from its Update.
class Driver : public Component {
public:
    std::function<void()> change;

protected:
    void Update() override {
        if (!change) return;
        // Taken out and cleared before it runs, so it happens once, and a change set from inside
        // the call would not be wiped afterwards. The explicit null matters because a moved-from
        // std::function has no specified state.
        auto run = std::move(change);
        change = nullptr;
        run();
    }
};

class FrameOrderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    GameObject& Make(const char* name, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go.AddComponent<Note>(name);
        return go;
    }
    // Empties the log as it hands it over, so each comparison covers only the hooks since the one
    // before.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (const GameObject* o : objects) out.push_back(o->name());
        return out;
    }
    static std::vector<std::string> ChildNames(const GameObject& parent) {
        std::vector<std::string> out;
        for (const Transform* t : parent.transform().children()) out.push_back(t->gameObject().name());
        return out;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(FrameOrderTest, CreatedDestroyedAndReparentedObjectsKeepUpdateRootAndDestructionOrder) {
    // Created first, so its Update runs before those of the noted objects and the change falls at
    // the start of the frame. It carries no Note and therefore never shows in the lists.
    Driver& driver = GameObject::Create("driver").AddComponent<Driver>();
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    GameObject& b1 = Make("b1", &b);
    GameObject& b2 = Make("b2", &b);
    GameObject& c = Make("c");
    Runtime::Step(0.016f);
    // Drops the lines of setup and of the first frame, leaving only the frame with the change.
    Take();

    GameObject* d = nullptr;
    GameObject* e = nullptr;
    driver.change = [&] {
        // Destroy only queues the object: b1 and a still get Update and LateUpdate in this frame.
        // Their place in the queue, b1 before a, decides the order of their last hooks.
        Destroy(b1);
        c.transform().SetParent(&b.transform());
        b2.transform().SetParent(nullptr);  // back among the roots, where it came in
        // Awake and OnEnable run inside this call, in the middle of the driver's Update; Start and
        // the first Update wait for the next frame.
        d = &Make("d");
        Destroy(a);
        e = &Make("e", &b);
    };
    Runtime::Step(0.016f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"d.Awake", "d.OnEnable", "e.Awake", "e.OnEnable", "a.Update",
                                        "b.Update", "b1.Update", "b2.Update", "c.Update", "a.LateUpdate",
                                        "b.LateUpdate", "b1.LateUpdate", "b2.LateUpdate", "c.LateUpdate",
                                        "b1.OnDisable", "b1.OnDestroy", "a.OnDisable", "a.OnDestroy"}))
        << "what is made in a frame starts in the next; what is destroyed finishes the frame, in queue order";
    // The change leaves a destroyed and c below b. b2 joined the roots before d was made, so it
    // stands ahead of d, at 2 and 3.
    EXPECT_EQ(Names(Scenes::Active().GetRootGameObjects()),
              (std::vector<std::string>{"driver", "b", "b2", "d"}));
    EXPECT_EQ(b2.transform().GetSiblingIndex(), 2);
    EXPECT_EQ(d->transform().GetSiblingIndex(), 3);
    // b1 is destroyed and b2 moved out; c was attached before e was created, which gives them the
    // indices 0 and 1.
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"c", "e"}));
    EXPECT_EQ(e->transform().GetSiblingIndex(), 1);
    // driver, b, b2, c, d and e remain, children counted as well as roots.
    EXPECT_EQ(Scenes::Active().objectCount(), 6u);

    Runtime::Step(0.016f);
    // Both Start hooks run before any Update. The updates follow the order of creation and not the
    // tree: c still comes after b2, though it is now a child of b.
    EXPECT_EQ(Take(), (std::vector<std::string>{"d.Start", "e.Start", "b.Update", "b2.Update", "c.Update",
                                                "d.Update", "e.Update", "b.LateUpdate", "b2.LateUpdate",
                                                "c.LateUpdate", "d.LateUpdate", "e.LateUpdate"}));

    // Takes its children c and e along. Their hooks follow those of b, with e before c, the
    // reverse of their sibling order.
    Destroy(b);
    Destroy(*e);  // freed with its parent before its own turn
    d->transform().SetParent(&b2.transform());
    Runtime::Step(0.016f);
    // Although e was queued twice over, through its parent and by itself, its OnDisable and
    // OnDestroy appear once.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Update", "b2.Update", "c.Update", "d.Update", "e.Update",
                                                "b.LateUpdate", "b2.LateUpdate", "c.LateUpdate",
                                                "d.LateUpdate", "e.LateUpdate", "b.OnDisable", "b.OnDestroy",
                                                "e.OnDisable", "e.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(Names(Scenes::Active().GetRootGameObjects()), (std::vector<std::string>{"driver", "b2"}));
    EXPECT_EQ(ChildNames(b2), (std::vector<std::string>{"d"}));
    // driver, b2 and d are left; d survives because its new parent b2 is not destroyed.
    EXPECT_EQ(Scenes::Active().objectCount(), 3u);
}

TEST_F(FrameOrderTest, FrameCallbacksAddedOrRemovedWhileTheyRunTakeEffectOnTheNextWalk) {
    std::vector<std::string> calls;
    Runtime::CallbackId second = 0;
    Runtime::CallbackId third = 0;
    // The callback captures second and third by reference, so it sees the ids that are assigned
    // after it has been registered.
    const Runtime::CallbackId first = Runtime::AddFrameCallback([&] {
        calls.push_back("first");
        // Zero means that the swap has not happened yet, so later frames only record the call and
        // do not add another third.
        if (third != 0) return;
        Runtime::RemoveCallback(second);
        third = Runtime::AddFrameCallback([&] { calls.push_back("third"); });
    });
    second = Runtime::AddFrameCallback([&] { calls.push_back("second"); });
    Runtime::Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}))
        << "removed before its turn, added after the walk began";
    Runtime::Step(0.016f);
    // The second walk uses the changed list: first stays, second is gone and third now has its
    // turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "third"}));

    calls.clear();
    Runtime::RemoveCallback(first);
    {
        // The callback is registered only while this object lives, so the step after the block no
        // longer calls it.
        ScopedFrameCallback scoped([&] { calls.push_back("scoped"); });
        Runtime::Step(0.016f);
    }
    Runtime::Step(0.016f);
    // The step inside the block calls third and then scoped, in order of registration; the step
    // after it calls third alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "scoped", "third"}));
}
