/*
 * Checks AssetEditorInfo, which answers requests from a single main asset held in memory. A layout
 * asked for as a GameObject is built into a new scene object, while a request for the asset's own
 * type returns the shared asset itself. A type that does not match gives null. The tests set
 * mainAsset directly and change it between requests, so each answer depends on what it holds at
 * that moment.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/assets/Layout.h"
#include "engine/assets/TextAsset.h"
#include "framework/assets/AssetEditorInfo.h"
#include "support/EngineTest.h"

class AssetEditorInfoTest : public testing_support::EngineTest {
protected:
    static std::shared_ptr<engine::Layout> Window() {
        // A failed parse returns null and puts the reason in error, which the expectation then
        // prints.
        std::string error;
        auto layout = engine::Layout::Parse("bag", R"({"name":"Bag","children":[{"name":"Slot"}]})", error);
        EXPECT_TRUE(layout) << error;
        return layout;
    }
};

// Whatever name is asked for, the editor info answers with its main asset: copied when it is a scene object
// (placed unless the defaults are given), handed over as it is otherwise.
TEST_F(AssetEditorInfoTest, EveryRequestGivesTheMainAsset) {
    AssetEditorInfo info;
    info.mainAsset = Window();

    const auto unplaced = info.GetBundleObject<engine::GameObject>("any/other/name");
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->name(), "Bag");
    EXPECT_TRUE(unplaced->transform().Find("Slot"));
    const auto placed =
        info.GetBundleObject<engine::GameObject>(glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), "");
    ASSERT_TRUE(placed);
    // Each request makes its own copy, so moving or destroying one does not affect another.
    EXPECT_NE(placed.get(), unplaced.get());
    EXPECT_EQ(placed->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(info.GetBundleObject<engine::Layout>("x"), info.mainAsset);
    EXPECT_EQ(info.GetSourceObject<engine::Layout>(), info.mainAsset);
    EXPECT_FALSE(info.GetSourceObject<engine::TextAsset>());

    info.mainAsset = std::make_shared<engine::TextAsset>("notes", "text");
    // Text cannot become a scene object, so this request gives null.
    EXPECT_FALSE(info.GetBundleObject<engine::GameObject>());
    EXPECT_EQ(info.GetBundleObject<engine::TextAsset>()->text(), "text");
    EXPECT_EQ(std::get<std::shared_ptr<engine::Asset>>(info.GetObject()), info.mainAsset);

    // With no main asset GetObject falls back to the text. It returns a variant, and std::get
    // throws if the other kind is held.
    info.mainAsset.reset();
    info.text = "downloaded";
    EXPECT_EQ(std::get<std::string>(info.GetObject()), "downloaded");
}

TEST_F(AssetEditorInfoTest, ResetForgetsTheMainAssetAndTheBaseContent) {
    AssetEditorInfo info;
    info.mainAsset = Window();
    info.Init(nullptr, "text", std::string("bytes"));
    // Calling through the base type shows that Reset is dispatched to the derived class: the main
    // asset is cleared as well as the base's text and bytes.
    AssetInfo& base = info;
    base.Reset();
    EXPECT_FALSE(info.mainAsset);
    EXPECT_TRUE(info.text.empty());
    EXPECT_FALSE(info.bytes);
    EXPECT_FALSE(info.GetSourceObject<engine::Layout>());
}
