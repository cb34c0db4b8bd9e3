/*
 * Checks how GenSceneItem fills its fields from the JSON properties of a layout component. Build
 * wraps the given properties in a one-component layout, parses and instantiates it, and hands back
 * the component for the tests to read. The scene manager has to exist first, since creating it
 * registers the component types that the layout names.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/Layout.h"
#include "scene/GenSceneItem.h"
#include "scene/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class GenSceneItemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Instance();  // registers the scene's layout components
    }
    void TearDown() override {
        SceneManager::ClearInstance();
        EngineTest::TearDown();
    }

    // The argument is a whole JSON object as text, spliced in as the value of "properties". Text
    // that does not parse records a failure and gives null, so callers assert the pointer before
    // reading it.
    static GenSceneItem* Build(const std::string& properties) {
        std::string error;
        const auto layout = engine::Layout::Parse(
            "place",
            R"({"name":"Place","components":[{"type":"GenSceneItem","properties":)" + properties + "}]}",
            error);
        if (!layout) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return layout->Instantiate().GetComponent<GenSceneItem>();
    }
};

TEST_F(GenSceneItemTest, ReadsItsPlaceFromALayout) {
    const GenSceneItem* item =
        Build(R"({"index": 2, "id": 30001, "position": [1, 0, 7.5], "lootList": [4, 5]})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index, 2);
    EXPECT_EQ(item->id, 30001);
    EXPECT_EQ(item->position, glm::vec3(1.0f, 0.0f, 7.5f));
    EXPECT_EQ(item->lootList, (std::vector<int32_t>{4, 5}));
}

TEST_F(GenSceneItemTest, BadValuesAreLoggedAndLeftAtTheirDefaults) {
    engine::Log::Capture log;
    // Each property is wrong in its own way: a string for a number, 2^32 for a 32-bit id, two
    // coordinates out of three, and a string inside a list. Cutting 2^32 to 32 bits would also
    // give 0, so the count of four warnings is what shows the id was rejected. The list keeps its
    // good members, 4 and 6.
    const GenSceneItem* item =
        Build(R"({"index": "two", "id": 4294967296, "position": [1, 2], "lootList": [4, "x", 6]})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index, 0);
    EXPECT_EQ(item->id, 0);
    EXPECT_EQ(item->position, glm::vec3(0.0f));
    EXPECT_EQ(item->lootList, (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("\"lootList\" of Place is not a list of integers"));
}

}  // namespace
