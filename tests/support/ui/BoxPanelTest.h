#pragma once

#include <memory>

#include "support/entity/InteractionTest.h"
#include "support/ui/PanelCanvas.h"
#include "ui/gameplay/UIItem.h"

namespace box_test {

inline constexpr int kNoRow = 990001;  // an item the item table lacks

// The interaction fixture (fake server, logged-in player, fake scene) with the inventory layout on the
// canvas, item rows that have pictures, and the floating tips' layouts.
class BoxPanelTest : public interaction_test::InteractionTest, protected testing_support::PanelCanvas {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        LoadItemRowsWithIcons();
        BuildPanelCanvas({"ui/window/uiempty.prefab", "ui/widget/uifloattipitem.prefab"});
    }
    void TearDown() override {
        TearDownPanelCanvas();
        InteractionTest::TearDown();
    }
    // A stand-in for a pocket slot of the inventory window: its drags start from the pockets.
    std::shared_ptr<UIItem> PocketSlot(int index) {
        auto slot =
            UIWidget::Create<UIItem>(inventory->Find("left/pockets/items/item_" + std::to_string(index + 1)));
        slot->type = ItemDragType::Pockets;
        slot->index = index;
        slot->onBeginDrag.AddListener([](ItemDragType type, int i) {
            ItemManager::Instance().BeginDrag(game_test::kPocketsUuid, i, type);
        });
        inventory->AddNode(slot);
        EXPECT_TRUE(testing_support::FramesUntil([&] { return slot->ready(); }, 5));
        slot->setIcon("icon/pocket");
        return slot;
    }
};

}  // namespace box_test
