/*
 * Drives a small tree of UI widgets through binding, showing, hiding, closing and pooling, and
 * checks which hooks run and in what order. The recording widgets append lines such as "item.Show"
 * to one shared journal, which the fixture empties once its scene window is ready, so a test sees
 * only the lines it caused. A widget bound to a transform of that window becomes ready two frames
 * later, so the tests step frames before they look at parents or instances. Logs are compared
 * whole, so a missing, extra or reordered hook fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingWindows.h"
#include "UITestBase.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/framework/UIRoot.h"

using namespace uitest;
using Log = std::vector<std::string>;

namespace {
// A widget over a transform of its window's layout that records its hooks under its own label.
class Cell : public UIWidget {
public:
    Cell(std::string label, engine::Transform* t) : UIWidget(t), label_(std::move(label)) {}
    Cell(std::string label, std::string path) : UIWidget(std::move(path)), label_(std::move(label)) {}

protected:
    void OnInit() override { Note("Init"); }
    void OnPrevShow() override { Note("PrevShow"); }
    void OnShow() override { Note("Show"); }
    void OnHide() override { Note("Hide"); }
    // The arguments become part of the line, so a refresh with "early" reads item.Refresh[early]
    // and one without arguments item.Refresh[]. The tests use this to tell which data a show has
    // drawn.
    void OnRefresh(const Args& args) override { Note("Refresh" + Describe(args)); }
    void OnRemoveEvent() override { Note("RemoveEvent"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const std::string& hook) { Journal().push_back(label_ + "." + hook); }
    std::string label_;
};

// A cell whose layout instances come from a pool.
class PooledCell : public Cell {
public:
    explicit PooledCell(std::string path) : Cell("pooled", std::move(path)) {}
    bool usePool() const override { return true; }
    // Two is more than the pool test needs, which has one instance out at a time.
    int poolSize() const override { return 2; }
};

class WidgetTreeTest : public UITestBase {
protected:
    // The journal outlives a single test, so it is emptied first of lines left by an earlier one,
    // and again at the end of the window's own opening lines.
    void SetUp() override {
        UITestBase::SetUp();
        Journal().clear();
        content.Add("ui/window/uiscene.prefab", kWindowLayout)
            .Add("ui/widget/cell.prefab", R"({"name": "Cell"})");
        Start();
        // The argument 1 stays with the window as its data: the visibility test meets it again as
        // UIScene.Refresh[1] when the window is shown after a hide.
        ui().Do<UIScene>(UICmd::Open, Args{1});
        window = ui().GetWindow<UIScene>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // window whose layout is loaded.
        ASSERT_EQ(FramesUntil([&] { return window->ready(); }), 1);
        Journal().clear();
    }
    // Binds to a transform that is already in the window's layout, so nothing is loaded. A path
    // that isn't there makes Find log an error and give null, and a cell over a null transform
    // does not become ready.
    std::shared_ptr<Cell> Bind(const std::string& label, const char* path) {
        return UIWidget::Create<Cell>(label, window->Find(path));
    }
    // Copies the journal before emptying it, so each call returns just the lines written since the
    // last one.
    static Log Take() {
        Log out = Journal();
        Journal().clear();
        return out;
    }
    std::shared_ptr<UIScene> window;
};
}  // namespace

TEST_F(WidgetTreeTest, BoundWidgetIsReadyOneFrameLaterAndAppliesWhatWasAskedMeanwhile) {
    auto item = Bind("item", "panel/item");
    // Both calls come before the widget is ready and only leave state behind: the hide decides how
    // it starts, and "early" is kept until a show can draw it.
    item->Hide();
    item->Refresh(Args{"early"});
    EXPECT_FALSE(item->ready());
    EXPECT_TRUE(Take().empty()) << "nothing runs before the widget is ready";
    Frame();
    EXPECT_FALSE(item->ready()) << "the delay timer fires on its second tick";
    Frame();
    ASSERT_TRUE(item->ready());
    // With its own flag already off, the cell goes from Init straight to Hide. PrevShow, Show and
    // Refresh wait for the first real Show below.
    EXPECT_EQ(Take(), (Log{"item.Init", "item.Hide"}));
    EXPECT_EQ(item->root(), window) << "found through the window's link component";
    EXPECT_FALSE(item->instance()->activeSelf());
    item->Show();
    EXPECT_EQ(Take(), (Log{"item.PrevShow", "item.Show", "item.Refresh[early]"}));
}

TEST_F(WidgetTreeTest, VisibilityIsInheritedDownTheTree) {
    auto panel = UIWidget::Create<UIRoot>(window->Find("panel"));
    Frame(2);
    // The panel is ready by now, so the tree becomes window, panel, item, icon, with each widget
    // under its nearest ancestor that has one.
    auto item = Bind("item", "panel/item");
    auto icon = Bind("icon", "panel/item/icon");
    Frame(2);
    ASSERT_TRUE(item->ready() && icon->ready());
    EXPECT_EQ(item->root(), panel);
    EXPECT_EQ(icon->root(), item);
    // Only the icon's own flag goes off here. That is what sets it apart from the item once the
    // window is shown again.
    icon->Hide();
    Take();

    window->Hide();
    // The panel sits between window and item but writes no journal, so it leaves no line. The icon
    // hears the hide although it was hidden already.
    EXPECT_EQ(Take(), (Log{"UIScene.Hide", "item.Hide", "icon.Hide"}))
        << "every ready descendant hears the hide";
    // visible() takes the ancestors into account, while activeSelf() below is the object's own
    // state, so the two differ under a hidden window.
    EXPECT_FALSE(item->visible());
    EXPECT_TRUE(item->instance()->activeSelf()) << "children keep their own active state";
    EXPECT_FALSE(window->instance()->activeSelf());

    window->Show();
    // The window finishes its three show hooks before its children start. The item was never given
    // arguments, hence the empty brackets.
    EXPECT_EQ(Take(), (Log{"UIScene.PrevShow", "UIScene.Show", "UIScene.Refresh[1]", "item.PrevShow",
                           "item.Show", "item.Refresh[]", "icon.Hide"}))
        << "a child whose own flag is off stays hidden";
}

TEST_F(WidgetTreeTest, AParentBoundLaterAdoptsTheWidgetsBelowIt) {
    auto item = Bind("item", "panel/item");
    Frame(2);
    EXPECT_EQ(item->root(), window);
    auto panel = UIWidget::Create<UIRoot>(window->Find("panel"));
    Frame(2);
    EXPECT_EQ(item->root(), panel) << "rebound to the nearer parent";
    // The link is checked in both directions: the item's root points up to the panel, and the
    // panel's list holds the item exactly once.
    ASSERT_EQ(panel->nodes().size(), 1u);
    EXPECT_EQ(panel->nodes().front(), item);
}

TEST_F(WidgetTreeTest, DestroyReachesEveryChildOnceBeforeTheParentsHooksAndKeepsBoundObjects) {
    auto item = Bind("item", "panel/item");
    auto icon = Bind("icon", "panel/item/icon");
    Frame(2);
    Take();
    // Fetched while the item is alive and read again right after the close, before the next frame.
    // The window's own instance is expected to be gone only after that frame.
    engine::GameObject* itemObject = item->instance();
    ui().Do<UIScene>(UICmd::Close);
    // OnClose runs first, then the tree is taken down from the bottom: icon, item, window. A
    // child's hooks can therefore still rely on its parent not having run its own.
    EXPECT_EQ(Take(), (Log{"UIScene.Close", "icon.RemoveEvent", "icon.Destroy", "item.RemoveEvent",
                           "item.Destroy", "UIScene.RemoveEvent", "UIScene.Destroy"}));
    EXPECT_TRUE(item->destroyed() && icon->destroyed());
    EXPECT_EQ(itemObject->GetComponent<UIScript>(), nullptr) << "the link component goes with its widget";
    Frame();
    EXPECT_EQ(window->instance(), nullptr);

    // Destroying a bound widget on its own leaves its scene object in place.
    ui().Do<UIScene>(UICmd::Open);
    auto again = ui().GetWindow<UIScene>();
    ASSERT_EQ(FramesUntil([&] { return again->ready(); }), 1);
    auto cell = UIWidget::Create<Cell>("cell", again->Find("panel/item"));
    Frame(2);
    // The handle is tested after a further frame, which gives a pending destruction time to
    // happen, so a handle that still tests true means the object was kept.
    engine::Ref<engine::GameObject> object(cell->instance());
    cell->Destroy();
    Frame();
    EXPECT_TRUE(object);
    EXPECT_TRUE(again->nodes().empty());
}

TEST_F(WidgetTreeTest, AWidgetBoundInAWindowThatClosesBeforeItIsReadyIsSkippedQuietly) {
    // It looks up a child of its instance when it sets up, as a window's cells do.
    class Looking : public Cell {
    public:
        using Cell::Cell;

    protected:
        // If this ran after the close it would leave an Init line, and a failed lookup would log
        // an error. The test looks for both.
        void OnInit() override {
            Cell::OnInit();
            Find("icon");
        }
    };
    auto item = UIWidget::Create<Looking>("item", window->Find("panel/item"));
    // No frame has passed yet, so the close lands while the binding is still waiting for its
    // second tick.
    ui().Do<UIScene>(UICmd::Close);
    Take();
    engine::Log::Capture capture;
    // One frame more than a binding needs.
    Frame(3);
    EXPECT_FALSE(item->ready());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(WidgetTreeTest, AWidgetDestroyedWhileItsLayoutLoadsNeverInitialises) {
    auto cell = UIWidget::Create<Cell>("cell", std::string("widget/cell.ui"));
    cell->Destroy();
    Take();
    // The cell created below loads the same layout in one frame, so thirty leave ample time for a
    // late result to reach the destroyed widget.
    Frame(30);
    EXPECT_FALSE(cell->ready());
    EXPECT_EQ(Take(), Log{});
    // Loaded by path without a parent widget: under the canvas root.
    auto other = UIWidget::Create<Cell>("other", std::string("widget/cell.ui"));
    ASSERT_EQ(FramesUntil([&] { return other->ready(); }), 1);
    EXPECT_EQ(other->transform()->parent(), ui().root());
}

TEST_F(WidgetTreeTest, LookupsAndBadConstructionAreLogged) {
    engine::Log::Capture capture;
    EXPECT_EQ(window->Find("panel/none"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not find child panel/none"));
    EXPECT_EQ(window->GetComponent<engine::ui::Button>("panel"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "not find compoent Button on child panel"));
    capture.Clear();
    // The capture was just cleared, so the error count of zero covers the two Try lookups alone:
    // they give null without logging.
    EXPECT_EQ(window->TryFind("panel/none"), nullptr);
    EXPECT_EQ(window->TryGetComponent<engine::ui::Button>("panel"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);

    // An empty path and a null transform go to different constructors. Either way an object is
    // still made; the mistake is logged and the widget stays unready.
    auto noPath = UIWidget::Create<Cell>("x", std::string());
    auto noTransform = UIWidget::Create<Cell>("y", static_cast<engine::Transform*>(nullptr));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "path can't be null or empty."));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "transform is null."));
    Frame(3);
    EXPECT_FALSE(noPath->ready() || noTransform->ready());
}

TEST_F(WidgetTreeTest, PooledWidgetsTakeTheirInstanceFromThePoolAndGiveItBack) {
    auto cell = UIWidget::Create<PooledCell>("widget/cell.ui");
    ASSERT_EQ(FramesUntil([&] { return cell->ready(); }), 1);
    engine::Ref<engine::GameObject> instance(cell->instance());
    EXPECT_EQ(instance->transform().parent(), ui().root());
    cell->Destroy();
    Frame();
    EXPECT_TRUE(instance) << "back in its pool, not destroyed";
    auto next = UIWidget::Create<PooledCell>("widget/cell.ui");
    // Even with an instance waiting in the pool, the widget takes one frame to become ready, the
    // same as the first time.
    ASSERT_EQ(FramesUntil([&] { return next->ready(); }), 1);
    EXPECT_EQ(next->instance(), instance.get()) << "the same instance again";
}
