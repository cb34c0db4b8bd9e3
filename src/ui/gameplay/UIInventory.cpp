/*
 * Links the pocket and backpack slots to ItemManager and shows the side panel that fits the
 * window's mode. Slots report a grid type and an index; BagUuid turns the type into the bag's
 * uuid, and the handlers pass both on. Changes come back as broadcast events, which update the
 * buttons, redraw one slot or fit the backpack to its capacity. OnInit leaves a missing slot or
 * panel null, so later code checks before use. The selection lives in ItemManager, outside the
 * window, which is why OnClose has to clear it.
 */
#include "ui/gameplay/UIInventory.h"

#include "config/TextConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/BagUtil.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/PropVO.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/ItemTips.h"
#include "ui/gameplay/UIBox.h"
#include "ui/gameplay/UIDrawing.h"
#include "ui/gameplay/UIGear.h"
#include "ui/gameplay/UIProduce.h"
#include "ui/gameplay/UIPropItem.h"
#include "ui/gameplay/UIRole.h"

namespace {

template <class T>
engine::Ref<T> Bound(T* component) {
    return engine::Ref<T>(component);
}

template <class T>
std::shared_ptr<T> Panel(const UIWidget& window, const char* path) {
    engine::Transform* t = window.Find(path);
    // Null when the layout has no such object; ShowPanel then does nothing for that panel.
    return t ? UIWidget::Create<T>(t) : nullptr;
}

void ShowPanel(const std::shared_ptr<UIWidget>& panel, bool shown, const Args* args = nullptr) {
    if (!panel) return;
    if (!shown) {
        panel->Hide();
        return;
    }
    // Stored before Show, so that the arguments are in place when the panel appears.
    if (args) panel->SetData(*args);
    panel->Show();
}

}  // namespace

void UIInventory::OnInit() {
    UIWindow::OnInit();
    m_TxtTitle = Bound(GetComponent<engine::ui::Text>("left/title/text"));
    m_TxtTitle1 = Bound(GetComponent<engine::ui::Text>("left/pockets/title"));
    m_TxtTitle2 = Bound(GetComponent<engine::ui::Text>("left/backpack/title"));
    m_TxtMoney = Bound(GetComponent<engine::ui::Text>("left/title/txt_money"));
    m_BtnDrop = Bound(GetComponent<SmartButton>("left/btn_drop"));
    m_BtnOperate = Bound(GetComponent<SmartButton>("left/btn_a"));
    m_BtnSplit = Bound(GetComponent<SmartButton>("left/btn_split"));
    m_BtnMoney = Bound(GetComponent<engine::ui::Button>("left/title/btn_money"));
    if (SmartButton* split = m_BtnSplit.get())
        split->setText(TextConfig::GetLanguangeString("UI_PACKAGE_BUTTON_SPLIT", "SPLIT"));
    SetDefaultBtn();

    // Object names count from 1 and slot indexes from 0: "item_1" becomes index 0, the one the
    // handlers pass on with the bag's uuid.
    for (int i = 0; i < kSlots; ++i) {
        const std::string name = "item_" + std::to_string(i + 1);
        if (engine::Transform* t = Find("left/pockets/items/" + name)) {
            m_Pockets[i] = UIWidget::Create<UIPropItem>(t);
            m_Pockets[i]->type = ItemDragType::Pockets;
            m_Pockets[i]->index = i;
        }
        if (engine::Transform* t = Find("left/backpack/items/" + name)) {
            m_Backpack[i] = UIWidget::Create<UIPropItem>(t);
            m_Backpack[i]->type = ItemDragType::Backpack;
            m_Backpack[i]->index = i;
        }
    }
    // The object holding all backpack slots, kept so that OnBackpackHandler can hide them together
    // when there is no backpack.
    if (engine::Transform* grid = Find("left/backpack/items")) m_BackpackGO = grid->gameObject().ref();
    m_Role = Panel<UIRole>(*this, "role");
    m_Produce = Panel<UIProduce>(*this, "produce");
    m_Drawing = Panel<UIDrawing>(*this, "drawing");
    m_Box = Panel<UIBox>(*this, "box");
    m_Gear = Panel<UIGear>(*this, "gear");
}

void UIInventory::OnAddEvent() {
    UIWindow::OnAddEvent();
    // Both grids share the same handlers; the type and index set in OnInit tell them which slot is
    // calling.
    for (const auto* grid : {&m_Pockets, &m_Backpack}) {
        for (const auto& slot : *grid) {
            if (!slot) continue;
            slot->onSelect.AddListener(this, &UIInventory::OnSlotSelect);
            slot->onDoubleClick.AddListener(this, &UIInventory::OnSlotDoubleClick);
            slot->onBeginDrag.AddListener(this, &UIInventory::OnSlotBeginDrag);
            slot->onDragin.AddListener(this, &UIInventory::OnSlotDragin);
            slot->onLongPressStart.AddListener(this, &UIInventory::OnSlotLongPressStart);
            slot->onLongPressEnd.AddListener(this, &UIInventory::OnSlotLongPressEnd);
        }
    }
    if (SmartButton* b = m_BtnOperate.get()) b->onClick().AddListener(this, &UIInventory::OnOperateClick);
    if (SmartButton* b = m_BtnSplit.get()) b->onClick().AddListener(this, &UIInventory::OnSplitClick);
    if (SmartButton* b = m_BtnDrop.get()) b->onClick().AddListener(this, &UIInventory::OnDropClick);
    if (engine::ui::Button* b = m_BtnMoney.get()) b->onClick().AddListener(this, &UIInventory::OnStoreClick);
    // Each registration needs its counterpart in OnRemoveEvent with the same event and method, or
    // the event would go on calling this window after it stopped listening.
    BroadcastEvent::Register(EventConst::ITEM_SELECT, {this, &UIInventory::OnItemSelectHandler});
    BroadcastEvent::Register(EventConst::INVENTORY_REFRESH_ITEM, {this, &UIInventory::OnRefreshItemHandler});
    BroadcastEvent::Register(EventConst::INVENTORY_EQUIP_BACKPACK, {this, &UIInventory::OnBackpackHandler});
}

void UIInventory::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    for (const auto* grid : {&m_Pockets, &m_Backpack}) {
        for (const auto& slot : *grid) {
            if (slot) slot->RemoveCallbacks();
        }
    }
    if (SmartButton* b = m_BtnOperate.get()) b->onClick().RemoveListener(this, &UIInventory::OnOperateClick);
    if (SmartButton* b = m_BtnSplit.get()) b->onClick().RemoveListener(this, &UIInventory::OnSplitClick);
    if (SmartButton* b = m_BtnDrop.get()) b->onClick().RemoveListener(this, &UIInventory::OnDropClick);
    if (engine::ui::Button* b = m_BtnMoney.get())
        b->onClick().RemoveListener(this, &UIInventory::OnStoreClick);
    BroadcastEvent::Unregister(EventConst::ITEM_SELECT, {this, &UIInventory::OnItemSelectHandler});
    BroadcastEvent::Unregister(EventConst::INVENTORY_REFRESH_ITEM,
                               {this, &UIInventory::OnRefreshItemHandler});
    BroadcastEvent::Unregister(EventConst::INVENTORY_EQUIP_BACKPACK, {this, &UIInventory::OnBackpackHandler});
}

void UIInventory::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    if (engine::ui::Text* money = m_TxtMoney.get()) money->setText(std::to_string(Account::Instance().coin));
    for (const auto& slot : m_Pockets)
        if (slot) slot->Refresh(Args{});
    // Called directly because the backpack may have changed while the window was not listening for
    // its event.
    OnBackpackHandler(Args{});

    // No arguments means the plain inventory. The mode is stored because OnClose needs it later.
    m_Mode = args.empty() ? InventoryMode::Normal : args[0].GetEnum<InventoryMode>();
    switch (m_Mode) {
        case InventoryMode::Normal:
        case InventoryMode::Drawing: {
            // Exactly one of the role and drawing panels is shown in these two modes, and neither
            // is given arguments.
            const bool normal = m_Mode == InventoryMode::Normal;
            ShowPanel(m_Role, normal);
            ShowPanel(m_Produce, false);
            ShowPanel(m_Drawing, !normal);
            ShowPanel(m_Box, false);
            ShowPanel(m_Gear, false);
            break;
        }
        case InventoryMode::Produce:
        case InventoryMode::Box:
        case InventoryMode::Gear:
            ShowPanel(m_Role, false);
            ShowPanel(m_Drawing, false);
            // The panel of the mode reads its uuid from the same array.
            ShowPanel(m_Produce, m_Mode == InventoryMode::Produce, &args);
            ShowPanel(m_Box, m_Mode == InventoryMode::Box, &args);
            // In the other two modes this hides the gear panel, which also returns stacks set
            // aside for a lock that was not opened.
            ShowPanel(m_Gear, m_Mode == InventoryMode::Gear, &args);
            break;
        default:
            break;
    }
}

void UIInventory::OnClose() {
    UIWindow::OnClose();
    // Goes by the mode of the last refresh, so a window closed from Normal mode sends nothing.
    if (m_Mode != InventoryMode::Normal) BroadcastEvent::Dispatch(EventConst::INVENTORY_DO_DEFAULT);
    // The next open starts with nothing selected: no frame left on a slot, the buttons at rest.
    if (UIItem* selected = UIItem::selectedItem(); selected && selected->selected())
        selected->setSelected(false);
    ItemManager::Instance().Clear();
    SetDefaultBtn();
}

// The state for an empty selection, used on first binding and after closing; OnItemSelectHandler
// replaces it once a selection is announced.
void UIInventory::SetDefaultBtn() {
    if (SmartButton* b = m_BtnDrop.get()) b->setInteractable(false);
    if (SmartButton* b = m_BtnSplit.get()) b->setInteractable(false);
    SetOperate(m_BtnOperate.get(), "UI_PACKAGE_BUTTON_USE", "USE", false);
}

void UIInventory::SetOperate(SmartButton* button, const char* key, const char* fallback, bool interactable) {
    if (!button) return;
    button->setText(TextConfig::GetLanguangeString(key, fallback));
    button->setInteractable(interactable);
}

// Drop and Split are judged on their own, while the operate button takes the first action that
// fits, in the order build, use, equip. An item that can be both built and used therefore offers
// BUILD. When none fits, the label falls back to USE and the button is disabled.
void UIInventory::OnItemSelectHandler(const Args&) {
    const ItemManager& items = ItemManager::Instance();
    if (SmartButton* b = m_BtnDrop.get()) b->setInteractable(items.SelectCanDrop());
    if (SmartButton* b = m_BtnSplit.get()) b->setInteractable(items.SelectCanSplit());
    SmartButton* operate = m_BtnOperate.get();
    if (items.SelectCanBuild()) {
        SetOperate(operate, "UI_PACKAGE_BUTTON_BUILD", "BUILD", true);
    } else if (items.SelectCanUse()) {
        SetOperate(operate, "UI_PACKAGE_BUTTON_USE", "USE", true);
    } else if (items.SelectCanEquip()) {
        SetOperate(operate, "UI_PACKAGE_BUTTON_EQUIP", "EQUIP", true);
    } else {
        SetOperate(operate, "UI_PACKAGE_BUTTON_USE", "USE", false);
    }
}

void UIInventory::OnRefreshItemHandler(const Args& args) {
    // Anything but [kind, slot index of these grids] is someone else's or malformed.
    if (args.size() < 2 || args[0].kind() != Arg::Kind::Int || args[1].kind() != Arg::Kind::Int) return;
    const auto kind = args[0].GetEnum<ItemDragType>();
    const int index = args[1].GetInt();
    // The index goes straight into the slot arrays below, so both ends are checked; kSlots itself
    // is already outside.
    if (index < 0 || index >= kSlots) return;
    if (kind != ItemDragType::Pockets && kind != ItemDragType::Backpack) return;
    const auto& grid = kind == ItemDragType::Pockets ? m_Pockets : m_Backpack;
    if (const auto& slot = grid[index]) slot->Refresh(Args{});
}

void UIInventory::OnBackpackHandler(const Args&) {
    engine::GameObject* grid = m_BackpackGO.get();
    const auto& backpack = InventoryManager::Instance().backpack();
    // Without a backpack only the grid object is switched off; the slots themselves are not
    // touched until there is one again.
    if (!backpack) {
        if (grid) grid->SetActive(false);
        return;
    }
    if (grid) grid->SetActive(true);
    const int capacity = backpack->capacity();
    for (int i = 0; i < kSlots; ++i) {
        if (!m_Backpack[i]) continue;
        // With a capacity of 4, indexes 0 to 3 are shown and the rest hidden. A capacity above
        // kSlots simply shows all the bound slots.
        if (i < capacity) {
            m_Backpack[i]->Show();
        } else {
            m_Backpack[i]->Hide();
        }
    }
}

void UIInventory::OnOperateClick() {
    ItemManager::Instance().Operate();
}

void UIInventory::OnSplitClick() {
    ItemManager::Instance().Split();
}

// Asks before dropping. The answer comes later, when the slot and the selection may have changed,
// so the callback carries its own copies and no pointer to this window, which may be closed by
// then.
void UIInventory::OnDropClick() {
    const auto& chosen = ItemManager::Instance().select();
    if (!chosen) return;
    // The dialog drops the item it was opened for, and only while that item is still in its slot.
    const ItemManager::OperateAttribute slot = *chosen;
    const auto item = BagUtil::Find(slot.uuid, slot.index);
    if (!item) return;
    // The slot's address alone is not enough, as another stack may sit at the same index by then,
    // so the item's uuid and id are remembered too.
    const int64_t itemUuid = item->uuid();
    const int32_t itemId = item->id();
    UIManager::Instance().ShowConfimsTip(
        TextConfig::GetLanguangeString("TIP_PACK_DELETE_TITLE", "DELETE CONFIRMTION"),
        TextConfig::GetLanguangeString("TIP_PACK_DELETE_CONFIRM",
                                       "IT CAN'T BE GOT BACK. DO YOU WANT TO DELETE THIS ITME?"),
        [slot, itemUuid, itemId] {
            const auto now = BagUtil::Find(slot.uuid, slot.index);
            if (!now || now->uuid() != itemUuid || now->id() != itemId) return;
            ItemManager& items = ItemManager::Instance();
            // Drop takes no slot and works on the current selection, so the item is selected for
            // it and the previous selection, copied here, is put back afterwards. If that was the
            // same slot it is not selected again, as its item is the one just dropped.
            const auto before = items.select();
            items.Select(slot.uuid, slot.index, true, slot.type);
            items.Drop();
            if (before && (before->uuid != slot.uuid || before->index != slot.index))
                items.Select(before->uuid, before->index, true, before->type);
        },
        nullptr, false);
}

// Any type other than Pockets is answered with the backpack, which suffices because the slots made
// in OnInit carry just these two types. On false, uuid is left unchanged and must not be used.
bool UIInventory::BagUuid(ItemDragType type, int64_t& uuid) {
    const InventoryManager& bags = InventoryManager::Instance();
    const auto& bag = type == ItemDragType::Pockets ? bags.pockets() : bags.backpack();
    if (!bag) return false;
    uuid = bag->uuid();
    return true;
}

// `value` is passed on as it came, so ItemManager hears of both states. Without the bag the call
// is dropped, as in the handlers below.
void UIInventory::OnSlotSelect(ItemDragType type, int index, bool value) {
    if (int64_t uuid = 0; BagUuid(type, uuid)) ItemManager::Instance().Select(uuid, index, value, type);
}

void UIInventory::OnSlotDoubleClick(ItemDragType type, int index) {
    if (int64_t uuid = 0; BagUuid(type, uuid)) ItemManager::Instance().DoubleClick(uuid, index, type);
}

void UIInventory::OnSlotBeginDrag(ItemDragType type, int index) {
    if (int64_t uuid = 0; BagUuid(type, uuid)) ItemManager::Instance().BeginDrag(uuid, index, type);
}

// As with the cards of UIGear, the slot passed here is the drop target; the source was handed over
// by OnSlotBeginDrag.
void UIInventory::OnSlotDragin(ItemDragType type, int index) {
    if (int64_t uuid = 0; BagUuid(type, uuid)) ItemManager::Instance().Dragin(uuid, index, type);
}

void UIInventory::OnSlotLongPressStart(ItemDragType type, int index, engine::ui::PointerEventData& data) {
    int64_t uuid = 0;
    // The uuid itself is not used; the call only makes sure the bag exists before its slot is
    // looked up.
    if (!BagUuid(type, uuid)) return;
    ItemTips::Open(InventoryManager::Instance().Find(type, index), data);
}

void UIInventory::OnSlotLongPressEnd(ItemDragType type, int index) {
    int64_t uuid = 0;
    // Looks the slot up again on release, so Close receives the item that is there now, which need
    // not be the one the tip was opened for.
    if (BagUuid(type, uuid)) ItemTips::Close(InventoryManager::Instance().Find(type, index));
}
