/*
 * Applies equipment drags to the local bags and reports which request the caller has to send;
 * nothing is sent from here. Each move first checks the target slot, the item types and the state
 * of a worn backpack, and only then changes slots through SlotMoves. Putting a backpack on has its
 * own request kind, while other accepted moves count as plain drags.
 */
#include "game/EquipDrag.h"

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/BagUtil.h"
#include "game/EquipUtil.h"
#include "game/InventoryManager.h"
#include "game/PropUtil.h"
#include "game/PropVO.h"

namespace {
using Request = EquipDrag::Request;

Request DragItem() {
    return Request{Request::Kind::DragItem, {}};
}

Request EquipBackpack(SlotMoves::Slot slot) {
    return Request{Request::Kind::EquipBackpack, slot};
}

std::shared_ptr<PropVO> ItemAt(SlotMoves::Slot slot) {
    return BagUtil::Find(slot.uuid, slot.index);
}
}  // namespace

bool EquipDrag::BackpackCanLeave() {
    const auto& backpack = InventoryManager::Instance().backpack();
    if (!backpack) {
        Debugger::LogError("backpack data is null, please ensure logined player data with backpack data.");
        return false;
    }
    if (!backpack->empty()) {
        Debugger::Log("backpack has something in it");
        return false;
    }
    return true;
}

void EquipDrag::BackpackLeft() {
    // The bag is removed before the event, so listeners already find it gone.
    InventoryManager::Instance().RemoveBackpack();
    BroadcastEvent::Dispatch(EventConst::INVENTORY_EQUIP_BACKPACK, Args{});
}

std::optional<Request> EquipDrag::AddEquip(Slot from, Slot to) {
    if (!SlotMoves::Exists(to)) return std::nullopt;
    const auto item = ItemAt(from);
    if (!item || !EquipUtil::IsValid(to.index, item)) return std::nullopt;
    const auto worn = ItemAt(to);
    if (!worn) {
        SlotMoves::Move(item, from, to);
    } else if (PropUtil::IsFeed(worn->type()) && worn->id() == item->id()) {
        // Only food stacks in the equipment (in the assist slot).
        if (!SlotMoves::Merge(item, from, worn, to)) return std::nullopt;
    } else {
        // A worn backpack is exchanged only while its bag is empty, because that bag goes away
        // with it.
        if (EquipUtil::IsBackpack(worn) && !BackpackCanLeave()) return std::nullopt;
        SlotMoves::Swap(item, from, worn, to);
    }
    // The new backpack's bag comes with the reply.
    if (EquipUtil::IsBackpack(item)) return EquipBackpack(from);
    return DragItem();
}

std::optional<Request> EquipDrag::RemoveEquip(Slot from, Slot to, ItemDragType toType) {
    if (!SlotMoves::Exists(to)) return std::nullopt;
    const auto worn = ItemAt(from);
    if (!worn) return std::nullopt;
    const auto target = ItemAt(to);
    const bool backpack = EquipUtil::IsBackpack(worn);
    if (backpack) {
        // A backpack cannot be dropped into its own bag, even an empty one, since the bag leaves
        // together with it.
        if (!BackpackCanLeave() || toType == ItemDragType::Backpack) return std::nullopt;
        if (target && EquipUtil::IsBackpack(target)) {
            SlotMoves::Swap(worn, from, target, to);
            BroadcastEvent::Dispatch(EventConst::INVENTORY_EQUIP_BACKPACK, Args{});
            // The backpack now worn came from the target slot, so that slot is named, just as
            // AddEquip names its source.
            return EquipBackpack(to);
        }
    }
    // A swap puts the target item into the equipment slot, so it must fit there: a hat dragged
    // onto a coat is refused.
    if (target && !EquipUtil::IsValid(from.index, target)) return std::nullopt;
    if (target) {
        SlotMoves::Swap(worn, from, target, to);
    } else {
        SlotMoves::Move(worn, from, to);
    }
    // Runs after the move, so listeners see the final slots.
    if (backpack) BackpackLeft();
    return DragItem();
}

bool EquipDrag::ChangeEquip(Slot from, ItemDragType fromType, Slot to, ItemDragType toType) {
    if (!SlotMoves::Exists(to)) return false;
    const InventoryManager& inventory = InventoryManager::Instance();
    const auto item = inventory.Find(fromType, from.index);
    if (!item || !EquipUtil::IsValid(to.index, item)) return false;
    const auto target = inventory.Find(toType, to.index);
    if (!target) {
        SlotMoves::Move(item, from, to);
        return true;
    }
    // A swap has to be valid in both directions. A tool in Main may go to Assist, but not in
    // exchange for food lying there, because Main refuses food.
    if (!EquipUtil::IsValid(from.index, target)) return false;
    SlotMoves::Swap(item, from, target, to);
    return true;
}
