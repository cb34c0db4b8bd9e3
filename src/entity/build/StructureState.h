#pragma once

// The states of a structure's machine.
struct StructureState {
    static constexpr const char* Default = "structure_default";
    static constexpr const char* Building = "structure_building";
    static constexpr const char* Modify = "structure_modify";
    static constexpr const char* Freeze = "structure_freeze";
};
