#pragma once

#include <cstdint>
#include <memory>

class PropVO;

// The plain moves between two slots named by bag uuid and index. Every write goes through BagUtil, so each
// raises its bag's slot event.
class SlotMoves {
public:
    struct Slot {
        int64_t uuid = 0;
        int index = 0;
    };

    SlotMoves() = delete;

    // A bag has the uuid and the index is one of its slots.
    static bool Exists(Slot slot);
    // The item into the empty target, then the source emptied.
    static void Move(const std::shared_ptr<PropVO>& item, Slot from, Slot to);
    // The source item into the target slot, then the target item into the source slot.
    static void Swap(const std::shared_ptr<PropVO>& source, Slot from, const std::shared_ptr<PropVO>& target,
                     Slot to);
    // Tops the target stack up from the source up to the target's countslot; the source keeps the rest or is
    // emptied. False, with nothing changed, when the target is already full.
    static bool Merge(const std::shared_ptr<PropVO>& source, Slot from, const std::shared_ptr<PropVO>& target,
                      Slot to);
    // Adds as much of `rest` to `count` as `max` allows and answers what is left of `rest`.
    static int32_t Fill(int32_t& count, int32_t max, int32_t rest);
};
