/*
 * Opens bundles that hold scene descriptions and loads those scenes by name through the scene
 * manager, either replacing the active scene or beside it. Opening a bundle is enough to make its
 * scenes known, and loading then advances as frames are run. The tests look at progress, at which
 * objects survive a load, and at what happens when a description is malformed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scenes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneAsset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "pack/BundleWriter.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::shared_ptr<AssetBundle> Bundle(const std::vector<pack::BundleEntry>& entries) {
    std::string error;
    auto bytes = pack::BundleWriter::Make(entries, error);
    EXPECT_TRUE(bytes) << error;
    // Most tests drop the returned pointer at once, so a scene must stay loadable after the caller
    // lets go of its bundle.
    return AssetBundle::LoadFromMemory(bytes.value_or(""), "scene bundle");
}

constexpr const char* kCamp = R"({"roots": [
  {"name": "Ground", "components": [{"type": "BoxCollider", "properties": {"size": [10, 1, 10]}}]},
  {"name": "Tent", "children": [{"name": "Door"}]}]})";

// Collects names in the order the scene returns its roots, so comparisons also check that order.
std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const GameObject* root : scene.GetRootGameObjects()) names.push_back(root->name());
    return names;
}

}  // namespace

class SceneAssetTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The camp's ground uses a BoxCollider, which must be a known component type before the
        // scene is built.
        PhysicsTypes::Register();
    }
};

TEST_F(SceneAssetTest, ABundledSceneLoadsByItsFileNameOnlyOnceActivationIsAllowed) {
    GameObject& kept = GameObject::Create("Kept");
    // Marks this object to survive the scene change, while "Old", made without the mark, must go
    // with its scene.
    DontDestroyOnLoad(kept);
    GameObject::Create("Old");
    ASSERT_TRUE(Bundle({{"home/camp_v002.scene", kCamp}}));
    ASSERT_TRUE(Scenes::Has("camp_v002"));

    auto operation = Scenes::LoadAsync("camp_v002");
    // Set before the first frame, or the load could finish at once. Until it is allowed again,
    // progress stays at 0.9 and the old scene's objects remain.
    operation->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        progress.push_back(operation->progress);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 0.9f, 0.9f, 0.9f})) << "held at 0.9";
    EXPECT_FALSE(operation->isDone);
    EXPECT_NE(GameObject::Find("Old"), nullptr);

    operation->allowSceneActivation = true;
    // Activation takes place during a frame, not in the assignment above.
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->failed);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(Scenes::Active().name(), "camp_v002");
    EXPECT_EQ(RootNames(Scenes::Active()), (std::vector<std::string>{"Ground", "Tent"}))
        << "names kept, no clone";
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("Tent/Door"), nullptr);
    ASSERT_NE(GameObject::Find("Ground"), nullptr);
    EXPECT_NE(GameObject::Find("Ground")->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(SceneAssetTest, AdditiveScenesJoinTheActiveOneAndLeaveAlone) {
    ASSERT_TRUE(Bundle({{"camp.scene", kCamp}}));
    ASSERT_TRUE(Bundle({{"sky.scene", R"({"roots": [{"name": "Cloud"}]})"}}));
    ASSERT_TRUE(Scenes::Load("camp"));
    auto operation = Scenes::LoadAsync("sky", LoadSceneMode::Additive);
    // The load is given two frames here. The active scene keeps index 0 and the added one is found
    // at 1.
    Frames(2);
    ASSERT_TRUE(operation->isDone);
    EXPECT_EQ(Scenes::Active().name(), "camp");
    ASSERT_EQ(Scenes::sceneCount(), 2u);
    EXPECT_EQ(Scenes::GetSceneAt(1).name(), "sky");
    EXPECT_EQ(RootNames(Scenes::GetSceneAt(1)), std::vector<std::string>{"Cloud"});
    EXPECT_NE(GameObject::Find("Cloud"), nullptr);
    EXPECT_NE(GameObject::Find("Tent"), nullptr);

    // Refusing to unload the active scene is an ordinary false result, and its objects stay.
    EXPECT_FALSE(Scenes::Unload("camp")) << "the active scene is not unloaded";
    EXPECT_TRUE(Scenes::Unload("sky"));
    EXPECT_EQ(GameObject::Find("Cloud"), nullptr);
    EXPECT_NE(GameObject::Find("Tent"), nullptr);

    // Unloading ended the scene's objects but not its registration, so it can be loaded again by
    // name.
    Scenes::LoadAsync("sky", LoadSceneMode::Additive);
    Frames(2);
    ASSERT_TRUE(Scenes::Load("camp"));  // a single load ends the additive ones too
    EXPECT_EQ(Scenes::sceneCount(), 1u);
    EXPECT_EQ(GameObject::Find("Cloud"), nullptr);
}

TEST_F(SceneAssetTest, BadScenesAreLoggedAndNeverLoad) {
    struct Case {
        const char* why;
        std::string text;
    };
    const std::vector<Case> cases{
        {"not JSON", "{roots"},
        {"no roots", R"({"objects": []})"},
        {"roots not a list", R"({"roots": {}})"},
        {"a bad root", R"({"roots": [{"name": "A"}, {"name": 7}]})"},
        {"a plain array", R"([{"name": "A"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Log::Capture log;
        ASSERT_TRUE(Bundle({{"broken.scene", c.text}})) << "the bundle itself opens";
        // The error is already logged when the bundle opens, before any load is tried.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.scene"));
        EXPECT_FALSE(Scenes::Has("broken"));
        auto operation = Scenes::LoadAsync("broken");
        // A load of an unknown scene comes back done and failed at once, with no frame run in
        // between.
        EXPECT_TRUE(operation->isDone);
        EXPECT_TRUE(operation->failed);
    }
    // A scene's name is its file name without folders or extension, and a name with neither is
    // returned unchanged.
    EXPECT_EQ(SceneAsset::SceneName("a/b/yewai_v004.scene"), "yewai_v004");
    EXPECT_EQ(SceneAsset::SceneName("plain"), "plain");
}
