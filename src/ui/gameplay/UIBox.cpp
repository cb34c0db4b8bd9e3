/*
 * Draws one scene container into a fixed set of slots and turns slot gestures into ItemManager
 * calls. A full redraw goes through RefreshBox, reached from the refresh arguments or the open-box
 * event, while the refresh-item event redraws a single slot through RefreshItem. The gesture
 * handlers hold no container id of their own: they read the current interaction target when they
 * fire and do nothing without one.
 */
#include "ui/gameplay/UIBox.h"

#include <string>

#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/BagUtil.h"
#include "game/BagVO.h"
#include "game/EquipUtil.h"
#include "game/EquipVO.h"
#include "game/ItemManager.h"
#include "game/PropVO.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/ItemTips.h"
#include "ui/gameplay/UIItem.h"

void UIBox::OnInit() {
    m_BtnTake = engine::Ref<SmartButton>(GetComponent<SmartButton>("btn_take"));
    for (int i = 0; i < kSlotCount; ++i) {
        // The layout numbers its slots from 1 and the code from 0, so index 0 binds "items/item_1"
        // and index 19 binds "items/item_20".
        engine::Transform* child = Find("items/item_" + std::to_string(i + 1));
        auto slot = UIWidget::Create<UIItem>(child);
        slot->index = i;
        AddNode(slot);
        // A slot stays hidden until RefreshBox has a bag whose capacity covers it.
        slot->Hide();
        m_Items[static_cast<size_t>(i)] = std::move(slot);
    }
}

void UIBox::OnAddEvent() {
    if (SmartButton* take = m_BtnTake.get()) take->onClick().AddListener(this, &UIBox::OnTakeClick);
    // The slots are used without a null check, so OnInit must have filled m_Items first.
    for (const auto& slot : m_Items) {
        slot->onSelect.AddListener(this, &UIBox::OnSelect);
        slot->onDoubleClick.AddListener(this, &UIBox::OnDoubleClick);
        slot->onBeginDrag.AddListener(this, &UIBox::OnBeginDrag);
        slot->onDragin.AddListener(this, &UIBox::OnDragin);
        slot->onLongPressStart.AddListener(this, &UIBox::OnLongPressStart);
        slot->onLongPressEnd.AddListener(this, &UIBox::OnLongPressEnd);
    }
    BroadcastEvent::Register(EventConst::SCENE_OPEN_BOX, {this, &UIBox::OnOpenBoxHandler});
    BroadcastEvent::Register(EventConst::INVENTORY_REFRESH_ITEM, {this, &UIBox::OnRefreshItemHandler});
}

void UIBox::OnRemoveEvent() {
    if (SmartButton* take = m_BtnTake.get()) take->onClick().RemoveListener(this, &UIBox::OnTakeClick);
    for (const auto& slot : m_Items) slot->RemoveCallbacks();
    BroadcastEvent::Unregister(EventConst::SCENE_OPEN_BOX, {this, &UIBox::OnOpenBoxHandler});
    BroadcastEvent::Unregister(EventConst::INVENTORY_REFRESH_ITEM, {this, &UIBox::OnRefreshItemHandler});
}

void UIBox::OnRefresh(const Args& args) {
    // The uuid is the second argument; with fewer than two, the slots keep what they show.
    if (args.size() <= 1) return;
    if (const auto uuid = ItemTips::ReadUuid(args[1])) RefreshBox(*uuid);
}

void UIBox::RefreshBox(int64_t uuid) {
    // The cast gives null both when no bag is found and when the container is not a BagVO; the
    // slots are then left as they were.
    const auto bag = std::dynamic_pointer_cast<BagVO>(BagUtil::FindSceneBag(uuid));
    if (!bag) return;
    for (int i = 0; i < kSlotCount; ++i) {
        UIItem& slot = *m_Items[static_cast<size_t>(i)];
        // With a capacity of 12, slots 0 to 11 are drawn and 12 to 19 are hidden. Positions from
        // kSlotCount up have no slot here.
        if (i >= bag->capacity()) {
            slot.Hide();
            continue;
        }
        slot.Show();
        RefreshItem(bag->Find(i), slot);
    }
}

void UIBox::RefreshItem(const std::shared_ptr<PropVO>& item, UIItem& slot) {
    // An item without its table row is drawn like an empty position, since the icon comes from
    // that row.
    if (!item || !item->propData()) {
        slot.Clear();
        return;
    }
    slot.setIcon(item->propData()->icon);
    const auto* equip = dynamic_cast<const EquipVO*>(item.get());
    // An equipment row is needed to know the full durability.
    if (equip && equip->equipData() && EquipUtil::IsDurable(item)) {
        const int duration = equip->equipData()->duration;
        slot.setShowSlider(true);
        // The count serves as the remaining durability: 30 left of a duration of 120 gives 0.25. A
        // duration of zero or less is replaced by 1 to keep the division defined.
        slot.setSliderValue(static_cast<float>(item->count()) /
                            static_cast<float>(duration > 0 ? duration : 1));
        slot.setText("");
        return;
    }
    // The slot may have shown a durable item before, so the bar has to be switched off explicitly.
    slot.setShowSlider(false);
    slot.setText(EquipUtil::IsBackpack(item) ? std::string() : std::to_string(item->count()));
}

void UIBox::OnTakeClick() {
    if (!ItemManager::Instance().interact()) return;
    ItemManager::Instance().TakeAll();
}

void UIBox::OnSelect(ItemDragType, int index, bool value) {
    const auto& target = ItemManager::Instance().interact();
    // The slot's own drag type is ignored in these handlers; the target's type is passed instead.
    if (target) ItemManager::Instance().Select(target->uuid, index, value, target->type);
}

void UIBox::OnDoubleClick(ItemDragType, int index) {
    const auto& target = ItemManager::Instance().interact();
    if (target) ItemManager::Instance().DoubleClick(target->uuid, index, target->type);
}

void UIBox::OnBeginDrag(ItemDragType, int index) {
    const auto& target = ItemManager::Instance().interact();
    if (target) ItemManager::Instance().BeginDrag(target->uuid, index, target->type);
}

void UIBox::OnDragin(ItemDragType, int index) {
    const auto& target = ItemManager::Instance().interact();
    if (target) ItemManager::Instance().Dragin(target->uuid, index, target->type);
}

void UIBox::OnLongPressStart(ItemDragType, int index, engine::ui::PointerEventData& data) {
    const auto& target = ItemManager::Instance().interact();
    if (target) ItemTips::Open(ItemManager::Instance().Find(target->uuid, index), data);
}

void UIBox::OnLongPressEnd(ItemDragType, int index) {
    const auto& target = ItemManager::Instance().interact();
    if (target) ItemTips::Close(ItemManager::Instance().Find(target->uuid, index));
}

void UIBox::OnOpenBoxHandler(const Args& args) {
    if (args.empty()) return;
    if (const auto uuid = ItemTips::ReadUuid(args[0])) RefreshBox(*uuid);
}

void UIBox::OnRefreshItemHandler(const Args& args) {
    const auto& target = ItemManager::Instance().interact();
    if (!target || args.size() < 2) return;
    const auto bag = std::dynamic_pointer_cast<BagVO>(BagUtil::FindSceneBag(target->uuid));
    if (!bag) return;
    // An index only has meaning within its own kind of container, so events for other types must
    // not touch these slots.
    if (args[0].GetEnum<ItemDragType>() != target->type) return;
    const int index = args[1].GetInt();
    // The index comes from the event and goes straight into m_Items, so it is checked against the
    // array's size first.
    if (index < 0 || index >= kSlotCount) return;
    RefreshItem(bag->Find(index), *m_Items[static_cast<size_t>(index)]);
}
