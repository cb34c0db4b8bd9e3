#pragma once

#include <cstdint>

// The item requests, each through GameServer.Send.
class ItemRequests {
public:
    ItemRequests() = delete;

    static void SendDragItem(int64_t fromUuid, int fromIndex, int64_t toUuid, int toIndex);
    // The server picks the target slot.
    static void SendMoveItem(int64_t fromUuid, int fromIndex, int64_t toUuid);
    // Only the source slot: the server splits it the same way.
    static void SendSplitItem(int64_t uuid, int index);
    static void SendDropItem(int64_t uuid, int index);
    static void SendUseItem(int64_t uuid, int index);
    // The slot where the backpack to be worn lay.
    static void SendEquipBackpack(int64_t uuid, int index);
    static void SendTakeAll(int64_t uuid);
    // The blueprint crafted, not the product.
    static void SendCraftItem(int id);
};
