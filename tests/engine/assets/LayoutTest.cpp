/*
 * Parses JSON descriptions of object trees, builds live objects from them, and checks the order in
 * which building and waking happen. The fixture registers a factory for a test component that
 * records what it sees on waking, and the factory defers its link to another object by path.
 * Further tests refuse malformed trees and read layouts, text and pictures out of a bundle. The
 * type registry and the wake list are shared state, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Layout.h"
#include "pack/BundleWriter.h"
#include "support/EngineTest.h"

namespace {

// Records what it saw when it woke: its property, and how many children its object had by then.
class Probe : public engine::Component {
public:
    std::string label;
    // Stays at -1 if Awake never ran, which differs from waking with no children.
    int childrenAtAwake = -1;
    engine::Ref<engine::GameObject> target;
    // One list for all probes, so it shows waking order across objects. It outlives each test and
    // must be emptied before the next.
    static std::vector<std::string>& awakeOrder() {
        static std::vector<std::string> order;
        return order;
    }

protected:
    void Awake() override {
        childrenAtAwake = transform().childCount();
        awakeOrder().push_back(label);
    }
};

class LayoutTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::awakeOrder().clear();
        engine::ComponentRegistry::Reset();
        engine::ComponentRegistry::Register(
            "Probe",
            [](engine::GameObject& owner, const nlohmann::json& props, engine::LayoutContext& context) {
                auto& probe = owner.AddComponent<Probe>();
                // The label is set after the component is added. The recorded order holds these
                // labels, so it comes out right only if Awake waits until the factory has filled
                // in the fields.
                probe.label = props.value("label", "");
                if (props.contains("target")) {
                    const std::string path = props["target"];
                    // The path may name an object that does not exist yet, so the lookup is put
                    // off. The probe and the context are captured by reference and must still be
                    // alive when the deferred call runs; the path is a local and is therefore
                    // copied.
                    context.Defer([&probe, &context, path] {
                        if (auto* t = context.root().transform().Find(path))
                            probe.target = t->gameObject().ref();
                    });
                }
                // The cast gives the lambda a base-class pointer as its return type.
                return static_cast<engine::Component*>(&probe);
            });
    }
    void TearDown() override {
        engine::ComponentRegistry::Reset();
        EngineTest::TearDown();
    }
};

// "Glow" has no factory, so it costs a warning and not the whole layout. "Hidden" is inactive, so
// its probe is built but does not wake.
constexpr const char* kWindow = R"({
  "name": "UIStart", "layer": 5,
  "transform": {"localPosition": [1, 2, 3], "localScale": [2, 2, 2]},
  "components": [{"type": "Probe", "properties": {"label": "root", "target": "Panel/Button"}},
                 {"type": "Glow", "properties": {}}],
  "children": [
    {"name": "Panel", "children": [
      {"name": "Button", "tag": "Btn", "components": [{"type": "Probe", "properties": {"label": "button"}}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe", "properties": {"label": "hidden"}}]}
  ]})";

}  // namespace

TEST_F(LayoutTest, BuildsTheWholeTreeBeforeAnythingWakes) {
    std::string error;
    auto layout = engine::Layout::Parse("uistart", kWindow, error);
    ASSERT_TRUE(layout) << error;
    engine::Log::Capture log;
    engine::GameObject& root = layout->Instantiate();
    EXPECT_EQ(root.name(), "UIStart(Clone)");
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(root.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(root.transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Glow"));

    auto* probe = root.GetComponent<Probe>();
    ASSERT_TRUE(probe);
    // Panel and Hidden were both attached before the root woke, hence 2. The wake list has the
    // root before its descendant and no "hidden".
    EXPECT_EQ(probe->childrenAtAwake, 2);
    EXPECT_EQ(Probe::awakeOrder(), (std::vector<std::string>{"root", "button"}));
    engine::Transform* button = root.transform().Find("Panel/Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->gameObject().tag(), "Btn");
    EXPECT_TRUE(probe->target == button->gameObject().ref());
    engine::Transform* hidden = root.transform().Find("Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->gameObject().activeSelf());

    // Instantiating again under a parent gives an independent copy.
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    engine::GameObject& second = layout->Instantiate(&holder.transform());
    EXPECT_EQ(second.transform().parent(), &holder.transform());
    EXPECT_NE(&second, &root);
    // The second copy wakes its own root and button, so 2 + 2 = 4.
    EXPECT_EQ(Probe::awakeOrder().size(), 4u);
}

TEST_F(LayoutTest, MalformedLayoutsAreRejected) {
    std::string deep = R"({"name":"x"})";
    // The loop wraps kMaxDepth + 1 times. With the outermost object at depth 0, the innermost one
    // lies at kMaxDepth + 1, one past the constant.
    for (int i = 0; i <= engine::Layout::kMaxDepth; ++i) deep = R"({"children":[)" + deep + "]}";
    const std::string texts[] = {
        "not json",
        "[]",
        R"({"name": 5})",
        R"({"children": {}})",
        R"({"children": [3]})",
        R"({"components": [{"properties": {}}]})",
        R"({"components": [{"type": "Probe", "properties": []}]})",
        R"({"transform": {"localPosition": [1, 2]}})",
        R"({"transform": {"localScale": ["a", 1, 1]}})",
        R"({"active": "yes"})",
        deep,
    };
    for (const auto& text : texts) {
        std::string error;
        // The message is cut to 60 characters because the nested text is very long.
        EXPECT_FALSE(engine::Layout::Parse("bad", text, error)) << text.substr(0, 60);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(LayoutTest, BundlesDecodeLayoutsPicturesAndText) {
    std::string error;
    const auto bytes = pack::BundleWriter::Make(
        {{"uistart.prefab", kWindow}, {"notes.txt", "plain"}, {"broken.png", "not a png"}}, error);
    ASSERT_TRUE(bytes) << error;
    auto bundle = engine::AssetBundle::LoadFromMemory(*bytes);
    ASSERT_TRUE(bundle);
    // The first entry is the main asset; its extension makes it a layout, and its name is the file
    // name without that extension.
    auto main = bundle->mainAsset();
    ASSERT_TRUE(std::dynamic_pointer_cast<engine::Layout>(main));
    EXPECT_EQ(main->name(), "uistart");
    EXPECT_EQ(bundle->LoadAsset("uistart.prefab"), main);  // decoded once
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("notes")->text(), "plain");
    // The same entry was already decoded as a layout, so asking for text must not hand back that
    // earlier object.
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("uistart")->text(), kWindow);  // raw bytes of any entry
    engine::Log::Capture log;
    // A bad picture does not stop the bundle from opening; the error appears when the picture
    // itself is asked for.
    EXPECT_FALSE(bundle->LoadAsset("broken.png"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.png"));
    EXPECT_FALSE(bundle->LoadAsset("absent"));

    bundle->Unload(false);
    EXPECT_EQ(main->name(), "uistart");  // taken assets outlive the bundle
    EXPECT_FALSE(bundle->LoadAsset("notes"));
}
