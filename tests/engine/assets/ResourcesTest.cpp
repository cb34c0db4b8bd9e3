/*
 * Points the built-in resources path at a temporary folder, writes files there, and loads them by
 * relative path without extension. The requested type decides how a file is returned: as a layout
 * tree, as text or as a picture. Paths that name nothing, or that lead outside the folder, must
 * give null.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/assets/Layout.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

class ResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetBuiltinResourcesPath(folder.path());
    }
    testing_support::TempFolder folder;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    folder.Write("ui/uistart.prefab", R"({"name":"UIStart"})");
    folder.Write("version", "1.2.3");
    folder.Write("gameflag.txt", "{}");
    std::string error;
    // One pixel, so the four numbers are its red, green, blue and alpha bytes.
    folder.Write("Materials/icon.png", *engine::PngCodec::Encode({1, 1, {1, 2, 3, 4}}, error));

    auto layout = engine::Resources::Load<engine::Layout>("ui/uistart");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->tree()["name"], "UIStart");
    // This file has no extension at all, so the bare path must be tried as well as the path with
    // extensions added.
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("version")->text(), "1.2.3");
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("gameflag")->text(), "{}");
    auto picture = engine::Resources::Load<engine::Texture2D>("Materials/icon");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1);
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNothing) {
    folder.Write("inside.txt", "x");
    for (const char* path : {"missing", "ui/missing", "", "../inside", "/etc/passwd"})
        EXPECT_FALSE(engine::Resources::Load(path)) << path;
}
