#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "game/Crafting.h"
#include "game/EquipDrag.h"
#include "game/ItemDragType.h"
#include "game/PocketRefund.h"
#include "game/ProduceManager.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

class GameServer;
class PropVO;

// The player's item operations, and the one entry through which the server's bag updates reach the bags.
// Drags, splits, drops, uses and equips change the local bags first and then tell the server; the
// double-click move and take-all only ask, and the reply's bag updates move the items. No reply undoes a
// local change.
class ItemManager : public BaseInstance<ItemManager> {
public:
    // A slot (bag uuid, kind, index) or an open container (uuid and kind).
    struct OperateAttribute {
        int64_t uuid = 0;
        ItemDragType type = ItemDragType::Unknow;
        int index = 0;
    };

    ItemManager();
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    void RegisterListener();
    void UnregisterListener();
    void Destroy() { UnregisterListener(); }

    // Remembered targets. The drag source stays until the next drag begins.
    void Select(int64_t uuid, int index, bool value, ItemDragType type);
    void BeginDrag(int64_t uuid, int index, ItemDragType type);
    void Interact(int64_t uuid, ItemDragType type);
    void Clear();
    const std::optional<OperateAttribute>& select() const { return m_Select; }
    const std::optional<OperateAttribute>& drag() const { return m_Drag; }
    const std::optional<OperateAttribute>& interact() const { return m_Interact; }

    // Logs and answers null when no bag has the uuid.
    std::shared_ptr<PropVO> Find(int64_t uuid, int index) const;

    // Drags. The short form drops the recorded drag source on the slot; nothing without one. The long form
    // routes by the two kinds and answers false, with nothing changed or sent, for a refused pair, a slot
    // dropped on itself, or a target slot that no bag has.
    void Dragin(int64_t toUuid, int toIndex, ItemDragType toType);
    bool Dragin(int64_t fromUuid, int fromIndex, ItemDragType fromType, int64_t toUuid, int toIndex,
                ItemDragType toType);
    // Move, merge or swap between two stack slots. Durable equipment never merges: its count is a durability.
    bool CommonDrag(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex, ItemDragType toType);
    bool DragInGear(int64_t fromUuid, int fromIndex, int toIndex);
    // The station comes first in the production service's calls.
    bool ProduceAddProp(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex) {
        return ProduceManager::Instance().AddProp(toUuid, toIndex, fromUuid, fromIndex);
    }
    bool ProduceRemoveProp(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex) {
        return ProduceManager::Instance().RemoveProp(fromUuid, fromIndex, toUuid, toIndex);
    }
    bool ProduceChangeProp(int64_t uuid, int fromIndex, int toIndex) {
        return ProduceManager::Instance().ChangeProp(uuid, fromIndex, toIndex);
    }
    bool AddEquip(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex);
    bool RemoveEquip(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex, ItemDragType toType);
    bool ChangeEquip(int64_t fromUuid, int fromIndex, ItemDragType fromType, int64_t toUuid, int toIndex,
                     ItemDragType toType);

    // The quick move: worn and container items toward the pockets, pocketed items toward the open container,
    // else onto the body.
    void DoubleClick(int64_t uuid, int index, ItemDragType type);

    // Selection tests and the operations on the selection.
    bool SelectCanSplit() const;
    bool SelectCanDrop() const;
    bool SelectCanUse() const;
    bool SelectCanEquip() const;
    bool SelectCanBuild() const;
    bool CanSplit(ItemDragType itemDragType, int id, int count) const;
    bool CanDrop(ItemDragType itemDragType, int id) const;
    bool CanUse(ItemDragType itemDragType, int id) const;
    bool CanEquip(ItemDragType itemDragType, int id) const;
    bool CanTakeAll() const { return false; }
    bool Split();
    bool Drop();
    bool Operate();
    bool Use();
    bool Use(int64_t uuid, int index, ItemDragType type);
    bool Equip();
    // Empties the open container into the player's bags when the reply comes.
    void TakeAll();

    // Gives items back into the player's bags; what finds no room is lost.
    void Pocket(int id, int count) { PocketRefund(PocketRefund::Mode::Apply).Pocket(id, count); }

    // Server bag updates, record by record; a record for a bag nobody has is logged and skipped.
    void Update(const google::protobuf::RepeatedPtrField<proto::BagUpdateProto>& list);
    void Update(const proto::BagUpdateProto* proto);

    // Crafting and the materials of structures.
    bool Craft(int id) { return Crafting::Craft(id); }
    int GetFailBuildMaterialID(int id) const { return Crafting::GetFailBuildMaterialID(id); }
    // A structure id without a row is not buildable.
    bool CanBuild(int id) const { return Crafting::CanBuild(id); }
    bool CanBuildUpgrade(int id) const { return Crafting::CanBuildUpgrade(id); }
    void Build(int id) { Crafting::Build(id); }
    void BuildUpgrade(int id) { Crafting::BuildUpgrade(id); }
    // Put-away is allowed only when every material of the furniture finds room.
    bool CanBuildPutaway(int id) const { return Crafting::CanBuildPutaway(id); }
    void BuildPutaway(int id) { Crafting::BuildPutaway(id); }

private:
    void ReceiveDragItem(const proto::Message::SC_DragItem& msg);
    void ReceiveSplitItem(const proto::Message::SC_SplitItem& msg);
    void ReceiveDropItem(const proto::Message::SC_DropItem& msg);
    void ReceiveUseItem(const proto::Message::SC_UseItem& msg);
    void ReceiveEquipBackpack(const proto::Message::SC_EquipBackpack& msg);
    void ReceiveCraftItem(const proto::Message::SC_CraftItem& msg);
    void ReceiveTakeAll(const proto::Message::SC_TakeAll& msg);
    void ReceiveMoveItem(const proto::Message::SC_MoveItem& msg);

    // The item in the selected slot; null without a selection.
    std::shared_ptr<PropVO> Selected() const;
    // Sends what a successful equipment move asks; false for a refused one.
    bool Tell(const std::optional<EquipDrag::Request>& request, int64_t fromUuid, int fromIndex,
              int64_t toUuid, int toIndex);
    // An emptied monster loot bag takes its monster out of the scene.
    static void RemoveEmptiedMonster(int64_t uuid);

    std::optional<OperateAttribute> m_Select;
    std::optional<OperateAttribute> m_Drag;
    std::optional<OperateAttribute> m_Interact;
    engine::Ref<GameServer> m_Server;
};
