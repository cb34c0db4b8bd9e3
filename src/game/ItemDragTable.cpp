#include "game/ItemDragTable.h"

namespace {
using Op = ItemDragTable::Operation;
constexpr Op X = Op::Refuse;
constexpr Op C = Op::CommonDrag;
constexpr Op AE = Op::AddEquip;
constexpr Op RE = Op::RemoveEquip;
constexpr Op CE = Op::ChangeEquip;
constexpr Op PA = Op::ProduceAddProp;
constexpr Op PR = Op::ProduceRemoveProp;
constexpr Op PC = Op::ProduceChangeProp;
constexpr Op G = Op::DragInGear;

constexpr int kKinds = 8;  // Pockets (0) to Gear (7)

// Rows are the source kind, columns the target kind, both from Pockets to Gear.
constexpr Op kTable[kKinds][kKinds] = {
    //  Pockets Equip Backpack Box HomeBox Produce Drawing Gear
    {C, AE, C, C, C, PA, X, G},   // Pockets
    {RE, CE, RE, X, X, X, X, X},  // Equip
    {C, AE, C, C, C, PA, X, G},   // Backpack
    {C, AE, C, C, X, X, X, X},    // Box
    {C, AE, C, X, C, X, X, X},    // HomeBox
    {PR, X, PR, X, X, PC, X, X},  // Produce
    {X, X, X, X, X, X, X, X},     // Drawing
    {C, AE, C, X, X, X, X, C},    // Gear
};

bool InKinds(ItemDragType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < kKinds;
}
}  // namespace

ItemDragTable::Operation ItemDragTable::Route(ItemDragType from, ItemDragType to) {
    if (!InKinds(from) || !InKinds(to)) return Operation::Refuse;
    return kTable[static_cast<int>(from)][static_cast<int>(to)];
}
