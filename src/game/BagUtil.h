#pragma once

#include <cstdint>
#include <memory>

#include "game/ItemDragType.h"
#include "net/proto/Data.pb.h"

class IBagVO;
class PropVO;

// Every bag by its uuid (a scene container's bag carries its entity's uuid), and which gestures each kind of
// container allows. These are only the container half of each rule.
class BagUtil {
public:
    BagUtil() = delete;

    static std::shared_ptr<IBagVO> FindBag(int64_t uuid);
    // Pockets, backpack or the local player's equipment.
    static std::shared_ptr<IBagVO> FindRoleBag(int64_t uuid);
    // The bag of the current scene's entity with that uuid, when its data holds one.
    static std::shared_ptr<IBagVO> FindSceneBag(int64_t uuid);
    // Whether the bag of that scene entity must still be fetched; `type` is written only for a bag owner.
    static bool NeedRequestBag(int64_t uuid, ItemDragType& type);

    static std::shared_ptr<PropVO> Find(int64_t bagUuid, int index);
    static void Update(int64_t bagUuid, int index, std::shared_ptr<proto::ItemProto> proto);
    static void Delete(int64_t bagUuid, int index);

    static bool IsInventory(ItemDragType type);
    static bool CanSplit(ItemDragType type);
    static bool CanDrop(ItemDragType type);
    static bool CanUse(ItemDragType type);
    static bool CanEquip(ItemDragType type);
    static bool CanBuild(ItemDragType type);
    static bool CanTakeAll(ItemDragType type);
};
