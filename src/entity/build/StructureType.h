/*
 * Spells the structure kinds as text constants, some of which StructureUtil compares with a row's
 * type. IsBox there ignores letter case while Create matches Furniture exactly, so a changed
 * spelling here changes which record class is made.
 */
#pragma once

// The structure kinds, as the structure table writes them.
struct StructureType {
    static constexpr const char* BaseFloor = "base floor";
    static constexpr const char* BaseWall = "base wall";
    static constexpr const char* BaseDoor = "base door";
    static constexpr const char* BaseWindow = "base window";
    static constexpr const char* Floor = "floor";
    static constexpr const char* Wall = "wall";
    static constexpr const char* Door = "door";
    static constexpr const char* Window = "window";
    static constexpr const char* Box = "box";
    static constexpr const char* Procude = "produce";
    static constexpr const char* Drawing = "drawing";
    static constexpr const char* Special = "special";
    static constexpr const char* Furniture = "furniture";
};
