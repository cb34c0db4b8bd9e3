#pragma once

#include <memory>
#include <vector>

#include "framework/BaseInstance.h"
#include "game/BagVO.h"
#include "game/ItemDragType.h"

class EquipsVO;
class PropVO;

// The local player's own carrying bags: the pockets and the optional backpack; the worn equipment is
// reached through the local player. Before the first login every lookup answers as for empty bags.
class InventoryManager : public BaseInstance<InventoryManager> {
public:
    // Builds the bags from the login reply's records; a null pockets record gives pockets without slots.
    void Init(std::shared_ptr<proto::BagProto> pocketsProto, std::shared_ptr<proto::BagProto> backpackProto);
    // Replaces the backpack bag; a null record leaves the player without one.
    void AddBackpack(std::shared_ptr<proto::BagProto> proto);
    void RemoveBackpack();

    const std::shared_ptr<BagVO>& pockets() const { return m_Pockets; }
    const std::shared_ptr<BagVO>& backpack() const { return m_Backpack; }
    // The local player's equipment bag; null before the first login.
    std::shared_ptr<EquipsVO> equips() const;
    bool hasBackpack() const { return m_Backpack != nullptr; }
    bool hasSlot() const;

    std::shared_ptr<PropVO> Find(ItemDragType type, int index) const;
    // Pockets or backpack by bag uuid; the equipment is not searched.
    std::shared_ptr<PropVO> Find(int64_t uuid, int index) const;
    std::shared_ptr<PropVO> FindProp(int id) const;
    // Pockets plus backpack; worn items are not counted.
    int GetCount(int id) const;
    std::vector<std::shared_ptr<PropVO>> GetFurnitures() const;
    // Equipment first, then pockets, then backpack.
    std::shared_ptr<PropVO> FindCollectTool(int id) const;
    void ReduceCollectDurability(int id);
    // The player keeps nothing: pockets emptied silently, backpack dropped, equipment cleared.
    void Clear();

private:
    std::shared_ptr<BagVO> m_Pockets;
    std::shared_ptr<BagVO> m_Backpack;
};
