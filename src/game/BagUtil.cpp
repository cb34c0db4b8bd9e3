/*
 * Resolves a bag uuid to a bag object and answers which gestures a kind of container permits.
 * Lookups try the role's own bags in InventoryManager first, then the entity of the current scene;
 * Find, Update and Delete reach their slot by that same path. The permission questions each read
 * one column of a fixed table and need no bag.
 */
#include "game/BagUtil.h"

#include <iterator>

#include "entity/IEntity.h"
#include "game/EquipsVO.h"
#include "game/IBagOwnerVO.h"
#include "game/IEntityVO.h"
#include "game/InventoryManager.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"

namespace {
// The table rows below are positional, so a field added or moved here needs the same change in
// each row.
struct Permissions {
    bool inventory, split, drop, use, equip, build, takeAll;
};

// By kind, Unknow (-1) to Gear (7); a value outside the kinds allows nothing.
Permissions Of(ItemDragType type) {
    static constexpr Permissions kTable[] = {
        {false, false, true, true, true, false, false},     // Unknow
        {true, true, true, true, true, true, false},        // Pockets
        {true, false, true, true, false, false, false},     // Equip
        {true, true, true, true, true, true, false},        // Backpack
        {false, true, true, true, true, false, false},      // Box
        {false, true, true, true, true, false, false},      // HomeBox
        {false, false, true, true, true, false, false},     // Produce
        {false, false, false, false, false, false, false},  // Drawing
        {false, false, true, true, true, false, false},     // Gear
    };
    // Kinds start at -1, so adding one gives the row: Unknow lands on 0 and Gear on 8. A value of
    // 8 would give row 9, past the nine rows, and gets the all-false result.
    const int row = static_cast<int>(type) + 1;
    if (row < 0 || row >= static_cast<int>(std::size(kTable))) return {};
    return kTable[row];
}

std::shared_ptr<IBagOwnerVO> SceneBagOwner(int64_t uuid) {
    BaseScene* scene = SceneManager::Instance().scene();
    if (!scene) return nullptr;
    const auto entity = scene->FindEntity(uuid);
    if (!entity) return nullptr;
    // The cast gives null for an entity whose data is not a bag owner, so callers have one null
    // test for that, a missing scene and a missing entity.
    return std::dynamic_pointer_cast<IBagOwnerVO>(entity->data());
}
}  // namespace

std::shared_ptr<IBagVO> BagUtil::FindBag(int64_t uuid) {
    if (auto bag = FindRoleBag(uuid)) return bag;
    return FindSceneBag(uuid);
}

std::shared_ptr<IBagVO> BagUtil::FindRoleBag(int64_t uuid) {
    const InventoryManager& inventory = InventoryManager::Instance();
    if (inventory.pockets() && inventory.pockets()->uuid() == uuid) return inventory.pockets();
    if (inventory.backpack() && inventory.backpack()->uuid() == uuid) return inventory.backpack();
    auto equips = inventory.equips();
    if (equips && equips->uuid() == uuid) return equips;
    return nullptr;
}

std::shared_ptr<IBagVO> BagUtil::FindSceneBag(int64_t uuid) {
    const auto owner = SceneBagOwner(uuid);
    return owner && owner->hasBag() ? owner->bag() : nullptr;
}

// True in two cases: the owner has no bag yet, or its bag exists but has no server record. An
// entity that owns no bags gives false and leaves `type` as the caller set it.
bool BagUtil::NeedRequestBag(int64_t uuid, ItemDragType& type) {
    const auto owner = SceneBagOwner(uuid);
    if (!owner) return false;
    const auto bag = owner->hasBag() ? owner->bag() : nullptr;
    type = bag ? bag->type() : ItemDragType::Unknow;
    return !bag || !bag->hasProto();
}

// Null can mean an unknown bag as well as no item at that index.
std::shared_ptr<PropVO> BagUtil::Find(int64_t bagUuid, int index) {
    const auto bag = FindBag(bagUuid);
    return bag ? bag->Find(index) : nullptr;
}

void BagUtil::Update(int64_t bagUuid, int index, std::shared_ptr<proto::ItemProto> proto) {
    // An unknown uuid is ignored silently, here and in Delete.
    if (const auto bag = FindBag(bagUuid)) bag->Update(index, std::move(proto));
}

void BagUtil::Delete(int64_t bagUuid, int index) {
    if (const auto bag = FindBag(bagUuid)) bag->Delete(index);
}

// True for Pockets, Equip and Backpack.
bool BagUtil::IsInventory(ItemDragType type) {
    return Of(type).inventory;
}
bool BagUtil::CanSplit(ItemDragType type) {
    return Of(type).split;
}
bool BagUtil::CanDrop(ItemDragType type) {
    return Of(type).drop;
}
bool BagUtil::CanUse(ItemDragType type) {
    return Of(type).use;
}
bool BagUtil::CanEquip(ItemDragType type) {
    return Of(type).equip;
}
// True for Pockets and Backpack alone.
bool BagUtil::CanBuild(ItemDragType type) {
    return Of(type).build;
}
bool BagUtil::CanTakeAll(ItemDragType type) {
    return Of(type).takeAll;
}
