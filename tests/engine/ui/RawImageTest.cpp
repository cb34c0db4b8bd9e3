/*
 * Checks that a RawImage shows one source at a time, either a texture or a camera's render
 * texture, and that setting one drops the other. The test switches back and forth on a single
 * image, then copies it and finally clears it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {
class RawImageTest : public testing_support::EngineTest {};

TEST_F(RawImageTest, ShowsEitherAPictureOrWhatACameraDrawsAndACopyKeepsIt) {
    auto& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("minimap");
    auto& image = go.AddComponent<engine::ui::RawImage>();
    EXPECT_FALSE(image.hasTexture());

    auto& cam = engine::GameObject::Create("cam").AddComponent<engine::Camera>();
    cam.setTargetTexture(std::make_shared<engine::RenderTexture>(64, 64));
    image.setRenderTexture(cam.targetTexture());
    EXPECT_TRUE(image.hasTexture());
    EXPECT_EQ(image.renderTexture(), cam.targetTexture());
    EXPECT_EQ(image.mainTexture(), nullptr) << "no pixels of its own";

    // A single pixel of four bytes: engine::Image is the pixel data here, not the UI component.
    auto picture = std::make_shared<engine::Texture2D>("pic", engine::Image{1, 1, {0, 0, 0, 255}});
    image.setTexture(picture);
    EXPECT_EQ(image.renderTexture(), nullptr) << "one source at a time";
    EXPECT_EQ(image.mainTexture(), picture);
    image.setRenderTexture(cam.targetTexture());
    EXPECT_EQ(image.texture(), nullptr);

    // Copied while the render texture is set, so the copy must point to the same one as the
    // camera.
    const auto* copy = engine::Instantiate(go).GetComponent<engine::ui::RawImage>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->renderTexture(), cam.targetTexture());
    // Clearing with null leaves no source at all, since the picture was dropped by the switch
    // before.
    image.setRenderTexture(nullptr);
    EXPECT_FALSE(image.hasTexture());
}
}  // namespace
