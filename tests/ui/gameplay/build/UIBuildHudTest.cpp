/*
 * Checks the build-mode hud: which buttons a build type shows, which event a button raises and how
 * the upgrade page lists its materials. Make sets the type and id before the layout is there and
 * then runs frames until the hud is ready, so values set early have to survive until it binds.
 * Clicks are aimed at screen positions and pass through the UI's own hit testing. Material counts
 * are compared with the pockets of the logged-in Account. The last test builds two material slots
 * by hand, without a hud.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "support/FirstScene.h"
#include "support/Frames.h"
#include "support/entity/BuildModeTest.h"
#include "support/game/GameTestSupport.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIBuildHud.h"
#include "ui/gameplay/UIBuildHudItem.h"

namespace {

using build_test::kStoneFloor;
using build_test::kWall;
using build_test::kWoodFloor;
using game_test::EventRecorder;

// The order is fixed: the shown flags in the build type test are matched to these paths by index.
constexpr std::array<const char*, 7> kButtons{"top/putaway", "top/move",    "top/cancel", "top/rotate",
                                              "top/confirm", "top/destroy", "top/upgrade"};
constexpr int kStone = 100002;

// The hud on its own, over the sample layout and the small structure table.
class UIBuildHudTest : public build_test::BuildModeTest {
protected:
    // A launcher frame: the engine frame, then the tick list that readies widgets bound in layouts.
    static void Frame() { testing_support::LauncherFrame(kFrame); }

    void SetUp() override {
        BuildModeTest::SetUp();
        testing_support::AddLayerRoots(*canvasObject);
        UIManager::Instance().Init();
        // The login supplies the pockets; this default reply holds too little stone for the
        // upgrade test's first check.
        Account::Instance().OnLogin(game_test::LoginReply());
    }
    void TearDown() override {
        // The hud goes before the base class takes the scene down. It is null when a test made
        // none or has already dropped it.
        if (hud) hud->Destroy();
        BuildModeTest::TearDown();
    }
    // A hud given its button set (and id) before its layout is there, as build mode does.
    UIBuildHud& Make(BuildType type, int id = 0) {
        hud = UIWidget::Create<UIBuildHud>(UIBuildHud::kPath);
        hud->setBuildType(type);
        // An id of 0 means that the test sets none.
        if (id) hud->setId(id);
        // Bounded, so a layout that never loads fails the check below instead of hanging the run.
        for (int i = 0; i < 200 && !hud->ready(); ++i) Frame();
        EXPECT_TRUE(hud->ready());
        // One more frame after the hud is ready gives the widgets bound inside its layout their
        // tick.
        Frame();
        return *hud;
    }
    bool Shown(const char* path) const {
        // A missing path counts as hidden. A misspelt one is still noticed, because each button is
        // expected to show for at least one build type.
        const engine::Transform* t = hud->transform()->Find(path);
        return t && t->gameObject().activeSelf();
    }
    std::string Count(int slot) const { return hud->items()[static_cast<size_t>(slot)]->text(); }

    std::shared_ptr<UIBuildHud> hud;
};

TEST_F(UIBuildHudTest, EachBuildTypeShowsItsButtons) {
    struct Case {
        BuildType type;
        std::array<bool, 7> shown;
    };
    // Flags follow kButtons: for BuildWithRotate the third, fourth and fifth are set, which are
    // cancel, rotate and confirm.
    const Case cases[] = {
        {BuildType::Build, {false, false, true, false, true, false, false}},
        {BuildType::BuildWithRotate, {false, false, true, true, true, false, false}},
        {BuildType::Modify, {true, true, false, true, false, false, false}},
        {BuildType::Upgrade, {false, false, false, false, false, true, true}},
    };
    // Starts on a type other than the first row's. Each later row switches the hud left by the row
    // before, so the old buttons have to be hidden as well as the new ones shown.
    Make(BuildType::Upgrade);
    for (const Case& c : cases) {
        // Set after the layout is there, and set before it is (a fresh hud).
        hud->setBuildType(c.type);
        for (size_t i = 0; i < kButtons.size(); ++i) EXPECT_EQ(Shown(kButtons[i]), c.shown[i]) << kButtons[i];
        hud->Destroy();
        Make(c.type);
        for (size_t i = 0; i < kButtons.size(); ++i) EXPECT_EQ(Shown(kButtons[i]), c.shown[i]) << kButtons[i];
    }
}

TEST_F(UIBuildHudTest, EachButtonRaisesItsEventAndADestroyedHudRaisesNothing) {
    struct Case {
        BuildType type;
        const char* path;
        const char* event;
    };
    // Each button is paired with a build type that shows it, since a hidden button could not be
    // clicked.
    const Case cases[] = {
        {BuildType::Modify, "top/putaway", EventConst::BUILD_PUTAWAY},
        {BuildType::Modify, "top/move", EventConst::BUILD_MOVE},
        {BuildType::Build, "top/cancel", EventConst::BUILD_CANCEL},
        {BuildType::BuildWithRotate, "top/rotate", EventConst::BUILD_ROTATE},
        {BuildType::Build, "top/confirm", EventConst::BUILD_CONFIRM},
        {BuildType::Upgrade, "top/destroy", EventConst::BUILD_DESTROY},
        {BuildType::Upgrade, "top/upgrade", EventConst::BUILD_UPGRADE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Make(c.type, kWoodFloor);
        EventRecorder raised(c.event);
        const auto& rect = static_cast<engine::ui::RectTransform&>(*hud->transform()->Find(c.path));
        // The position is worked out while the hud exists and kept by value, because the rect is
        // gone by the second click.
        const glm::vec2 at = testing_support::ScreenCentre(rect, nullptr);
        Click(at);
        EXPECT_EQ(raised.count(), 1u);
        EXPECT_TRUE(raised.calls()[0].empty());
        hud->Destroy();
        hud = nullptr;
        // The same spot is clicked with no hud there; a handler left behind would raise the count
        // to 2.
        Click(at);
        EXPECT_EQ(raised.count(), 1u);
    }
}

TEST_F(UIBuildHudTest, UpgradeListsTheNextLevelsMaterialsInRedWhenShort) {
    UIBuildHud& shown = Make(BuildType::Upgrade, kWoodFloor);
    EXPECT_TRUE(shown.items()[0]->selfVisible());
    EXPECT_FALSE(shown.items()[1]->selfVisible()) << "the stone floor has one material";
    // The wood floor's next level is the stone floor, which costs 4 stone. The text carries the
    // needed amount, wrapped in a colour tag while the pockets hold less.
    EXPECT_EQ(Count(0), "<color=red>4</color>");
    // Looks at the text component in the layout as well, since the slot's own text could be right
    // without being drawn. Slot 0 is item_01 in the layout.
    const auto* drawn = hud->transform()->Find("top/upgrade/items/item_01/count");
    EXPECT_EQ(drawn->gameObject().GetComponent<engine::ui::Text>()->text(), "<color=red>4</color>");
    EXPECT_FALSE(hud->transform()->Find("top/upgrade/items/item_02")->gameObject().activeSelf());

    // A second login replaces the pockets with ones that hold 5 stone, enough for the 4 needed.
    Account::Instance().OnLogin([] {
        auto reply = game_test::LoginReply();
        game_test::Fill(reply.mutable_pockets(), game_test::kPocketsUuid, game_test::kPocketsBag,
                        {{0, kStone, 5}});
        return reply;
    }());
    // Setting the same id again makes the hud compare with the new pockets, so setId must not skip
    // an unchanged value.
    shown.setId(kWoodFloor);
    EXPECT_EQ(Count(0), "4");

    // Top level, and a structure without a row: the slots keep what they showed.
    for (const int id : {kStoneFloor, 999}) {
        shown.setId(id);
        EXPECT_EQ(Count(0), "4");
        EXPECT_TRUE(shown.items()[0]->selfVisible());
    }
    // Outside Upgrade nothing is listed.
    shown.setBuildType(BuildType::Build);
    // The id is set after the type, so this call already runs outside Upgrade.
    shown.setId(kWall);
    EXPECT_EQ(Count(0), "4");
}

TEST_F(UIBuildHudTest, AMaterialSlotDrawsValuesSetBeforeItBindsAndToleratesMissingChildren) {
    // Two hand-made slots: "full" has an icon and a count child, "bare" has neither.
    engine::GameObject& root = engine::GameObject::CreateWith<engine::ui::RectTransform>("slots");
    engine::GameObject& full =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("full", &root.transform());
    auto& picture = engine::GameObject::CreateWith<engine::ui::RectTransform>("icon", &full.transform())
                        .AddComponent<engine::ui::Image>();
    auto& count = engine::GameObject::CreateWith<engine::ui::RectTransform>("count", &full.transform())
                      .AddComponent<engine::ui::Text>();
    engine::GameObject& bare =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("bare", &root.transform());
    auto drawn = UIWidget::Create<UIBuildHudItem>(&full.transform());
    auto empty = UIWidget::Create<UIBuildHudItem>(&bare.transform());
    for (const auto& slot : {drawn, empty}) {
        // Neither slot is ready yet, so these values have to be kept and drawn on binding.
        slot->setIcon("icon/stone");
        slot->setText("3");
    }
    for (int i = 0; i < 5 && !(drawn->ready() && empty->ready()); ++i) Frame();
    ASSERT_TRUE(drawn->ready() && empty->ready());
    EXPECT_TRUE(picture.gameObject().activeSelf());
    EXPECT_EQ(count.text(), "3");
    drawn->setIcon("");
    EXPECT_FALSE(picture.gameObject().activeSelf()) << "no picture without a path";
    // Without children there is nothing to draw on; the calls must still work, and text() answers
    // from the value the slot keeps.
    empty->setIcon("");
    empty->setText("");
    EXPECT_EQ(empty->text(), "");
    // The widgets go first, while the objects they are bound to still exist under the root.
    drawn->Destroy();
    empty->Destroy();
    engine::Destroy(root);
}

}  // namespace
