/*
 * Drives the build bar through real taps and broadcast events and checks what it shows, which tab
 * is on and which build state follows. A test enters build mode with chosen pockets, waits for the
 * bar, then reads its lists and cells through paths in the layout. Pockets feed the lists and the
 * counts, while taps and opening arguments feed the build state, so a test usually checks both
 * ends. The bar is looked up anew through the window manager on every use, because closing it or
 * leaving build mode takes it away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/BagUtil.h"
#include "game/InventoryManager.h"
#include "support/FirstScene.h"
#include "support/Frames.h"
#include "support/entity/BuildModeTest.h"
#include "support/game/GameTestSupport.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/SmartToggle.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIBuild.h"
#include "ui/gameplay/UIBuildingItem.h"
#include "ui/gameplay/UIFurnitureItem.h"

namespace {

using build_test::kTable;
using build_test::kWall;
using build_test::kWoodFloor;
using game_test::EventRecorder;

// Item ids, used as the middle value of a pocket tuple: slot, item, count. {0, kWood, 2} puts two
// wood in slot 0.
constexpr int kWood = 100001;
constexpr int kChest = 100031;  // places the table
constexpr int kCrate = 100032;  // a structure item no structure is made of

// Build mode in the own home with the bar's layout on the window manager's canvas.
class UIBuildTest : public build_test::BuildModeTest {
protected:
    // A launcher frame: the engine frame, then the tick list that readies widgets bound in layouts.
    static void Frame() { testing_support::LauncherFrame(kFrame); }

    void SetUp() override {
        BuildModeTest::SetUp();
        testing_support::AddLayerRoots(*canvasObject);
        UIManager::Instance().Init();
    }

    // Enters build mode with these pockets and waits until the bar is drawn.
    UIBuild& EnterWith(const std::vector<std::tuple<int, int, int>>& pockets) {
        EnterHome(pockets);
        // The bar arrives some frames after build mode starts, so this polls for up to 200 frames.
        // The check below is EXPECT_TRUE because gtest's ASSERT_TRUE cannot be used in a function
        // that returns a value.
        for (int i = 0; i < 200 && !Bar(); ++i) Frame();
        EXPECT_TRUE(Bar());
        Frame();
        return *Bar();
    }
    // Gives null until the window is ready and again once it is destroyed, so a non-null result
    // means its layout can be searched. The pointer does not own the window: call this again after
    // running frames instead of keeping the result.
    static UIBuild* Bar() {
        const auto bar = UIManager::Instance().GetWindow<UIBuild>();
        return bar && bar->ready() && !bar->destroyed() ? bar.get() : nullptr;
    }
    // Needs an open bar, since Bar() is dereferenced unchecked. The helpers below that take a path
    // or a list share this condition, and the path must exist in the layout.
    static engine::Transform* Child(const char* path) { return Bar()->transform()->Find(path); }
    static bool Active(const char* path) { return Child(path)->gameObject().activeSelf(); }
    static LoopScrollerView& List(const char* path) {
        return *Child(path)->gameObject().GetComponent<LoopScrollerView>();
    }
    static engine::GameObject* Cell(const char* list, int index) { return List(list).GetItem(index); }
    // Returns the raw label, colour tag included, so a short material reads "<color=red>4</color>"
    // and a sufficient one just "1".
    static std::string Count(int cell) {
        return Cell("bottom/building", cell)->GetComponent<UIBuildingItem>()->text->text();
    }
    static SmartToggle* CellToggle(const char* list, int index) {
        return Cell(list, index)->transform().Find("toggle")->gameObject().GetComponent<SmartToggle>();
    }
    // Clicks a point on the screen instead of calling the widget, so the target has to be laid out
    // and active when this runs.
    void TapOn(engine::Transform* t) {
        Click(testing_support::ScreenCentre(static_cast<engine::ui::RectTransform&>(*t), nullptr));
    }
    void TapCell(const char* list, int index) { TapOn(&CellToggle(list, index)->transform()); }
    // Tabs count from 1 here, as in index(); a value other than 1 taps the second toggle.
    void TapTab(int tab) { TapOn(Child(tab == 1 ? "bottom/toggles/toggle_01" : "bottom/toggles/toggle_02")); }
};

// The layout starts with the buildings tab on: the list is built on open all the same.
TEST_F(UIBuildTest, OpensOnTheBuildingsWithTheFirstMaterialAndItsCountRedWhenShort) {
    UIBuild& bar = EnterWith({{0, kWood, 2}});
    EXPECT_EQ(bar.index(), 1);
    EXPECT_TRUE(Active("bottom/building"));
    EXPECT_FALSE(Active("bottom/furniture"));
    // Fatal on a mismatch, because the lines below index cells 0 to 2 of this list.
    ASSERT_EQ(List("bottom/building").DataCount(), 3) << "the two floors and the wall";
    EXPECT_EQ(Count(0), "<color=red>4</color>") << "4 wood for the wood floor, 2 held";
    EXPECT_EQ(Count(1), "<color=red>4</color>") << "4 stone for the stone floor";
    EXPECT_EQ(Count(2), "1") << "1 wood for the wall";
    EXPECT_TRUE(
        Cell("bottom/building", 0)->GetComponent<UIBuildingItem>()->material->gameObject().activeSelf());

    // After a build spent wood, the open list is rebuilt with the new counts.
    EventRecorder buildings(EventConst::BUILD_BUILDING_STATE);
    // Empties slot 0, the only wood held. The wall's price of 1 was covered by 2 wood and is now
    // short, which turns its label from plain to red.
    BagUtil::Delete(game_test::kPocketsUuid, 0);
    BroadcastEvent::Dispatch(EventConst::BUILD_REFRESH_UI);
    EXPECT_EQ(Count(2), "<color=red>1</color>");
    EXPECT_EQ(buildings.count(), 1u);
}

TEST_F(UIBuildTest, TappingACellStartsPlacingItsStructureAndThePrepareStateClearsTheCells) {
    struct Case {
        int cell;
        int structure;
    };
    for (const Case c : {Case{0, kWoodFloor}, Case{2, kWall}}) {
        SCOPED_TRACE(c.cell);
        // Nine wood covers either structure, 4 for the floor and 1 for the wall, so a shortage
        // plays no part in these cases.
        EnterWith({{0, kWood, 9}});
        TapCell("bottom/building", c.cell);
        EXPECT_EQ(State(), BuildState::Build);
        EXPECT_EQ(build().buildTarget().id, c.structure);
        EXPECT_TRUE(CellToggle("bottom/building", c.cell)->isOn());

        Raise(EventConst::BUILD_CANCEL);
        Frame();
        EXPECT_EQ(State(), BuildState::Prepare);
        EXPECT_FALSE(CellToggle("bottom/building", c.cell)->isOn()) << "no cell stays picked";
        // Ends the pass outside build mode, so that the next EnterWith starts afresh and does not
        // find this pass's bar still open.
        Raise(EventConst::HOME_ENTER_DEFAULT);
        Frame();
    }
}

TEST_F(UIBuildTest, TheFurnitureTabListsCarriedStructureItemsAndPicksOnlyThoseWithAStructure) {
    // List positions differ from bag slots: the wood in slot 0 is no structure item and is left
    // out, so the chest in slot 1 becomes cell 0 and the crate in slot 2 becomes cell 1.
    EnterWith({{0, kWood, 3}, {1, kChest, 1}, {2, kCrate, 1}});
    EventRecorder furniture(EventConst::BUILD_FURNITURE_STATE);
    EventRecorder buildings(EventConst::BUILD_BUILDING_STATE);
    TapTab(2);
    // Switching announces only the tab that was turned on, and does so once.
    EXPECT_EQ(furniture.count(), 1u);
    EXPECT_EQ(buildings.count(), 0u);
    EXPECT_EQ(Bar()->index(), 2);
    EXPECT_FALSE(Active("bottom/building"));
    EXPECT_TRUE(Active("bottom/furniture"));
    ASSERT_EQ(List("bottom/furniture").DataCount(), 2);
    EXPECT_TRUE(Cell("bottom/furniture", 0)->GetComponent<UIFurnitureItem>());

    TapCell("bottom/furniture", 1);
    EXPECT_EQ(State(), BuildState::Prepare) << "no structure is made of the crate";

    // The cells answer for the list they were built from, even once the bag has shrunk under them.
    BagUtil::Delete(game_test::kPocketsUuid, 2);
    Frame();
    TapCell("bottom/furniture", 1);
    EXPECT_EQ(State(), BuildState::Prepare);
    TapCell("bottom/furniture", 0);
    EXPECT_EQ(State(), BuildState::Build);
    EXPECT_EQ(build().buildTarget().id, kTable);
}

// The tab argument counts from 0, unlike index(): Args{1} opens the furniture. A tab that is
// mistyped or out of range leaves the buildings on, and an empty second argument starts no
// building.
TEST_F(UIBuildTest, OpeningArgumentsChooseTheTabAndMayStartBuildingAtOnce) {
    struct Case {
        const char* name;
        Args args;
        bool furniture;
        const char* state;
    };
    const std::vector<Case> cases{
        {"furniture tab", Args{1}, true, BuildState::Prepare},
        {"tab and structure", Args{0, kWall}, false, BuildState::Build},
        {"tab and no structure", Args{0, Arg()}, false, BuildState::Prepare},
        {"mistyped tab", Args{"one"}, false, BuildState::Prepare},
        {"tab out of range", Args{5}, false, BuildState::Prepare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterWith({{0, kWood, 9}});
        // The bar is already open from EnterWith, so this also shows that a second Open applies
        // its arguments to the existing window.
        UIManager::Instance().Do<UIBuild>(UICmd::Open, c.args);
        Frame();
        ASSERT_TRUE(Bar());
        EXPECT_EQ(Active("bottom/furniture"), c.furniture);
        EXPECT_EQ(Active("bottom/building"), !c.furniture);
        if (c.furniture) {
            EXPECT_EQ(List("bottom/furniture").DataCount(), 0) << "no structure items carried";
        }
        EXPECT_EQ(State(), c.state);
        Raise(EventConst::HOME_ENTER_DEFAULT);
        Frame();
    }
}

TEST_F(UIBuildTest, TheCloseButtonEndsBuildModeAndTheClosedBarHearsNothing) {
    EnterWith({{0, kWood, 9}});
    TapOn(Child("bottom/btn_close"));
    Frame();
    EXPECT_EQ(State(), BuildState::Disable);
    EXPECT_FALSE(Bar());
    // The counts cover every handler of these events, not just the bar's, so a listener left by
    // anything else would fail here too.
    for (const char* event :
         {EventConst::BUILD_PREPARE_STATE, EventConst::BUILD_REFRESH_UI, EventConst::BUILD_PUTAWAY_SUCCESS})
        EXPECT_EQ(BroadcastEvent::HandlerCount(event), 0u) << event;
    // With no handlers left these two must change nothing. A bar still listening could react to
    // the prepare event after build mode has ended.
    BroadcastEvent::Dispatch(EventConst::BUILD_REFRESH_UI);
    BroadcastEvent::Dispatch(EventConst::BUILD_PREPARE_STATE);
    EXPECT_EQ(State(), BuildState::Disable);
}

}  // namespace
