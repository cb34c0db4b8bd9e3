#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ItemDragType.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWindow.h"
#include "ui/gameplay/InventoryMode.h"

class UIPropItem;
class UIRole;
class UIProduce;
class UIDrawing;
class UIBox;
class UIGear;

// The bag screen: coins, the pockets and backpack grids with Drop, Use/Equip/Build and Split on the left, and
// one right-hand panel chosen by the mode it opens with ([mode, uuid], or nothing for Normal). Kept when
// closed; its listeners stay attached, so slot redraws asked for while hidden show at the next open.
class UIInventory : public UIWindow {
public:
    static constexpr int kSlots = 10;

    explicit UIInventory(std::string path) : UIWindow(std::move(path)) {}
    UIWindowLife lifeMode() const override { return UIWindowLife::Always; }

    InventoryMode mode() const { return m_Mode; }
    const std::array<std::shared_ptr<UIPropItem>, kSlots>& pockets() const { return m_Pockets; }
    const std::array<std::shared_ptr<UIPropItem>, kSlots>& backpack() const { return m_Backpack; }
    SmartButton* operateButton() const { return m_BtnOperate.get(); }
    SmartButton* splitButton() const { return m_BtnSplit.get(); }
    SmartButton* dropButton() const { return m_BtnDrop.get(); }
    engine::ui::Text* moneyText() const { return m_TxtMoney.get(); }
    engine::GameObject* backpackGrid() const { return m_BackpackGO.get(); }
    const std::shared_ptr<UIRole>& role() const { return m_Role; }
    const std::shared_ptr<UIProduce>& produce() const { return m_Produce; }
    const std::shared_ptr<UIDrawing>& drawing() const { return m_Drawing; }
    const std::shared_ptr<UIBox>& box() const { return m_Box; }
    const std::shared_ptr<UIGear>& gear() const { return m_Gear; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnClose() override;

private:
    void SetDefaultBtn();
    void OnOperateClick();
    void OnSplitClick();
    void OnDropClick();
    void OnStoreClick() {}
    void OnItemSelectHandler(const Args& args);
    void OnRefreshItemHandler(const Args& args);
    void OnBackpackHandler(const Args& args);

    // The slot callbacks of both grids; a backpack slot does nothing while no backpack is worn.
    void OnSlotSelect(ItemDragType type, int index, bool value);
    void OnSlotDoubleClick(ItemDragType type, int index);
    void OnSlotBeginDrag(ItemDragType type, int index);
    void OnSlotDragin(ItemDragType type, int index);
    void OnSlotLongPressStart(ItemDragType type, int index, engine::ui::PointerEventData& data);
    void OnSlotLongPressEnd(ItemDragType type, int index);
    // The uuid of the grid's bag now; false for a backpack slot without a backpack.
    static bool BagUuid(ItemDragType type, int64_t& uuid);
    static void SetOperate(SmartButton* button, const char* key, const char* fallback, bool interactable);

    engine::Ref<engine::ui::Text> m_TxtTitle;
    engine::Ref<engine::ui::Text> m_TxtTitle1;
    engine::Ref<engine::ui::Text> m_TxtTitle2;
    engine::Ref<SmartButton> m_BtnOperate;
    engine::Ref<SmartButton> m_BtnSplit;
    engine::Ref<SmartButton> m_BtnDrop;
    engine::Ref<engine::ui::Text> m_TxtMoney;
    engine::Ref<engine::ui::Button> m_BtnMoney;
    std::array<std::shared_ptr<UIPropItem>, kSlots> m_Pockets;
    std::array<std::shared_ptr<UIPropItem>, kSlots> m_Backpack;
    engine::Ref<engine::GameObject> m_BackpackGO;
    std::shared_ptr<UIRole> m_Role;
    std::shared_ptr<UIProduce> m_Produce;
    std::shared_ptr<UIDrawing> m_Drawing;
    std::shared_ptr<UIBox> m_Box;
    std::shared_ptr<UIGear> m_Gear;
    InventoryMode m_Mode = InventoryMode::Normal;
};
