#pragma once

// The equipment type texts of the equipment table.
struct EquipType {
    static constexpr const char* TOOL = "tool";
    static constexpr const char* WEAPON = "weapon";
    static constexpr const char* BACKPACK = "bag";
    static constexpr const char* HAT = "hat";
    static constexpr const char* COAT = "cloth";
    static constexpr const char* TROUSER = "trousers";
    static constexpr const char* SHOE = "shoe";
};
