/*
 * Drives component hooks, activation, destruction, scene loading, instantiation and frame
 * callbacks by stepping the runtime by hand, then compares what ran with an exact list. Recording
 * components append "tag.Hook" to the vector that `journal` points at, which the fixture sets to
 * its own log before a test body starts. Take hands over the entries and empties the log, so each
 * expectation covers only what happened since the previous Take. Order matters throughout: the
 * lists show both the sequence of hooks and the sequence of objects within one hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "support/EngineTest.h"
#include "support/FrameDriver.h"

using namespace engine;

namespace {
// Set by the fixture's SetUp. The hooks dereference it without a check, so no recording component
// may be created before that.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    // The quote added to the tag tells a copy's hooks from its template's: a clone of "p" logs as
    // "p'".
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Recorder>(tag_ + "'"); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal->push_back(tag_ + "." + hook); }
    std::string tag_;
};

// Frame hooks of their own beside base ones: only LateUpdate here, and Update and FixedUpdate on a kind of
// engine component that has none.
class LateOnly : public Component {
public:
    explicit LateOnly(std::string tag) : tag_(std::move(tag)) {}

protected:
    void LateUpdate() override { journal->push_back(tag_ + ".LateUpdate"); }

private:
    std::string tag_;
};

class MovingBox : public BoxCollider {
public:
    explicit MovingBox(std::string tag) : tag_(std::move(tag)) {}

protected:
    void FixedUpdate() override { journal->push_back(tag_ + ".FixedUpdate"); }
    void Update() override { journal->push_back(tag_ + ".Update"); }

private:
    std::string tag_;
};

class Lifecycle : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Every test gets a fixture object of its own, and so a log of its own, which is why the
        // pointer is set again each time.
        journal = &log;
    }
    // Copies before clearing, so a bare call with its result dropped serves to discard the entries
    // left by a test's setup.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    // An object named and tagged `name`, recording its hooks.
    static GameObject& Make(const char* name, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        // Under an active parent the component wakes inside this call, so Awake and OnEnable are
        // already in the log when Make returns.
        go.AddComponent<Recorder>(name);
        return go;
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

TEST_F(Lifecycle, HooksRunInOrderAcrossFramesAndDestruction) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>("r");
    // Both hooks ran inside AddComponent, before any frame. Start waits for the first step and
    // then runs once, which is why the second step's list lacks it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Runtime::Step(0.016f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    Runtime::Step(0.016f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate"}));

    // `go` dangles once the object is freed, so the checks after destruction go through a Ref,
    // which then reads as false and gives null.
    Ref<GameObject> ref = go.ref();
    Destroy(go);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Runtime::Step(0.016f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}))
        << "a destroyed object finishes its frame, then goes";
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationAndUpdateInRegistrationOrder) {
    GameObject& parent = GameObject::Create("p");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("c", &parent.transform());
    // The child is not switched off itself, but its parent is, so adding the component wakes
    // nothing and only "o" shows up in the log.
    child.AddComponent<Recorder>("c");
    GameObject& other = GameObject::Create("o");
    other.AddComponent<Recorder>("o");
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Runtime::Step(0.016f);
    // "o" comes before "c" although "c" was added first: a component takes its place when it is
    // first enabled, and "c" had to wait for its parent. Each hook also visits all components
    // before the next hook begins.
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.Start", "c.Start", "o.Update", "c.Update", "o.LateUpdate",
                                                "c.LateUpdate"}));
    // Switching off the parent disables the child's component at once, without waiting for a
    // frame, and does not destroy it.
    parent.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    Runtime::Step(0.016f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"o.Update", "o.LateUpdate"}));
}

TEST_F(Lifecycle, EachFrameHookRunsEveryFrameOnTheComponentsThatHaveItInRegistrationOrder) {
    // The fixed step equals the frame time passed to Frames, so each steady frame holds exactly
    // one FixedUpdate.
    Time::setFixedDeltaTime(0.02f);
    GameObject::Create("late").AddComponent<LateOnly>("late");
    GameObject::Create("box").AddComponent<MovingBox>("box");
    Make("rec");
    GameObject::Create("late2").AddComponent<LateOnly>("late2");
    // The first frame also runs the Starts, so its entries are thrown away and the loop below
    // compares steady frames only.
    Frames(1, 0.02f);
    Take();
    // The components were registered as late, box, rec, late2. Each hook keeps that order and
    // skips those without it: Update visits box and rec, LateUpdate visits late, rec and late2.
    const std::vector<std::string> frame{"box.FixedUpdate", "box.Update",     "rec.Update",
                                         "late.LateUpdate", "rec.LateUpdate", "late2.LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        Frames(1, 0.02f);
        EXPECT_EQ(Take(), frame) << "frame " << i;
    }
    // One made later joins each walk after those already there; its first fixed step waits for its Start.
    GameObject::Create("box2").AddComponent<MovingBox>("box2");
    Make("rec2");
    Take();
    Frames(1, 0.02f);
    // Fixed steps come before the Starts in a frame, so box2 has no FixedUpdate here, though it
    // does get its Update. Its own Start is not recorded, which leaves "rec2.Start" as the only
    // one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"box.FixedUpdate", "rec2.Start", "box.Update", "rec.Update",
                                                "box2.Update", "rec2.Update", "late.LateUpdate",
                                                "rec.LateUpdate", "late2.LateUpdate", "rec2.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndDestroyingParentFreesSubtree) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    auto& r = child.AddComponent<Recorder>("c");
    Take();
    r.setEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    Runtime::Step(0.016f);
    EXPECT_TRUE(Take().empty());

    Ref<GameObject> childRef = child.ref();
    Ref<Recorder> compRef(&r);
    Destroy(parent);
    Runtime::Step(0.016f);
    // OnDisable is missing because the component was already disabled by hand; it does not run a
    // second time on destruction.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    // The count includes children, so zero means that the child went with its parent and is not
    // left behind in the scene.
    EXPECT_EQ(Scenes::Active().objectCount(), 0u);
}

TEST_F(Lifecycle, SceneLoadDestroysAllButKeptObjects) {
    Scenes::Register("Next", [] { GameObject::Create("fresh"); });
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Recorder>("k");
    DontDestroyOnLoad(kept);
    GameObject& gone = GameObject::Create("gone");
    gone.AddComponent<Recorder>("g");
    Take();
    Ref<GameObject> keptRef = kept.ref(), goneRef = gone.ref();

    auto op = Scenes::LoadAsync("Next");
    // While activation is held back, the load stops at progress 0.9 and the old scene stays alive,
    // however many of these frames pass.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(goneRef);
    Take();
    // With the hold released, one frame is enough to finish: the old scene's objects go, the kept
    // one stays and the builder registered for "Next" has made "fresh".
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(Scenes::Active().name(), "Next");
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    // Lookup by name reaches kept objects too, not just those of the active scene.
    EXPECT_EQ(GameObject::Find("kept"), keptRef.get());
}

TEST_F(Lifecycle, InstantiateCopiesTheTreeWithCloneName) {
    GameObject& prefab = GameObject::CreateInScene("Box", Scenes::AssetStore());
    prefab.AddComponent<Recorder>("p");
    GameObject::Create("Lid", &prefab.transform()).AddComponent<Recorder>("lid");
    prefab.transform().setLocalPosition({1, 2, 3});
    EXPECT_TRUE(Take().empty()) << "templates in the asset store never wake";

    GameObject& copy = Instantiate(prefab);
    // Only the root's name gets the suffix; the child is still found as plain "Lid" below.
    EXPECT_EQ(copy.name(), "Box(Clone)");
    EXPECT_EQ(copy.scene(), &Scenes::Active());
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_NE(copy.transform().Find("Lid"), nullptr);
    auto hooks = Take();
    // The copy wakes because it lands in the active scene. The parent runs both its hooks before
    // the child runs its first.
    EXPECT_EQ(hooks, (std::vector<std::string>{"p'.Awake", "p'.OnEnable", "lid'.Awake", "lid'.OnEnable"}));
}

TEST_F(Lifecycle, CreatedDestroyedAndReparentedObjectsKeepUpdateRootAndDestructionOrder) {
    // Made before the others, so its change runs ahead of their Update in the same frame, as the
    // position of "d.Awake" in the expected list shows.
    auto& driver = GameObject::Create("driver").AddComponent<testing_support::FrameDriver>();
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    GameObject& b1 = Make("b1", &b);
    GameObject& b2 = Make("b2", &b);
    GameObject& c = Make("c");
    Runtime::Step(0.016f);
    Take();

    GameObject* d = nullptr;
    GameObject* e = nullptr;
    // Destruction, reparenting and creation are mixed within one frame on purpose, so that each
    // could upset the order kept for the others. Destroy only queues: b1 and a still run their
    // Update and LateUpdate.
    driver.change = [&] {
        Destroy(b1);
        c.transform().SetParent(&b.transform());
        b2.transform().SetParent(nullptr);  // back among the roots, where it came in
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
    // a is destroyed and c has moved under b, which leaves b2 at index 2, ahead of d. Sibling
    // indices count among the roots when there is no parent.
    EXPECT_EQ(Names(Scenes::Active().GetRootGameObjects()),
              (std::vector<std::string>{"driver", "b", "b2", "d"}));
    EXPECT_EQ(b2.transform().GetSiblingIndex(), 2);
    EXPECT_EQ(d->transform().GetSiblingIndex(), 3);
    // b1 is gone and b2 has left, so c, which joined first, has index 0 and e has index 1.
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"c", "e"}));
    EXPECT_EQ(e->transform().GetSiblingIndex(), 1);
    // The six are driver, b, b2, c, d and e.
    EXPECT_EQ(Scenes::Active().objectCount(), 6u);

    Runtime::Step(0.016f);
    // Moving b2 and c in the tree did not change their place in the update order; d and e come
    // after them because they were made later.
    EXPECT_EQ(Take(), (std::vector<std::string>{"d.Start", "e.Start", "b.Update", "b2.Update", "c.Update",
                                                "d.Update", "e.Update", "b.LateUpdate", "b2.LateUpdate",
                                                "c.LateUpdate", "d.LateUpdate", "e.LateUpdate"}));

    Destroy(b);
    Destroy(*e);  // freed with its parent before its own turn
    d->transform().SetParent(&b2.transform());
    Runtime::Step(0.016f);
    // b goes first, then its children from last to first, e before c. The hooks of e appear once
    // although it was queued itself as well as through its parent.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Update", "b2.Update", "c.Update", "d.Update", "e.Update",
                                                "b.LateUpdate", "b2.LateUpdate", "c.LateUpdate",
                                                "d.LateUpdate", "e.LateUpdate", "b.OnDisable", "b.OnDestroy",
                                                "e.OnDisable", "e.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(Names(Scenes::Active().GetRootGameObjects()), (std::vector<std::string>{"driver", "b2"}));
    EXPECT_EQ(ChildNames(b2), (std::vector<std::string>{"d"}));
    // Driver, b2 and d remain; d is now a child of b2 but still counts.
    EXPECT_EQ(Scenes::Active().objectCount(), 3u);
}

TEST_F(Lifecycle, FrameCallbacksAddedOrRemovedWhileTheyRunTakeEffectOnTheNextWalk) {
    std::vector<std::string> calls;
    Runtime::CallbackId second = 0;
    Runtime::CallbackId third = 0;
    const Runtime::CallbackId first = Runtime::AddFrameCallback([&] {
        calls.push_back("first");
        // `third` is zero until the first run adds its callback, so the removal and the addition
        // happen once and later runs only record "first".
        if (third != 0) return;
        Runtime::RemoveCallback(second);
        third = Runtime::AddFrameCallback([&] { calls.push_back("third"); });
    });
    second = Runtime::AddFrameCallback([&] { calls.push_back("second"); });
    Runtime::Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}))
        << "removed before its turn, added after the walk began";
    Runtime::Step(0.016f);
    // `calls` is not cleared between the steps: the leading "first" is from step one, and "first",
    // "third" are from step two.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "third"}));

    calls.clear();
    Runtime::RemoveCallback(first);
    {
        ScopedFrameCallback scoped([&] { calls.push_back("scoped"); });
        Runtime::Step(0.016f);
    }
    Runtime::Step(0.016f);
    // The scoped callback runs in the step inside its block and is removed at the closing brace,
    // so the last step adds only "third".
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "scoped", "third"}));
}
