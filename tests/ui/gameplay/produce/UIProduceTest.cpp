/*
 * Tests the production panel against a station placed in the scene: which slots its row calls for,
 * the progress drawn each second, the requests its gestures send and the recipe list behind its
 * button. Operate is the usual way in: it adds the station, has the player interact with it, and
 * only then refreshes the panel, which looks the station up by uuid. After that, changes arrive
 * either through the SCENE_UPDATE_PRODUCE event or through the panel's own one-second clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/TimeUtil.h"
#include "support/game/ProduceTestSupport.h"
#include "support/ui/PanelCanvas.h"
#include "ui/gameplay/InventoryMode.h"
#include "ui/gameplay/UIItem.h"
#include "ui/gameplay/UIMaterialScript.h"
#include "ui/gameplay/UIProduce.h"
#include "ui/gameplay/UIProduceRecipes.h"
#include "ui/gameplay/UIProductItem.h"

namespace {

using namespace game_test;

// A station in the player's home with the inventory layout on the canvas and the production panel over it.
class UIProduceTest : public ProduceTest, protected testing_support::PanelCanvas {
protected:
    // The panel is made last, on top of the item rows, the canvas and the logged-in player.
    // TearDown goes the other way and removes the canvas before the game state beneath it.
    void SetUp() override {
        ProduceTest::SetUp();
        LoadItemRowsWithIcons();
        BuildPanelCanvas({"ui/window/uiproducerecipes.prefab"});
        LogIn({});
        panel = MakePanel<UIProduce>("produce");
    }
    void TearDown() override {
        TearDownPanelCanvas();
        ProduceTest::TearDown();
    }
    // The player operates the station and the panel draws it.
    void Operate(int id, const std::shared_ptr<proto::ProduceStateProto>& state) {
        AddStation(kStationUuid, id, state);
        ProduceManager::Instance().Interact(kStationUuid);
        panel->Refresh(Args{InventoryMode::Produce, kStationUuid});
    }
    UIProductItem& product() const { return *panel->product(); }

    std::shared_ptr<UIProduce> panel;
};

TEST_F(UIProduceTest, TheStationsRowDecidesWhichSlotsShowAndTheirIndexes) {
    struct Case {
        const char* what;
        int id;
        std::vector<bool> materials, fuels;
        bool fuelGroup;
        int productIndex;
    };
    // Indexes run on through materials, fuels and product. The campfire has materials 0 and 1,
    // fuel 2 and so product 3; the workbench has material 0 and product 1. The workbench lists no
    // fuel slots because its whole fuel group is hidden.
    const Case cases[] = {
        {"two materials and a fuel slot", kCampfire, {true, true, false}, {true, false, false}, true, 3},
        {"one material and no fuel", kWorkbench, {true, false, false}, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both stations get the same state, so the differences below come from their rows. The
        // workbench has no use for the wood at index 2.
        Operate(c.id, State({{0, kWood, 3}, {2, kWood, 1}}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->material(i)->selfVisible(), c.materials[static_cast<size_t>(i)])
                << "material " << i;
            if (c.materials[static_cast<size_t>(i)]) {
                EXPECT_EQ(panel->material(i)->index, i);
            }
        }
        EXPECT_EQ(panel->Find("bottom/left/fuels")->gameObject().activeSelf(), c.fuelGroup);
        for (size_t i = 0; i < c.fuels.size(); ++i)
            EXPECT_EQ(panel->fuel(static_cast<int>(i))->selfVisible(), c.fuels[i]) << "fuel " << i;
        EXPECT_EQ(product().index, c.productIndex);
        EXPECT_TRUE(product().enabled());
        EXPECT_EQ(panel->material(0)->icon(), "icon/wood");
        EXPECT_EQ(panel->material(0)->text(), "3");
        // Drops the scene, since the next case adds another station under the same uuid.
        SceneManager::Instance().setScene(nullptr);
    }
    // Index 2 dates from the campfire case: a station without fuel hides the group and leaves the
    // slots inside it as they were.
    EXPECT_EQ(panel->fuel(0)->index, 2);
}

TEST_F(UIProduceTest, AProducingStationShowsItsProgressEachSecondWhileThePanelIsShown) {
    // Three wood and one stone make up the plank recipe, and the wood at index 2 is the fuel, so
    // the station starts producing.
    Operate(kCampfire, State({{0, kWood, 3}, {1, kStone, 1}, {2, kWood, 1}}, {}, 0, 0, 0, 30));
    const auto state = Station()->state();
    ASSERT_TRUE(state->isProducing());
    EXPECT_EQ(product().icon(), "icon/plank") << "the expected product";
    // While production runs, the product slot shows the expected item in gray and without a count.
    EXPECT_TRUE(product().gray());
    EXPECT_EQ(product().text(), "");
    // The panel's clock started with the panel, before the station's: each second it draws the state the
    // station had when that second began.
    std::vector<std::string> times;
    for (int second = 1; second <= 3; ++second) {
        SCOPED_TRACE(second);
        // The expected values are taken before the tick, because the panel draws ahead of the
        // station's own step in the same second. Read after the tick, they would be one second too
        // far on.
        const float progress =
            static_cast<float>(state->produceTime) / static_cast<float>(state->produceConfigTime);
        // The fuel bar shows what is left of the burning time, so it shrinks while the product's
        // bar grows.
        const float burn =
            static_cast<float>(state->fuelLeftTime()) / static_cast<float>(state->fuelConfigTime);
        const std::string left = TimeUtil::ConvertToProduceTime(state->produceLeftTime());
        TickSeconds(1);
        EXPECT_TRUE(product().showSlider());
        EXPECT_FLOAT_EQ(product().sliderValue(), progress);
        EXPECT_EQ(product().time(), left);
        EXPECT_FLOAT_EQ(panel->fuel(0)->sliderValue(), burn);
        times.push_back(product().time());
    }
    EXPECT_EQ(times, (std::vector<std::string>{"5 s ", "4 s ", "3 s "}));
    // The station has 2 seconds left while the label still says 3, which is the one-second lag
    // described above.
    EXPECT_EQ(state->produceLeftTime(), 2);
    const std::string shown = product().time();
    panel->Hide();
    TickSeconds(1);
    EXPECT_EQ(product().time(), shown) << "hidden, the panel's clock stops";
    panel->Show();
    // Read after Show and before the tick, for the same reason as in the loop.
    const std::string left = TimeUtil::ConvertToProduceTime(state->produceLeftTime());
    TickSeconds(1);
    EXPECT_EQ(product().time(), left);
}

TEST_F(UIProduceTest, RedrawsReplaceTheSlotCallbacksAndGesturesNameTheStation) {
    Operate(kCampfire, State({{0, kWood, 3}}));
    // Together with the draw in Operate the panel is now drawn four times. If a redraw added
    // handlers instead of replacing them, the single tap below would be reported more than once.
    for (int i = 0; i < 3; ++i)
        BroadcastEvent::Dispatch(EventConst::SCENE_UPDATE_PRODUCE, Args{kStationUuid});
    EventRecorder selected(EventConst::ITEM_SELECT);
    Tap(*panel->material(0));
    EXPECT_EQ(selected.count(), 1u) << "one handler per callback";
    const auto& selection = ItemManager::Instance().select();
    ASSERT_TRUE(selection);
    EXPECT_EQ(std::make_tuple(selection->uuid, selection->type, selection->index),
              std::make_tuple(kStationUuid, ItemDragType::Produce, 0));
    Drag(*panel->material(0), *panel->material(1));
    ASSERT_TRUE(
        StepUntil([&] { return server.Requests<proto::Message::CS_ChangeProducePropIndex>().size() == 1; }));
    // A move inside a station names one uuid and two indexes, unlike a drag between bags, which
    // names a uuid for each end.
    const auto move = server.Requests<proto::Message::CS_ChangeProducePropIndex>().front();
    EXPECT_EQ(std::make_tuple(move.uuid(), move.fromindex(), move.toindex()),
              std::make_tuple(kStationUuid, 0, 1));
}

TEST_F(UIProduceTest, AStationWithoutDataHidesTheMaterialsAndDisablesTheProduct) {
    Operate(kCampfire, State({{0, kWood, 3}, {2, kWood, 1}}));
    // The capture has to exist before the call, so that it catches the message logged during it.
    engine::Log::Capture log;
    panel->RefreshProduce(4242);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "entity that uuid = 4242 in scene is null or not has data") ||
        log.Contains("entity that uuid = 4242 in scene is null or not has data"));
    // The materials from the earlier draw must disappear, or the panel would go on offering items
    // of a station it can't find.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(panel->material(i)->selfVisible());
    EXPECT_FALSE(product().enabled());
    EXPECT_TRUE(panel->fuel(0)->selfVisible()) << "fuels stay as they were";
    EXPECT_EQ(panel->fuel(0)->text(), "1");
    // A string, no arguments and a null come first and must be survived without a redraw being
    // needed. The last one holds the right uuid plus an extra value, which doesn't stop it from
    // being accepted, so the product is enabled again.
    for (const Args& args : {Args{"x"}, Args{}, Args(nullptr), Args{kStationUuid, "extra"}})
        BroadcastEvent::Dispatch(EventConst::SCENE_UPDATE_PRODUCE, args);
    EXPECT_TRUE(product().enabled()) << "the last one names the station";
}

TEST_F(UIProduceTest, TheRecipeButtonListsTheStationsRecipes) {
    // The station is empty, so the list must come from its recipes and not from what lies in it.
    Operate(kCampfire, State({}));
    Tap(panel->Find("top/btn"));
    std::shared_ptr<UIProduceRecipes> window;
    // Window, content and rows appear over several frames, so each part is tested before the next
    // is used. Waiting for item 1, the second row, ensures that both rows exist; 30 limits the
    // wait.
    ASSERT_TRUE(testing_support::FramesUntil(
        [&] {
            window = UIManager::Instance().GetWindow<UIProduceRecipes>();
            return window && window->ready() && window->scroll() && window->scroll()->GetItem(1);
        },
        30));
    struct Row {
        std::vector<std::string> counts;
        std::string product, name;
    };
    // Three and one of the materials give one plank, and one material gives two stones. The size
    // of counts also says how many material cells are in use.
    const Row rows[] = {{{"3", "1"}, "1", "Plank"}, {{"1"}, "2", "Stone"}};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        engine::Transform& row = window->scroll()->GetItem(r)->transform();
        for (size_t i = 0; i < 3; ++i) {
            // Cells are named from item_1, hence the i + 1. All three are checked, because the
            // ones a recipe doesn't need must be hidden.
            engine::Transform* cell = row.Find("materials/item_" + std::to_string(i + 1));
            const bool shown = i < rows[r].counts.size();
            EXPECT_EQ(cell->gameObject().activeSelf(), shown);
            if (shown) {
                EXPECT_EQ(cell->gameObject().GetComponent<UIMaterialScript>()->count(), rows[r].counts[i]);
            }
        }
        EXPECT_EQ(row.Find("product")->gameObject().GetComponent<UIMaterialScript>()->count(),
                  rows[r].product);
        EXPECT_EQ(row.Find("name")->gameObject().GetComponent<engine::ui::Text>()->text(), rows[r].name);
    }
}

}  // namespace
