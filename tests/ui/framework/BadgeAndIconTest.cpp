/*
 * Checks badge dots, icons, greying, built-in materials and the mapping between cameras on a
 * running UI. SetUp adds three small pictures to the content before it starts the client and
 * installs the asset list, so that icon lookups can find them. The pictures differ in size, and a
 * sprite's rectangle therefore tells which one was loaded. Dots are instantiated from layout text,
 * which ties a listener to its badges by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestBase.h"
#include "engine/Camera.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Layout.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetInfo.h"
#include "support/assets/AssetList.h"
#include "ui/framework/RedSpotListener.h"
#include "ui/framework/RedSpotManager.h"

namespace {
class BadgeAndIconTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        std::string error;
        // The pixel buffers hold four bytes per pixel: 4 x 2 x 4 = 32, 2 x 2 x 4 = 16 and 3 x 3 x
        // 4 = 36. coin.png is a texture of its own, while sword and shield share the folder
        // items.texture and form an atlas.
        content
            .Add("texture/icon/coin.png",
                 engine::PngCodec::Encode({4, 2, std::vector<std::uint8_t>(32, 7)}, error).value())
            .Add("texture/icon/items.texture/sword.png",
                 engine::PngCodec::Encode({2, 2, std::vector<std::uint8_t>(16, 1)}, error).value())
            .Add("texture/icon/items.texture/shield.png",
                 engine::PngCodec::Encode({3, 3, std::vector<std::uint8_t>(36, 2)}, error).value());
        Start();
        ASSERT_EQ(assettest::InstallAssetList([] { Frame(); }), 1);
    }
    // A dot as a layout would bring it.
    engine::GameObject& Dot(const char* events) {
        // The events text is pasted into the layout as it stands, so it has to be a JSON array and
        // not a bare name.
        std::string error;
        auto layout = engine::Layout::Parse(
            "dot",
            std::string(
                R"({"name": "dot", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
                {"type": "RedSpotListener", "properties": {"Events": )") +
                events + "}}]}",
            error);
        EXPECT_TRUE(layout) << error;
        return layout->Instantiate(ui().root());
    }
    static RedSpotManager& Badges() { return WorldManager::Instance().redSpotMgr; }
};
}  // namespace

// A dot shows while at least one of its badges is active. setNum changes that state too: 0 puts a
// badge out, and 3 lights it.
TEST_F(BadgeAndIconTest, DotsFollowTheirBadges) {
    engine::GameObject& mail = Dot(R"(["mail"])");
    engine::GameObject& both = Dot(R"(["mail", "friend"])");
    auto* mailImage = mail.GetComponent<engine::ui::Image>();
    auto* bothImage = both.GetComponent<engine::ui::Image>();
    EXPECT_FALSE(mailImage->enabled()) << "no badge is active yet";
    auto badge = Badges().GetRedSpot("mail");
    EXPECT_EQ(Badges().GetRedSpot("mail"), badge);
    badge->setIsActive(true);
    EXPECT_TRUE(mailImage->enabled());
    badge->setNum(0);
    EXPECT_FALSE(mailImage->enabled());
    Badges().GetRedSpot("friend")->setNum(3);
    EXPECT_TRUE(bothImage->enabled()) << "either badge shows the dot";
    EXPECT_FALSE(mailImage->enabled());

    // A destroyed listener is not told any more.
    engine::Destroy(mail);
    Frame();
    // After the frame the destroyed dot has dropped off the badge, and the one listener left is
    // that of the second dot.
    EXPECT_EQ(badge->listenerCount(), 1u);
    badge->setIsActive(true);
    EXPECT_TRUE(bothImage->enabled());

    // A world-map load resets every badge in place: the dot goes out, and still follows the badge after.
    Badges().Clear();
    EXPECT_EQ(Badges().GetRedSpot("mail"), badge);
    EXPECT_EQ(badge->Num(), 0);
    EXPECT_FALSE(bothImage->enabled());
    Badges().GetRedSpot("mail")->setNum(2);
    EXPECT_TRUE(bothImage->enabled());
}

TEST_F(BadgeAndIconTest, IconsComeFromTheirOwnTextureOrFromAnAtlas) {
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("icon", ui().root());
    auto& image = go.AddComponent<engine::ui::Image>();
    // "icon/coin" leads to texture/icon/coin.png. In "icon/items/shield" the middle part names the
    // atlas and the last part the sprite; a 3 by 3 rectangle shows it is not the sword, which is 2
    // by 2.
    UIUtil::SetIcon(&image, "icon/coin");
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->rect(), engine::Rect(0, 0, 4, 2));
    UIUtil::SetIcon(&image, "icon/items/shield");
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->rect(), engine::Rect(0, 0, 3, 3)) << "the sprite named after the final segment";
    UIUtil::SetIcon(&image, "icon/items/none");
    EXPECT_EQ(image.sprite()->rect(), engine::Rect(0, 0, 3, 3)) << "nothing found keeps the picture";
    // An empty path clears the sprite, unlike a path that finds nothing.
    UIUtil::SetIcon(&image, "");
    EXPECT_EQ(image.sprite(), nullptr);

    engine::Material material("m");
    UIUtil::SetMaterialTexture(&material, "icon/coin");
    ASSERT_TRUE(material.mainTexture());
    EXPECT_EQ(material.mainTexture()->width(), 4) << "a sprite filling its texture gives the texture itself";
    UIUtil::SetMaterialTexture(&material, "");
    EXPECT_EQ(material.mainTexture(), nullptr);
}

TEST_F(BadgeAndIconTest, GreyingReachesInactiveChildrenAndComesBack) {
    engine::GameObject& button =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("btn", ui().root());
    auto& image = button.AddComponent<engine::ui::Image>();
    engine::GameObject& label =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("label", &button.transform());
    auto& text = label.AddComponent<engine::ui::Text>();
    // Hidden before the greying, so a search that skips inactive children would miss the text.
    label.SetActive(false);
    UIUtil::SetGray(&button, true);
    // An image is greyed through its material and a text through its colour: white goes from 1 to
    // 0.5 while alpha stays 1.
    EXPECT_EQ(image.material(), UIUtil::grayMaterial());
    EXPECT_EQ(text.color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    UIUtil::SetGray(&button, false);
    EXPECT_EQ(image.material(), image.defaultMaterial());
    EXPECT_EQ(text.color(), glm::vec4(1.0f));
    // A null object has to be accepted without a crash; the cast gives the null pointer the type
    // that the call needs.
    UIUtil::SetGray(static_cast<engine::GameObject*>(nullptr), true);
}

TEST_F(BadgeAndIconTest, BuiltInMaterialsComeFromTheResources) {
    const std::shared_ptr<engine::Material>& grey = UIUtil::grayMaterial();
    const std::shared_ptr<engine::Material>& minimap = UIUtil::MiniMapMaterial();
    ASSERT_TRUE(grey);
    ASSERT_TRUE(minimap);
    EXPECT_EQ(grey->shader(), "UI/Grey");
    EXPECT_EQ(minimap->shader(), "Mobile/Particles/Alpha Blended");
    EXPECT_EQ(UIUtil::MiniMapMaterial(), minimap) << "loaded once";
}

TEST_F(BadgeAndIconTest, WorldPointsMapOntoTheCanvasPlane) {
    engine::GameObject& cam = engine::GameObject::Create("GameCamera");
    cam.setTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    // Ten units from the z = 0 plane in which the points below lie; this distance returns in
    // halfHeight.
    cam.transform().setPosition({5, 3, -10});
    CameraManager::Instance().Init();
    // The point the game camera looks at lands where the UI camera looks.
    const glm::vec2 p = UIUtil::GetWorldPositionToUICameraPosition({5, 3});
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    // Half a view up on the game camera is half a view up on the UI camera (3 units of its 6).
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    // With a half angle of 30 degrees, half a view at distance 10 is 10 x 0.577 = 5.77 units high,
    // so a world height of 3 + 5.77 = 8.77 has to land at 3 on the canvas plane.
    EXPECT_NEAR(UIUtil::GetWorldPositionToUICameraPosition({5, 3 + halfHeight}).y, 3.0f, 1e-3f);
}
