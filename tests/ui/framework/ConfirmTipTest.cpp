/*
 * Opens the confirm dialogs through the UI manager and presses their buttons, by injected pointer
 * or by direct call. The plain dialog has a built-in layout and is ready inside the opening call;
 * the advanced and icon dialogs load theirs from a bundle, so tests step a frame before they touch
 * the parts. Confirming closes the window before it runs the action, which lets an action open a
 * further dialog. The dialogs share one layer, where a new one takes the place of the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestBase.h"
#include "config/TextConfig.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/framework/UIAdvancedConfirmTip.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/gameplay/UIIconTips.h"

namespace {
class ConfirmTipTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        // The text table outlives a test. Cleared here and in TearDown, it lacks the title key
        // unless a test fills it, and an empty title then falls back to "TIPS".
        TextConfig::ClearInstance();
        // The plain dialog is not added here, as its layout is built in.
        AddSampleLayout("ui/window/uiadvancedconfirmtip.prefab");
        AddSampleLayout("ui/window/uiicontip.prefab");
        Start();
    }
    void TearDown() override {
        TextConfig::ClearInstance();
        UITestBase::TearDown();
    }
    // Opens the dialog and waits for its layout, which has to take exactly one frame. Confirms are
    // counted in the fixture, while the cancel action is the caller's. If no window was created
    // the result is null, so callers assert it first.
    std::shared_ptr<UIAdvancedConfirmTip> OpenAdvanced(const std::string& confirmTxt,
                                                       const std::string& cancelTxt, bool confirmAvailable,
                                                       std::function<void()> cancel = {}) {
        ui().ShowAdvancedTip(
            "title", "msg", [this] { ++confirms; }, std::move(cancel), false, "", confirmTxt, cancelTxt,
            confirmAvailable, true);
        auto tip = ui().GetWindow<UIAdvancedConfirmTip>();
        if (!tip) return nullptr;
        EXPECT_EQ(FramesUntil([&] { return tip->ready(); }), 1);
        return tip;
    }
    // The argument true includes inactive objects in the search, so the caption of a hidden cancel
    // button can be read too.
    static std::string Caption(engine::ui::Button* b) {
        return b->gameObject().GetComponentInChildren<engine::ui::Text>(true)->text();
    }
    int confirms = 0;
};
}  // namespace

TEST_F(ConfirmTipTest, PlainDialogComesFromTheBuiltInLayoutAtOnceAndClosesBeforeItRunsTheAction) {
    std::vector<std::string> order;
    ui().ShowConfimsTip(
        "", "Leave <color=#ff0000>now</color>?",
        [&] {
            order.push_back("confirm");
            // Looked up from inside the action: "closed" shows that the window had gone before the
            // action ran.
            order.push_back(ui().isUIShow<UIConfirmTip>() ? "still open" : "closed");
        },
        nullptr, false);
    auto tip = ui().GetWindow<UIConfirmTip>();
    ASSERT_TRUE(tip);
    ASSERT_TRUE(tip->ready()) << "built in: ready inside the open";
    EXPECT_EQ(tip->instance()->transform().parent(), ui().GetLayerRoot(UILayer::Sub));
    EXPECT_EQ(tip->titleText()->text(), "TIPS");
    EXPECT_EQ(tip->messageText()->text(), "Leave <color=#ff0000>now</color>?");
    EXPECT_TRUE(tip->messageText()->gameObject().activeSelf());
    EXPECT_EQ(Caption(tip->confirmButton()), "OK");
    EXPECT_EQ(Caption(tip->cancelButton()), "CANCEL");
    EXPECT_TRUE(tip->cancelButton()->gameObject().activeSelf());

    // The player presses OK on the screen.
    Frame();
    // Corners 0 and 2 are opposite, so their mean is the centre of the button. Down and up are
    // both injected there before the next frame, which handles them as one click.
    const auto corners = tip->confirmButton()
                             ->gameObject()
                             .GetComponent<engine::ui::Image>()
                             ->rectTransform()
                             ->GetWorldCorners();
    const glm::vec2 centre =
        engine::ui::RectTransformUtility::WorldToScreenPoint(uiCamera, (corners[0] + corners[2]) * 0.5f);
    engine::Input::InjectPointerDown(centre);
    engine::Input::InjectPointerUp(centre);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"confirm", "closed"}));
    EXPECT_FALSE(ui().isUIShow<UIConfirmTip>());
    // The test's shared pointer keeps the window object alive, so it can still be asked after its
    // destruction.
    EXPECT_TRUE(tip->destroyed());
}

TEST_F(ConfirmTipTest, TitleFromTheTextTableOnlyConfirmAndAChainedDialogThatStaysOpen) {
    // With the key in the table, an empty title shows "NOTE" instead of "TIPS".
    TextConfig::Instance().Initialize(R"({"texts": [{"ID": "TIP_COMMON_TITLE", "VALUE_EN": "NOTE"}]})");
    int chained = 0;
    ui().ShowConfimsTip(
        "", "first",
        [&] {
            ++chained;
            ui().ShowConfimsTip("Second", "follows", nullptr, nullptr, false);
        },
        nullptr, true);
    auto tip = ui().GetWindow<UIConfirmTip>();
    EXPECT_EQ(tip->titleText()->text(), "NOTE");
    EXPECT_FALSE(tip->cancelButton()->gameObject().activeSelf());
    // The first window has to close before its action runs. In the other order the second show
    // would reuse the open window, and the close that follows would take the new dialog away.
    tip->OnConfirm();
    EXPECT_EQ(chained, 1);
    ASSERT_TRUE(ui().isUIShow<UIConfirmTip>()) << "the dialog the action opened is on screen";
    auto second = ui().GetWindow<UIConfirmTip>();
    EXPECT_NE(second, tip);
    EXPECT_EQ(second->titleText()->text(), "Second");
    EXPECT_EQ(second->messageText()->text(), "follows");
    EXPECT_TRUE(second->cancelButton()->gameObject().activeSelf());
    second->OnConfirm();
    EXPECT_EQ(chained, 1) << "the second dialog has no action of the first";
    EXPECT_FALSE(ui().isUIShow<UIConfirmTip>());

    // OK without an action just closes; so does cancel.
    ui().ShowConfimsTip("t", "m", nullptr, nullptr, false);
    ui().GetWindow<UIConfirmTip>()->OnCancel();
    EXPECT_FALSE(ui().isUIShow<UIConfirmTip>());
}

TEST_F(ConfirmTipTest, ADialogShownAgainWhileOpenKeepsNothingOfTheEarlierShow) {
    int firstConfirms = 0;
    ui().ShowConfimsTip(
        "One", "first", [&] { ++firstConfirms; }, nullptr, true);
    auto tip = ui().GetWindow<UIConfirmTip>();
    // Empty and null arguments must undo what the first show set: the title falls back to "TIPS",
    // the cancel button returns and the first action is dropped.
    ui().ShowConfimsTip("", "second", nullptr, nullptr, false);
    ASSERT_EQ(ui().GetWindow<UIConfirmTip>(), tip) << "the open window is reused";
    EXPECT_EQ(tip->titleText()->text(), "TIPS");
    EXPECT_EQ(tip->messageText()->text(), "second");
    EXPECT_TRUE(tip->cancelButton()->gameObject().activeSelf());
    tip->OnConfirm();
    EXPECT_EQ(firstConfirms, 0);

    auto advanced = OpenAdvanced("Buy", "Leave", false);
    ASSERT_TRUE(advanced);
    // Reverses the first show: from its own captions and an unavailable confirm button to default
    // captions, an available confirm button and a hidden cancel button.
    ui().ShowAdvancedTip("t", "m", nullptr, nullptr, true, "", "", "", true, true);
    ASSERT_EQ(ui().GetWindow<UIAdvancedConfirmTip>(), advanced);
    EXPECT_EQ(Caption(advanced->confirmButton()), "OK");
    EXPECT_EQ(Caption(advanced->cancelButton()), "CANCEL");
    EXPECT_TRUE(advanced->confirmButton()->interactable());
    EXPECT_NE(advanced->confirmButton()->gameObject().GetComponent<engine::ui::Image>()->material(),
              UIUtil::grayMaterial());
    EXPECT_FALSE(advanced->cancelButton()->gameObject().activeSelf());
    advanced->confirmButton()->Press();
    EXPECT_EQ(confirms, 0) << "the earlier show's action is gone";
}

TEST_F(ConfirmTipTest, AdvancedDialogCaptionsAvailabilityAndPicture) {
    int cancels = 0;
    ui().ShowAdvancedTip("t", "m", nullptr, nullptr, false, "", "", "", true, true);
    EXPECT_FALSE(ui().GetWindow<UIAdvancedConfirmTip>()->ready())
        << "a subclass loads its own layout from a bundle";
    // Closes the window while its layout is still outstanding, so OpenAdvanced begins with no
    // dialog of this type open.
    ui().Do<UIAdvancedConfirmTip>(UICmd::Close);
    auto tip = OpenAdvanced("Buy", "", false, [&] { ++cancels; });
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->instance()->name(), "UIAdvancedConfirmTip");
    EXPECT_EQ(tip->closeButton(), nullptr) << "no standard close button in this layout";
    EXPECT_EQ(Caption(tip->confirmButton()), "Buy");
    EXPECT_EQ(Caption(tip->cancelButton()), "CANCEL");
    EXPECT_FALSE(tip->picture()->gameObject().activeSelf()) << "no icon path hides the picture";
    EXPECT_FALSE(tip->confirmButton()->interactable());
    auto* confirmImage = tip->confirmButton()->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(confirmImage->material(), UIUtil::grayMaterial());
    ASSERT_TRUE(UIUtil::grayMaterial());
    EXPECT_EQ(UIUtil::grayMaterial()->shader(), "UI/Grey");

    // A press on a button that is not interactable must not close the dialog either, since cancel
    // is pressed on it next.
    tip->confirmButton()->Press();
    EXPECT_EQ(confirms, 0) << "a greyed button cannot be pressed";
    tip->cancelButton()->Press();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(ui().isUIShow<UIAdvancedConfirmTip>());

    tip->OnSetConfirmInteractable(Arg("True"));  // no button left: nothing happens
}

TEST_F(ConfirmTipTest, ThePlainAdvancedAndIconDialogsShareTheSubLayer) {
    ui().ShowConfimsTip("a", "b", nullptr, nullptr, false);
    auto advanced = OpenAdvanced("", "", true);
    // Opening the advanced dialog has closed the plain one, and the icon dialog below closes the
    // advanced one in turn.
    EXPECT_FALSE(ui().isUIShow<UIConfirmTip>());
    ui().SHowIconTip("", "icon", "tip", nullptr, nullptr, true);
    auto icon = ui().GetWindow<UIIconTips>();
    ASSERT_TRUE(icon);
    ASSERT_EQ(FramesUntil([&] { return icon->ready(); }), 1);
    EXPECT_FALSE(ui().isUIShow<UIAdvancedConfirmTip>());
    EXPECT_EQ(icon->titleText()->text(), "icon");
    EXPECT_EQ(icon->icon()->sprite(), nullptr);
    EXPECT_FALSE(icon->cancelButton()->gameObject().activeSelf());
}

TEST_F(ConfirmTipTest, DialogsBroughtBackWithoutArgumentsDoNotCrash) {
    engine::Log::Capture capture;
    // With empty Args the dialogs have to supply their own defaults: the title falls back,
    // confirming has no action to run, and the advanced dialog's confirm button counts as
    // available.
    ui().Do<UIConfirmTip>(UICmd::Open, Args());
    auto tip = ui().GetWindow<UIConfirmTip>();
    EXPECT_EQ(tip->titleText()->text(), "TIPS");
    tip->OnConfirm();
    ui().Do<UIAdvancedConfirmTip>(UICmd::Open, Args());
    auto advanced = ui().GetWindow<UIAdvancedConfirmTip>();
    ASSERT_EQ(FramesUntil([&] { return advanced->ready(); }), 1);
    EXPECT_TRUE(advanced->confirmButton()->interactable());
    // A wrong value where a flag belongs is the caller's error: logged, read as false.
    ui().Do<UIConfirmTip>(UICmd::Open, Args{"t", "m", Arg(), Arg(), "yes"});
    EXPECT_TRUE(capture.Count(engine::LogLevel::Error) > 0);
    // The text "yes" stands in fifth place, where the confirm-only flag belongs; read as false, it
    // leaves the cancel button shown.
    EXPECT_TRUE(ui().GetWindow<UIConfirmTip>()->cancelButton()->gameObject().activeSelf());
}
