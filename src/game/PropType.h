#pragma once

// The item kind texts of the item table.
struct PropType {
    static constexpr const char* Prop = "prop";
    static constexpr const char* Feed = "feed";
    static constexpr const char* Equip = "equip";
    static constexpr const char* Structure = "structure";
};
