/*
 * Sends open, refresh and close commands to the window manager and checks the exact sequence of
 * window hooks that follows. The recording windows share one layout, so their differences lie in
 * their types: the layer they use and whether a close destroys them at once, after a countdown or
 * not at all. The results are read back from the layers, the current window and the back stack.
 * Most tests empty the journal after their preparation, so the compared lines belong to the
 * commands under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingWindows.h"
#include "UITestBase.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/framework/UIWindowPath.h"
#include "ui/meta/UIGM.h"
#include "ui/meta/UIStart.h"

using namespace uitest;
using Log = std::vector<std::string>;

namespace {
class WindowManagerTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        Journal().clear();
        // One layout serves all eight windows. A recording window whose name is missing here has
        // no content to load and would not become ready.
        for (const char* name : {"uiscene", "uiblueprints", "uibuild", "uiinventory", "uisettings",
                                 "uifieldinfo", "uirevivetip", "uiloading"})
            content.Add(std::string("ui/window/") + name + ".prefab", kWindowLayout);
        Start();
    }
    // Opens a window and steps until its layout is there, which takes `frames` frames.
    template <class T>
    std::shared_ptr<T> OpenAndLoad(const Args& args = Args(), int frames = 1) {
        // The command returns while the layout is still loading. The frame count is compared
        // exactly, so a window that loads sooner than stated fails as well as one that loads
        // later.
        ui().Do<T>(UICmd::Open, args);
        auto window = ui().GetWindow<T>();
        // ASSERT macros return without a value and so can't be used in a function that returns the
        // window. After a failure here the caller gets null.
        EXPECT_TRUE(window);
        if (window) {
            EXPECT_EQ(FramesUntil([&] { return window->ready(); }), frames);
        }
        return window;
    }
    Log Take() {
        Log out = Journal();
        Journal().clear();
        return out;
    }
    template <class T>
    bool IsLayer(UILayer layer) {
        // A null pointer means that the layer is empty, which matches no type.
        const UIWindowType* t = ui().layerWindow(layer);
        return t && *t == UIWindowType::Of<T>();
    }
};
}  // namespace

TEST_F(WindowManagerTest, PathTableHasEveryRowAndNothingElse) {
    const auto& table = UIWindowPath::table();
    // An exact count, so adding or dropping a row in the table means changing this number too.
    EXPECT_EQ(table.size(), 25u);
    EXPECT_EQ(UIWindowPath::GetPath("UIStart"), "uistart.ui");
    EXPECT_EQ(UIWindowPath::GetPath("UIChat"), "window/chat/uichat.ui");
    EXPECT_EQ(UIWindowPath::GetPath("UIFloatTip"), "window/uiempty.ui");
    EXPECT_EQ(UIWindowPath::GetPath("UIGoodInfoTips"), "window/uitipsfordragging.ui");
    // Addresses are compared, not text. This compiles only because both lookups return references,
    // and it holds only if they reach the same stored string.
    EXPECT_EQ(&UIWindowPath::GetPath(UIWindowType::Of<UIScene>()), &UIWindowPath::GetPath("UIScene"))
        << "the same string from the same map";
    // A type without a row gives an empty path, not an error.
    EXPECT_EQ(UIWindowPath::GetPath(UIWindowType::Of<UIWidget>()), "");
}

TEST_F(WindowManagerTest, FirstOpenLoadsThenInitsAndShowsWithTheArguments) {
    ui().Do<UIScene>(UICmd::Open, Args{7, "x"});
    EXPECT_EQ(Take(), (Log{"UIScene.Open[7,x]"})) << "OnOpen comes before the layout";
    auto window = ui().GetWindow<UIScene>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsLayer<UIScene>(UILayer::Main));
    EXPECT_EQ(ui().currentWindow(), window);
    ASSERT_EQ(FramesUntil([&] { return window->ready(); }), 1);
    // Init and AddEvent belong to the arrival of the layout. Opening the window again later
    // repeats PrevShow, Show and Refresh without them.
    EXPECT_EQ(Take(), (Log{"UIScene.Init", "UIScene.AddEvent", "UIScene.PrevShow", "UIScene.Show",
                           "UIScene.Refresh[7,x]"}));

    // Under its layer root, with the authored stretch, its own canvas on the UI camera and a raycaster.
    engine::GameObject* go = window->instance();
    EXPECT_EQ(go->transform().parent(), ui().GetLayerRoot(UILayer::Main));
    // Moving an object under another parent can disturb its offsets, so the margins of 10 and 20
    // are checked after the window has been placed under its layer root.
    EXPECT_EQ(window->rectTransform()->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(window->rectTransform()->offsetMax(), glm::vec2(-10, -20));
    auto* canvas = go->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), uiCamera);
    EXPECT_NE(go->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_NE(go->GetComponent<UIScript>(), nullptr);
    EXPECT_NE(window->closeButton(), nullptr);
}

TEST_F(WindowManagerTest, OpenAgainRefreshesThenOpensAndCloseDestroysAnImmediatelyWindow) {
    auto window = OpenAndLoad<UIScene>(Args{1});
    Take();
    ui().Do<UIScene>(UICmd::Open, Args{2});
    // The layout is already there, so the show runs inside the command and Refresh comes before
    // Open. On a first open the layout is still to come, and Open is the first line.
    EXPECT_EQ(Take(), (Log{"UIScene.PrevShow", "UIScene.Show", "UIScene.Refresh[2]", "UIScene.Open[2]"}));
    EXPECT_EQ(ui().GetWindow<UIScene>(), window);

    // The standard close button closes through the manager.
    window->closeButton()->Press();
    // There is no Hide line: this window goes straight from its close to its destruction.
    EXPECT_EQ(Take(), (Log{"UIScene.Close", "UIScene.RemoveEvent", "UIScene.Destroy"}));
    EXPECT_FALSE(ui().isUIShow<UIScene>());
    EXPECT_EQ(ui().layerWindow(UILayer::Main), nullptr);
    EXPECT_EQ(ui().currentWindow(), nullptr);
    // The hooks and the manager's records are done at once, but the scene object is checked only
    // after a frame.
    Frame();
    EXPECT_EQ(window->instance(), nullptr);

    auto again = OpenAndLoad<UIScene>(Args{3});
    // The old window is still held by this test, so a new one can't have been given its address.
    EXPECT_NE(again, window) << "a new window with a new layout";
}

TEST_F(WindowManagerTest, SecondMainWindowCoversTheFirstAndClosingBringsItBackWithoutArguments) {
    auto scene = OpenAndLoad<UIScene>(Args{1});
    auto settings = OpenAndLoad<UISettings>(Args{"s"});
    Take();
    auto prints = OpenAndLoad<UIBluePrints>(Args{2});
    // Room is made before the newcomer hears anything: the Sub window is destroyed, the covered
    // Main window is hidden, and only then does Open[2] run.
    EXPECT_EQ(Take(), (Log{"UISettings.RemoveEvent", "UISettings.Destroy", "UIScene.Hide",
                           "UIBluePrints.Open[2]", "UIBluePrints.Init", "UIBluePrints.AddEvent",
                           "UIBluePrints.PrevShow", "UIBluePrints.Show", "UIBluePrints.Refresh[2]"}))
        << "the Sub window closes with a Normal close (no OnClose), the covered one is hidden";
    EXPECT_FALSE(ui().isUIShow<UISettings>());
    // The back stack holds the covered windows, not the current one.
    ASSERT_EQ(ui().windowStack().size(), 1u);
    EXPECT_EQ(ui().windowStack().front(), UIWindowType::Of<UIScene>());
    // isUIShow stays true for a covered window whose object is inactive. It says that the manager
    // still has the window, not that it can be seen.
    EXPECT_TRUE(ui().isUIShow<UIScene>());
    EXPECT_FALSE(scene->instance()->activeSelf());

    ui().Clear();  // the current window is the blueprints
    // The scene comes back with empty brackets: the argument 1 of its first open is not used
    // again.
    EXPECT_EQ(Take(), (Log{"UIBluePrints.Close", "UIBluePrints.RemoveEvent", "UIBluePrints.Destroy",
                           "UIScene.PrevShow", "UIScene.Show", "UIScene.Refresh[]", "UIScene.Open[]"}));
    EXPECT_TRUE(IsLayer<UIScene>(UILayer::Main));
    EXPECT_TRUE(ui().windowStack().empty());
    EXPECT_TRUE(scene->instance()->activeSelf());
}

TEST_F(WindowManagerTest, OneWindowPerLayerWithoutTouchingTheStack) {
    OpenAndLoad<UIScene>();
    OpenAndLoad<UISettings>();
    Take();
    // Both windows use the Sub layer, so this open pushes the settings out and leaves the Main
    // layer as it was.
    OpenAndLoad<UIFieldInfo>();
    const Log log = Take();
    EXPECT_EQ(log.front(), "UISettings.RemoveEvent") << "a Normal close runs no OnClose";
    EXPECT_TRUE(IsLayer<UIFieldInfo>(UILayer::Sub));
    EXPECT_TRUE(IsLayer<UIScene>(UILayer::Main));
    ui().Do<UIFieldInfo>(UICmd::Close);
    EXPECT_EQ(ui().layerWindow(UILayer::Sub), nullptr);
    EXPECT_TRUE(IsLayer<UIScene>(UILayer::Main)) << "closing a Sub window reopens nothing";
    EXPECT_TRUE(ui().windowStack().empty());
}

TEST_F(WindowManagerTest, AlwaysWindowsHideAndComeBackAsTheSameObject) {
    auto inventory = OpenAndLoad<UIInventory>(Args{1});
    Take();
    ui().Do<UIInventory>(UICmd::Close);
    // A hide takes the place of RemoveEvent and Destroy, so the window keeps its layout and its
    // event hooks for the next open.
    EXPECT_EQ(Take(), (Log{"UIInventory.Close", "UIInventory.Hide"}));
    EXPECT_TRUE(ui().isUIShow<UIInventory>());
    EXPECT_FALSE(inventory->instance()->activeSelf());
    // A hidden window takes a refresh and draws it at its next show.
    ui().Do<UIInventory>(UICmd::Refresh, Args{5});
    // Nothing is drawn while the window is hidden. The 5 never shows up in the journal, because
    // the next open brings its own argument 2.
    EXPECT_TRUE(Take().empty());
    ui().Do<UIInventory>(UICmd::Open, Args{2});
    EXPECT_EQ(Take(), (Log{"UIInventory.PrevShow", "UIInventory.Show", "UIInventory.Refresh[2]",
                           "UIInventory.Open[2]"}));
    EXPECT_EQ(ui().GetWindow<UIInventory>(), inventory);
    // Refresh of a shown window draws at once and keeps the stored data.
    ui().Do<UIInventory>(UICmd::Refresh, Args{9});
    EXPECT_EQ(Take(), (Log{"UIInventory.Refresh[9]"}));
    // The refresh drew 9, but the stored data is still the 2 that the open left there.
    EXPECT_EQ(Describe(inventory->data()), "[2]");
}

TEST_F(WindowManagerTest, LaterWindowsCountDownAndAReopenCancelsTheCountdown) {
    auto loading = OpenAndLoad<UILoading>();
    ui().Do<UILoading>(UICmd::Close);
    EXPECT_TRUE(ui().hasCountdown(UIWindowType::Of<UILoading>()));
    Frame(2);  // 32 ms of 50
    ui().Do<UILoading>(UICmd::Open);
    EXPECT_FALSE(ui().hasCountdown(UIWindowType::Of<UILoading>()));
    // Ten frames are 160 ms, far past the 50 ms, so a countdown that was still running would have
    // destroyed the window by now.
    Frame(10);
    EXPECT_EQ(ui().GetWindow<UILoading>(), loading) << "shown again, not destroyed";

    ui().Do<UILoading>(UICmd::Close);
    Take();
    // The second close starts a full countdown, and the 32 ms spent after the first don't count.
    // Three frames of 16 ms fall just short of 50, and the fourth passes it.
    Frame(3);  // 48 ms
    EXPECT_TRUE(ui().isUIShow<UILoading>());
    Frame(1);  // 64 ms
    EXPECT_FALSE(ui().isUIShow<UILoading>());
    EXPECT_FALSE(ui().hasCountdown(UIWindowType::Of<UILoading>()));
    // The lines of the close itself were taken before the wait. What remains is what the end of
    // the countdown runs.
    EXPECT_EQ(Take(), (Log{"UILoading.RemoveEvent", "UILoading.Destroy"}));
}

TEST_F(WindowManagerTest, ReentrantOpensFromOnCloseLeaveAConsistentManager) {
    auto scene = OpenAndLoad<UIScene>();
    auto prints = OpenAndLoad<UIBluePrints>();
    // Closing the blueprints opens the build screen from its OnClose, before the covered scene comes back.
    prints->whenClosed = [this] { ui().Do<UIBuild>(UICmd::Open, Args{"from close"}); };
    Take();
    prints->Close();
    const Log log = Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "UIBluePrints.Close");
    // The build screen covered the closing blueprints (pushing them) and took the layer; the close then only
    // destroyed the blueprints and took them off the stack: a window that no longer holds its layer brings
    // nothing back, and nothing brings it back.
    EXPECT_FALSE(ui().isUIShow<UIBluePrints>());
    EXPECT_TRUE(IsLayer<UIBuild>(UILayer::Main));
    ASSERT_EQ(ui().windowStack().size(), 1u);
    EXPECT_EQ(ui().windowStack().front(), UIWindowType::Of<UIScene>());
    EXPECT_FALSE(scene->instance()->activeSelf());

    // A window that opens itself again from its own OnClose: the open refreshes it, then the close goes on.
    auto revive = OpenAndLoad<UIReviveTip>(Args(), 2);
    revive->whenClosed = [this] { ui().Do<UIReviveTip>(UICmd::Open, Args{"again"}); };
    Take();
    revive->Close();
    // The reopening is nested in the close: after UIReviveTip.Close come the four lines of an
    // ordinary open of a loaded window, and then the outer close finishes with RemoveEvent and
    // Destroy.
    EXPECT_EQ(Take(), (Log{"UIReviveTip.Close", "UIReviveTip.PrevShow", "UIReviveTip.Show",
                           "UIReviveTip.Refresh[again]", "UIReviveTip.Open[again]", "UIReviveTip.RemoveEvent",
                           "UIReviveTip.Destroy"}));
    EXPECT_FALSE(ui().isUIShow<UIReviveTip>());
    EXPECT_EQ(ui().layerWindow(UILayer::Tip), nullptr);
    // Nothing here closes the build screen, yet there is no current window: closing the tip does
    // not hand that role to a window on another layer.
    EXPECT_EQ(ui().currentWindow(), nullptr);
}

TEST_F(WindowManagerTest, ClosingACoveredWindowLeavesTheOpenOneAloneAndTheBackStack) {
    OpenAndLoad<UIScene>();
    OpenAndLoad<UIBluePrints>();
    ui().Do<UIScene>(UICmd::Close);  // covered, on the stack
    EXPECT_FALSE(ui().isUIShow<UIScene>());
    EXPECT_TRUE(IsLayer<UIBluePrints>(UILayer::Main));
    // The scene was only covered, so closing it must neither hide the blueprints nor take the
    // layer from them.
    EXPECT_TRUE(ui().GetWindow<UIBluePrints>()->instance()->activeSelf());
    EXPECT_TRUE(ui().windowStack().empty()) << "a closed window leaves the back stack";
    // So closing the blueprints brings nothing back.
    ui().Do<UIBluePrints>(UICmd::Close);
    EXPECT_EQ(ui().GetWindow<UIScene>(), nullptr);
    EXPECT_EQ(ui().layerWindow(UILayer::Main), nullptr);
}

TEST_F(WindowManagerTest, RefusalsAndMissingThingsAreLoggedWithoutEffect) {
    engine::Log::Capture capture;
    ui().Do<UIWidget>(UICmd::Open);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "UIWidget is not sub class of UIWindow"));
    // A refresh does not open a window that isn't there; it logs and stops.
    ui().Do<UIScene>(UICmd::Refresh, Args{1});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "UIScene isn't opened, refresh failed."));
    // Closing a window that was never opened, and clearing with no current window, change nothing.
    // The window count of zero confirms that neither they nor the refused commands above made one.
    ui().Do<UIScene>(UICmd::Close);
    ui().Clear();
    EXPECT_EQ(ui().windowCount(), 0u);
    // A layer number outside the known ones falls back to the canvas root, so the caller still
    // gets a usable parent.
    EXPECT_EQ(ui().GetLayerRoot(static_cast<UILayer>(9)), ui().root());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not find layer 9"));
    ui().Do<UIScene>(UICmd::Open);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "ui cmd:Open, window type:UIScene"));
}

TEST_F(WindowManagerTest, DebugHotkeyOpensTheConsoleOnlyWithTheSwitchOn) {
    // The keys go down once and are not injected again, so the switch is the only thing that
    // changes between the two checks.
    engine::Input::InjectKeyDown(engine::KeyCode::LeftControl);
    engine::Input::InjectKeyDown(engine::KeyCode::G);
    Frame(2);
    EXPECT_FALSE(ui().isUIShow(UIWindowType::Of<UIGM>()));
    Debugger::isDebug = true;
    Frame();
    EXPECT_TRUE(ui().isUIShow(UIWindowType::Of<UIGM>()));
}

TEST_F(WindowManagerTest, StartWindowIsBuiltFromTheBuiltInLayoutWhenOpened) {
    ui().Do<UIStart>(UICmd::Open, Args());
    auto start = ui().GetWindow<UIStart>();
    ASSERT_TRUE(start);
    ASSERT_TRUE(start->ready()) << "no bundle needed, no frame waited";
    EXPECT_EQ(start->transform()->parent(), ui().GetLayerRoot(UILayer::Main));
    // TryFind is used because it logs nothing for a missing child; the failure message then names
    // the child.
    for (const char* child : {"processBg", "process", "processTxt", "txt_version", "btn_fb", "btn_later"})
        EXPECT_NE(start->TryFind(child), nullptr) << child;
    EXPECT_TRUE(IsLayer<UIStart>(UILayer::Main));
}

TEST_F(WindowManagerTest, CanvasAndEventSystemOutliveSceneLoads) {
    // The registered function builds the new scene, and it makes only a terrain. The canvas and
    // the event system found afterwards must therefore date from before the load.
    engine::Scenes::Register("World", [] { engine::GameObject::Create("Terrain"); });
    ASSERT_TRUE(engine::Scenes::Load("World"));
    EXPECT_NE(engine::GameObject::Find("UICanvas"), nullptr);
    EXPECT_NE(engine::GameObject::Find("EventSystem"), nullptr);
    // GetLayerRoot gives the canvas root when a layer is missing, so a different result proves
    // that the layer has survived.
    EXPECT_NE(ui().GetLayerRoot(UILayer::Tip), ui().root()) << "the layer roots are still there";
    // Opening a window is the last check: the manager can still load and show one after the scene
    // change.
    OpenAndLoad<UIScene>();
}
