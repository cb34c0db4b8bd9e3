/*
 * Answers item lookups over the player's pockets and optional backpack, and passes equipment
 * questions on to the bag of the local player. Init builds the two owned bags and AddBackpack can
 * replace the second one later, so the lookups test a bag for null before using it. Searches by
 * item id take the pockets before the backpack.
 */
#include "game/InventoryManager.h"

#include "game/Account.h"
#include "game/EquipsVO.h"
#include "game/PlayerVO.h"
#include "game/PropVO.h"

void InventoryManager::Init(std::shared_ptr<proto::BagProto> pocketsProto,
                            std::shared_ptr<proto::BagProto> backpackProto) {
    m_Pockets = std::make_shared<BagVO>(std::move(pocketsProto));
    AddBackpack(std::move(backpackProto));
}

// The old backpack goes first whatever the record holds, so a null record simply ends as no
// backpack.
void InventoryManager::AddBackpack(std::shared_ptr<proto::BagProto> proto) {
    RemoveBackpack();
    if (proto) m_Backpack = std::make_shared<BagVO>(std::move(proto));
}

void InventoryManager::RemoveBackpack() {
    if (!m_Backpack) return;
    // Other holders of the shared pointer may outlive this one, so the bag is destroyed explicitly
    // and not just let go.
    m_Backpack->Destroy();
    m_Backpack = nullptr;
}

std::shared_ptr<EquipsVO> InventoryManager::equips() const {
    const auto self = Account::self();
    return self ? self->equips() : nullptr;
}

bool InventoryManager::hasSlot() const {
    if (m_Backpack && m_Backpack->hasSlot()) return true;
    return m_Pockets && m_Pockets->hasSlot();
}

std::shared_ptr<PropVO> InventoryManager::Find(ItemDragType type, int index) const {
    switch (type) {
        case ItemDragType::Pockets:
            return m_Pockets ? m_Pockets->Find(index) : nullptr;
        case ItemDragType::Backpack:
            return m_Backpack ? m_Backpack->Find(index) : nullptr;
        case ItemDragType::Equip: {
            const auto worn = equips();
            return worn ? worn->Find(index) : nullptr;
        }
        default:
            return nullptr;
    }
}

std::shared_ptr<PropVO> InventoryManager::Find(int64_t uuid, int index) const {
    if (m_Pockets && m_Pockets->uuid() == uuid) return m_Pockets->Find(index);
    if (m_Backpack && m_Backpack->uuid() == uuid) return m_Backpack->Find(index);
    return nullptr;
}

std::shared_ptr<PropVO> InventoryManager::FindProp(int id) const {
    if (m_Pockets) {
        if (auto item = m_Pockets->FindByID(id)) return item;
    }
    return m_Backpack ? m_Backpack->FindByID(id) : nullptr;
}

// With 3 in the pockets and 5 in the backpack the answer is 8; a bag that does not exist adds 0.
int InventoryManager::GetCount(int id) const {
    return (m_Pockets ? m_Pockets->GetCount(id) : 0) + (m_Backpack ? m_Backpack->GetCount(id) : 0);
}

std::vector<std::shared_ptr<PropVO>> InventoryManager::GetFurnitures() const {
    std::vector<std::shared_ptr<PropVO>> list =
        m_Pockets ? m_Pockets->GetFurnitures() : std::vector<std::shared_ptr<PropVO>>{};
    if (m_Backpack) {
        const auto more = m_Backpack->GetFurnitures();
        list.insert(list.end(), more.begin(), more.end());
    }
    return list;
}

// ReduceCollectDurability searches in this same order, so the tool found here is the one worn down
// there; change both together.
std::shared_ptr<PropVO> InventoryManager::FindCollectTool(int id) const {
    if (const auto worn = equips()) {
        if (auto tool = worn->FindByID(id)) return tool;
    }
    return FindProp(id);
}

void InventoryManager::ReduceCollectDurability(int id) {
    int index = 0;
    if (const auto worn = equips()) {
        if (const auto tool = worn->FindByID(id, index)) {
            // FindByID has written the slot into index, and the count serves as the durability: 12
            // becomes 11. The return leaves a second tool with the same id untouched.
            worn->Update(index, tool->count() - 1);
            return;
        }
    }
    for (const auto& bag : {m_Pockets, m_Backpack}) {
        if (!bag) continue;
        if (const auto tool = bag->FindByID(id, index)) {
            bag->Update(index, tool->count() - 1);
            return;
        }
    }
}

void InventoryManager::Clear() {
    if (m_Pockets) m_Pockets->Clear();
    RemoveBackpack();
    if (const auto worn = equips()) worn->Clear();
}
