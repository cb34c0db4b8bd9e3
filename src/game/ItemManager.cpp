/*
 * Runs the player's item operations: a gesture is checked against container kinds and item rows,
 * then applied to the local bags and sent to the server, or only sent as a request. Select,
 * BeginDrag and Interact remember the targets that later operations read, so they must come first.
 * The long Dragin picks one operation for a pair of slots from the route table. Replies arrive in
 * the Receive methods, and those with update records feed them to Update, which may also close the
 * inventory window or remove an emptied monster.
 */
#include "game/ItemManager.h"

#include "config/FeedConfig.h"
#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "entity/BasePlayer.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/BagUtil.h"
#include "game/BagVO.h"
#include "game/EquipPart.h"
#include "game/EquipUtil.h"
#include "game/EquipsVO.h"
#include "game/IBagVO.h"
#include "game/InventoryManager.h"
#include "game/ItemDragTable.h"
#include "game/ItemRequests.h"
#include "game/PlayerVO.h"
#include "game/PropUtil.h"
#include "game/PropVO.h"
#include "game/SlotMoves.h"
#include "game/StackSplit.h"
#include "net/GameServer.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIInventory.h"

namespace {
using Slot = SlotMoves::Slot;

// Both parts must match, since the same index occurs in different bags: slot 2 of the pockets and
// slot 2 of a box are two slots.
bool SameSlot(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex) {
    return fromUuid == toUuid && fromIndex == toIndex;
}

// A refused request leaves only a developer line: the local change it made stays.
bool Succeeded(int32_t code, const char* failure) {
    if (code == 0) return true;
    Debugger::LogError(failure);
    return false;
}

void CloseInventory() {
    UIManager::Instance().Do<UIInventory>(UICmd::Close);
}
}  // namespace

ItemManager::ItemManager() {
    RegisterListener();
}

ItemManager::~ItemManager() {
    UnregisterListener();
}

void ItemManager::RegisterListener() {
    GameServer& server = GameServer::Instance();
    server.Register(this, &ItemManager::ReceiveDragItem);
    server.Register(this, &ItemManager::ReceiveSplitItem);
    server.Register(this, &ItemManager::ReceiveDropItem);
    server.Register(this, &ItemManager::ReceiveUseItem);
    server.Register(this, &ItemManager::ReceiveEquipBackpack);
    server.Register(this, &ItemManager::ReceiveCraftItem);
    server.Register(this, &ItemManager::ReceiveTakeAll);
    server.Register(this, &ItemManager::ReceiveMoveItem);
    m_Server = engine::Ref<GameServer>(&server);
}

void ItemManager::UnregisterListener() {
    GameServer* server = m_Server.get();
    // The reference is emptied before the test, so a second call, such as the destructor running
    // after Destroy, finds no server and stops.
    m_Server = engine::Ref<GameServer>();
    if (!server) return;
    // The list mirrors RegisterListener; a handler added there needs its line here too, or its
    // registration would outlast this manager.
    server->UnRegister(this, &ItemManager::ReceiveDragItem);
    server->UnRegister(this, &ItemManager::ReceiveSplitItem);
    server->UnRegister(this, &ItemManager::ReceiveDropItem);
    server->UnRegister(this, &ItemManager::ReceiveUseItem);
    server->UnRegister(this, &ItemManager::ReceiveEquipBackpack);
    server->UnRegister(this, &ItemManager::ReceiveCraftItem);
    server->UnRegister(this, &ItemManager::ReceiveTakeAll);
    server->UnRegister(this, &ItemManager::ReceiveMoveItem);
}

// --- Remembered targets ---

void ItemManager::Select(int64_t uuid, int index, bool value, ItemDragType type) {
    // Deselecting ignores the uuid, index and kind: whatever slot was selected is forgotten. The
    // event goes out after the field is set, so listeners that read select() see the new state.
    if (value) {
        m_Select = OperateAttribute{uuid, type, index};
    } else {
        m_Select.reset();
    }
    BroadcastEvent::Dispatch(EventConst::ITEM_SELECT, Args{});
}

void ItemManager::BeginDrag(int64_t uuid, int index, ItemDragType type) {
    m_Drag = OperateAttribute{uuid, type, index};
}

void ItemManager::Interact(int64_t uuid, ItemDragType type) {
    // A container is remembered as a whole, so index 0 is only a filler; the methods here that
    // read m_Interact use its uuid alone.
    m_Interact = OperateAttribute{uuid, type, 0};
}

void ItemManager::Clear() {
    m_Interact.reset();
    m_Select.reset();
}

std::shared_ptr<PropVO> ItemManager::Find(int64_t uuid, int index) const {
    const auto bag = BagUtil::FindBag(uuid);
    if (!bag) {
        Debugger::LogErrorFormat("not find bag that uuid:{0}", uuid);
        return nullptr;
    }
    return bag->Find(index);
}

// A non-null answer proves that m_Select is set, which is why callers test the item and then read
// m_Select without a test of their own.
std::shared_ptr<PropVO> ItemManager::Selected() const {
    return m_Select ? BagUtil::Find(m_Select->uuid, m_Select->index) : nullptr;
}

// --- Drags ---

void ItemManager::Dragin(int64_t toUuid, int toIndex, ItemDragType toType) {
    if (!m_Drag) return;
    const OperateAttribute from = *m_Drag;
    Dragin(from.uuid, from.index, from.type, toUuid, toIndex, toType);
}

bool ItemManager::Dragin(int64_t fromUuid, int fromIndex, ItemDragType fromType, int64_t toUuid, int toIndex,
                         ItemDragType toType) {
    // Tested before routing, so a slot dropped on itself is refused for every pair of kinds, even
    // where the table would allow a drag within one kind.
    if (SameSlot(fromUuid, fromIndex, toUuid, toIndex)) return false;
    using Op = ItemDragTable::Operation;
    // Pockets to Equip gives AddEquip and Equip to Pockets gives RemoveEquip, while Box to HomeBox
    // is refused. The switch names every operation and has no default, so a compiler can warn when
    // a new one is left out.
    switch (ItemDragTable::Route(fromType, toType)) {
        case Op::CommonDrag:
            return CommonDrag(fromUuid, fromIndex, toUuid, toIndex, toType);
        case Op::AddEquip:
            return AddEquip(fromUuid, fromIndex, toUuid, toIndex);
        case Op::RemoveEquip:
            return RemoveEquip(fromUuid, fromIndex, toUuid, toIndex, toType);
        case Op::ChangeEquip:
            return ChangeEquip(fromUuid, fromIndex, ItemDragType::Equip, toUuid, toIndex,
                               ItemDragType::Equip);
        case Op::ProduceAddProp:
            return ProduceAddProp(fromUuid, fromIndex, toUuid, toIndex);
        case Op::ProduceRemoveProp:
            return ProduceRemoveProp(fromUuid, fromIndex, toUuid, toIndex);
        case Op::ProduceChangeProp:
            return ProduceChangeProp(fromUuid, fromIndex, toIndex);
        case Op::DragInGear:
            return DragInGear(fromUuid, fromIndex, toIndex);
        case Op::Refuse:
            break;
    }
    return false;
}

// The target slot decides the outcome: empty means move, the same id without durability means
// merge, anything else means swap. A stack of id 7 dropped on another stack of id 7 merges, while
// on id 9 the two change places. A refused merge ends the drag before any request is sent.
bool ItemManager::CommonDrag(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex,
                             ItemDragType toType) {
    if (toType == ItemDragType::Backpack && !InventoryManager::Instance().hasBackpack()) return false;
    const Slot from{fromUuid, fromIndex};
    const Slot to{toUuid, toIndex};
    // This method is public and can be called without Dragin, so it repeats the same-slot test.
    // The target must be an existing slot, because a null item there is read below as a free slot
    // to move into.
    if (SameSlot(fromUuid, fromIndex, toUuid, toIndex) || !SlotMoves::Exists(to)) return false;
    const auto source = BagUtil::Find(fromUuid, fromIndex);
    if (!source) return false;
    const auto target = BagUtil::Find(toUuid, toIndex);
    if (!target) {
        SlotMoves::Move(source, from, to);
    } else if (target->id() == source->id() && !EquipUtil::IsDurable(target)) {
        if (!SlotMoves::Merge(source, from, target, to)) return false;
    } else {
        SlotMoves::Swap(source, from, target, to);
    }
    ItemRequests::SendDragItem(fromUuid, fromIndex, toUuid, toIndex);
    return true;
}

bool ItemManager::DragInGear(int64_t fromUuid, int fromIndex, int) {
    // No bag changes here and no request is sent; the event hands the source slot to its
    // listeners, and true means only that it was dispatched.
    BroadcastEvent::Dispatch(EventConst::DRAG_IN_GEAR_SUCCESS, Args{fromUuid, fromIndex});
    return true;
}

bool ItemManager::AddEquip(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex) {
    // EquipDrag answers with the request to send, or with nothing when it refuses the move; Tell
    // turns that answer into the message and the return value.
    return Tell(EquipDrag::AddEquip({fromUuid, fromIndex}, {toUuid, toIndex}), fromUuid, fromIndex, toUuid,
                toIndex);
}

bool ItemManager::RemoveEquip(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex,
                              ItemDragType toType) {
    return Tell(EquipDrag::RemoveEquip({fromUuid, fromIndex}, {toUuid, toIndex}, toType), fromUuid, fromIndex,
                toUuid, toIndex);
}

bool ItemManager::ChangeEquip(int64_t fromUuid, int fromIndex, ItemDragType fromType, int64_t toUuid,
                              int toIndex, ItemDragType toType) {
    if (SameSlot(fromUuid, fromIndex, toUuid, toIndex)) return false;
    if (!EquipDrag::ChangeEquip({fromUuid, fromIndex}, fromType, {toUuid, toIndex}, toType)) return false;
    ItemRequests::SendDragItem(fromUuid, fromIndex, toUuid, toIndex);
    return true;
}

bool ItemManager::Tell(const std::optional<EquipDrag::Request>& request, int64_t fromUuid, int fromIndex,
                       int64_t toUuid, int toIndex) {
    if (!request) return false;
    // A backpack equip names only the slot given in the request; every other move is reported with
    // the source and target of the drag.
    if (request->kind == EquipDrag::Request::Kind::EquipBackpack) {
        ItemRequests::SendEquipBackpack(request->slot.uuid, request->slot.index);
    } else {
        ItemRequests::SendDragItem(fromUuid, fromIndex, toUuid, toIndex);
    }
    return true;
}

void ItemManager::DoubleClick(int64_t uuid, int index, ItemDragType type) {
    switch (type) {
        case ItemDragType::Pockets:
        case ItemDragType::Equip:
        case ItemDragType::Backpack:
        case ItemDragType::Box:
        case ItemDragType::HomeBox:
            break;
        default:
            return;
    }
    const auto item = BagUtil::Find(uuid, index);
    if (!item) return;
    const InventoryManager& inventory = InventoryManager::Instance();
    const auto& pockets = inventory.pockets();
    const auto equips = inventory.equips();
    if (type == ItemDragType::Equip) {
        if (equips && pockets) ItemRequests::SendMoveItem(equips->uuid(), index, pockets->uuid());
        return;
    }
    if (type == ItemDragType::Box || type == ItemDragType::HomeBox) {
        if (pockets) ItemRequests::SendMoveItem(uuid, index, pockets->uuid());
        return;
    }
    // An open container wins over equipping: with a box open, an equippable item in the pockets is
    // sent to the box, and with none open it goes onto the body.
    if (m_Interact) {
        ItemRequests::SendMoveItem(uuid, index, m_Interact->uuid);
        return;
    }
    if (!equips) return;
    int slot = -1;
    if (PropUtil::IsEquip(item->type())) {
        slot = EquipUtil::GetIndex(item);
    } else if (PropUtil::IsFeed(item->type())) {
        // Feed items go to the fixed Assist slot. An item that is neither equipment nor feed keeps
        // slot at -1, and the double click does nothing.
        slot = static_cast<int>(EquipPart::Assist);
    }
    if (slot >= 0) Dragin(uuid, index, type, equips->uuid(), slot, equips->type());
}

// --- Split and drop ---

bool ItemManager::SelectCanSplit() const {
    const auto item = Selected();
    return item && CanSplit(m_Select->type, item->id(), item->count());
}

bool ItemManager::CanSplit(ItemDragType itemDragType, int id, int count) const {
    // The kind, id and count come from the caller, but the room test reads the selection, so the
    // answer depends on the selected slot's bag and is false with nothing selected.
    if (!BagUtil::CanSplit(itemDragType) || !m_Select) return false;
    const auto row = PropConfig::Instance().GetItem(id);
    // A single item cannot be divided: a count of 1 fails and 2 is the least that passes.
    return row && PropUtil::CanSplit(row->type) && count >= 2 &&
           StackSplit::HasRoom(m_Select->uuid, m_Select->type);
}

bool ItemManager::Split() {
    const auto item = Selected();
    if (!item) return false;
    const OperateAttribute select = *m_Select;
    if (!CanSplit(select.type, item->id(), item->count())) return false;
    if (!StackSplit::Split(select.uuid, select.index, select.type, item)) return false;
    ItemRequests::SendSplitItem(select.uuid, select.index);
    return true;
}

bool ItemManager::SelectCanDrop() const {
    const auto item = Selected();
    return item && CanDrop(m_Select->type, item->id());
}

bool ItemManager::CanDrop(ItemDragType itemDragType, int id) const {
    return BagUtil::CanDrop(itemDragType) && PropConfig::Instance().GetItem(id) != nullptr;
}

bool ItemManager::Drop() {
    const auto item = Selected();
    if (!item) return false;
    const OperateAttribute select = *m_Select;
    if (!CanDrop(select.type, item->id())) return false;
    // Only a backpack in an equipment slot needs the extra steps; one lying in another container
    // is dropped like other items. The check that it can leave comes before the delete, so a
    // refusal changes nothing.
    const bool backpack = select.type == ItemDragType::Equip && EquipUtil::IsBackpack(item);
    if (backpack && !EquipDrag::BackpackCanLeave()) return false;
    BagUtil::Delete(select.uuid, select.index);
    // Later splits, crafts and refunds must not fill a bag the player no longer wears.
    if (backpack) EquipDrag::BackpackLeft();
    ItemRequests::SendDropItem(select.uuid, select.index);
    return true;
}

// --- Use, equip, build and take all ---

bool ItemManager::SelectCanUse() const {
    const auto item = Selected();
    return item && CanUse(m_Select->type, item->id()) && FeedConfig::Instance().GetItem(item->id());
}

bool ItemManager::CanUse(ItemDragType itemDragType, int id) const {
    if (!BagUtil::CanUse(itemDragType)) return false;
    const auto row = PropConfig::Instance().GetItem(id);
    return row && PropUtil::CanUse(row->type);
}

bool ItemManager::SelectCanEquip() const {
    const auto item = Selected();
    return item && CanEquip(m_Select->type, item->id());
}

bool ItemManager::CanEquip(ItemDragType itemDragType, int id) const {
    if (!BagUtil::CanEquip(itemDragType)) return false;
    const auto row = PropConfig::Instance().GetItem(id);
    return row && PropUtil::CanEquip(row->type);
}

bool ItemManager::SelectCanBuild() const {
    if (!SceneUtil::CurrentIsSelf() || !m_Select || !BagUtil::CanBuild(m_Select->type)) return false;
    const auto item = Selected();
    return item && item->propData() && PropUtil::CanBuild(item->propData()->type);
}

// Build, use and equip are tried in this order, and the first that fits is the only one run. An
// item that passes the build test but has no structure row ends in false, without falling through
// to use or equip.
bool ItemManager::Operate() {
    if (SelectCanBuild()) {
        const auto structure = StructureConfig::Instance().GetFurnitureByPropId(Selected()->id());
        if (!structure) return false;
        // The structure row is already in hand, so the event below does not depend on the
        // selection surviving the closed window.
        CloseInventory();
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD, Args{1, structure->id});
        return true;
    }
    if (SelectCanUse()) {
        Use();
        return true;
    }
    if (SelectCanEquip()) {
        Equip();
        return true;
    }
    return false;
}

bool ItemManager::Use() {
    return m_Select && Use(m_Select->uuid, m_Select->index, m_Select->type);
}

bool ItemManager::Use(int64_t uuid, int index, ItemDragType type) {
    const auto item = BagUtil::Find(uuid, index);
    if (!item || !CanUse(type, item->id())) return false;
    const auto food = FeedConfig::Instance().GetItem(item->id());
    if (!food) return false;
    // Lowered before the item's record is handed to the bag below; a stack of 5 goes down to 4.
    item->setCount(item->count() - 1);
    BagUtil::Update(uuid, index, item->proto());
    if (const auto self = Account::self()) self->AddFeedBuff(food->id);
    ItemRequests::SendUseItem(uuid, index);
    return true;
}

bool ItemManager::Equip() {
    const auto item = Selected();
    if (!item || !CanEquip(m_Select->type, item->id())) return false;
    const int slot = EquipUtil::GetIndex(item);
    const auto equips = InventoryManager::Instance().equips();
    if (slot == -1 || !equips) return false;
    const OperateAttribute select = *m_Select;
    return Dragin(select.uuid, select.index, select.type, equips->uuid(), slot, ItemDragType::Equip);
}

void ItemManager::TakeAll() {
    if (m_Interact) ItemRequests::SendTakeAll(m_Interact->uuid);
}

// --- Bag updates and replies ---

void ItemManager::Update(const google::protobuf::RepeatedPtrField<proto::BagUpdateProto>& list) {
    for (const proto::BagUpdateProto& record : list) Update(&record);
}

void ItemManager::Update(const proto::BagUpdateProto* proto) {
    if (!proto) return;
    const auto bag = BagUtil::FindBag(proto->uuid());
    if (!bag) {
        Debugger::LogErrorFormat("not find bag that uuid:{0}", proto->uuid());
        return;
    }
    // Must come first, because the emptiness test below judges the bag as the server's record
    // leaves it.
    bag->Update(*proto);
    const auto plain = std::dynamic_pointer_cast<BagVO>(bag);
    // Only a bag of class BagVO can count as emptied; for another kind of IBagVO the cast gives
    // null and the answer is false.
    const bool emptied = plain && plain->empty();
    if (emptied && m_Interact && m_Interact->uuid == bag->uuid()) CloseInventory();
    // Kinds that IsInventory accepts stop here, so emptying one of them never removes a scene
    // entity.
    if (BagUtil::IsInventory(bag->type())) return;
    if (emptied) RemoveEmptiedMonster(proto->uuid());
}

void ItemManager::RemoveEmptiedMonster(int64_t uuid) {
    BaseScene* scene = SceneManager::Instance().scene();
    if (!scene) return;
    const auto entity = scene->FindEntity(uuid);
    const auto monster = std::dynamic_pointer_cast<Monster>(entity);
    // An emptied container whose entity is not a monster stays in the scene.
    if (!monster) return;
    // The visit is ended for the monster and for the player while the monster is still in the
    // scene. Removal follows, and the minimap event goes out last, so its listeners run after the
    // entity has been taken out.
    monster->OnVisitExit(nullptr);
    if (const auto player = BasePlayer::self()) player->ClearVisit();
    // Its destruction is the scene's.
    scene->RemoveEntity(entity);
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{uuid, 2});
}

void ItemManager::ReceiveDragItem(const proto::Message::SC_DragItem& msg) {
    Succeeded(msg.code(), "拖动物品出错");
}

void ItemManager::ReceiveSplitItem(const proto::Message::SC_SplitItem& msg) {
    Succeeded(msg.code(), "拆分物品出错");
}

void ItemManager::ReceiveDropItem(const proto::Message::SC_DropItem& msg) {
    Succeeded(msg.code(), "丢弃物品出错");
}

void ItemManager::ReceiveUseItem(const proto::Message::SC_UseItem& msg) {
    // The reply carries update records, so the server's result is applied on top of the change
    // that Use already made.
    if (Succeeded(msg.code(), "使用物品出错")) Update(msg.backpack());
}

void ItemManager::ReceiveEquipBackpack(const proto::Message::SC_EquipBackpack& msg) {
    if (!Succeeded(msg.code(), "装备背包出错")) return;
    // Without a record the player wears no backpack bag.
    InventoryManager::Instance().AddBackpack(
        msg.has_backpack() ? std::make_shared<proto::BagProto>(msg.backpack()) : nullptr);
    // Dispatched after the replacement, so listeners that read backpack() get the new bag, or null
    // when the reply had no record.
    BroadcastEvent::Dispatch(EventConst::INVENTORY_EQUIP_BACKPACK, Args{});
}

void ItemManager::ReceiveCraftItem(const proto::Message::SC_CraftItem& msg) {
    Succeeded(msg.code(), "建造出错");
}

void ItemManager::ReceiveTakeAll(const proto::Message::SC_TakeAll& msg) {
    // TakeAll changed nothing locally, so these records are what moves the items; when they empty
    // the open container, Update can close the window.
    if (Succeeded(msg.code(), "一键获取出错")) Update(msg.updatelist());
}

void ItemManager::ReceiveMoveItem(const proto::Message::SC_MoveItem& msg) {
    // A refused move is not even logged.
    if (msg.code() == 0) Update(msg.updatelist());
}
