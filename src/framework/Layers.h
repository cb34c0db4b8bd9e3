#pragma once

// Render layer numbers.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Grid = 8;
    static constexpr int Floor = 9;
    static constexpr int Building = 10;
    static constexpr int Furniture = 11;
    static constexpr int Resource = 12;
    static constexpr int Creature = 13;
    // Objects on this layer keep it when a parent's layer is set with its children.
    static constexpr int LittleGirl = 14;
    static constexpr int MiniMap = 20;
};
