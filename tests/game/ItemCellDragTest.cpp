/*
 * Drags one pockets cell onto another with simulated pointer input and checks the item data that
 * results. The start of the drag records the source slot in ItemManager, and the drop calls its
 * short Dragin with the target slot, which moves the stack and sends the request. The canvas is
 * built in SetUp because the cells are boxes placed on it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/CanvasTest.h"
#include "support/game/ItemTestSupport.h"
#include "ui/framework/UIItemBaseScript.h"

namespace {

using namespace game_test;

// A pockets slot: a drag begins at its slot and a drop on it moves the dragged slot here.
class PocketCell : public UIItemBaseScript {
public:
    int index = 0;
    void OnBeginDrag() override {
        ItemManager::Instance().BeginDrag(kPocketsUuid, index, ItemDragType::Pockets);
    }
    void OnDragin() override { ItemManager::Instance().Dragin(kPocketsUuid, index, ItemDragType::Pockets); }
};

class ItemCellDragTest : public ItemTest, protected testing_support::CanvasDriver {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        BuildCanvas();
    }
    PocketCell& Cell(int index, glm::vec2 at) {
        engine::GameObject& go = Box("cell", at, {80, 80});
        engine::GameObject& icon = Box("icon", at, {60, 60}, &go.transform());
        // The icon lies over the middle of its cell, so it must not catch the pointer; otherwise
        // the hit would land on the icon instead of the cell.
        icon.GetComponent<engine::ui::Image>()->setRaycastTarget(false);
        PocketCell& cell = go.AddComponent<PocketCell>();
        cell.index = index;
        cell.setDragEnabled(true);
        go.GetComponent<SmartDrag>()->target =
            engine::Ref<engine::ui::Graphic>(icon.GetComponent<engine::ui::Graphic>());
        return cell;
    }
};
}  // namespace

TEST_F(ItemCellDragTest, ACellDraggedOntoAnotherMovesTheStackThroughTheItemManager) {
    LogIn({{0, kWood, 5}});
    Cell(0, {200, 300});
    Cell(1, {600, 300});
    Step();
    Drag({200, 300}, {600, 300});
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{1, kWood, 5}}));
    EXPECT_EQ(Sent(), Requests{"CS_DragItem(1001,0,1001,1)"});
    // Dropped beside every cell: nothing moves.
    Drag({600, 300}, {400, 100});
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{1, kWood, 5}}));
}
