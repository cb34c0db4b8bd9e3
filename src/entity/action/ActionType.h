#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// The kinds of action a character or a corpse runs; an owner lists the ones it allows.
enum class ActionType : int32_t {
    None = 0,
    Move = 1,
    NavMove = 2,
    Default = 3,
    Attack = 4,
    Hurt = 5,
    Die = 6,
    Dead = 7,
    Collect = 8,
    OpenBox = 9,
    Produce = 10,
    OpenGear = 11,
    IntertialIdle = 12,
    PrepareAttack = 13,
    PrepareOperate = 14,
};

// The enumerator's name, "" for a value outside the enumeration.
constexpr std::string_view ActionTypeName(ActionType type) {
    constexpr std::string_view names[] = {"None",          "Move",          "NavMove",       "Default",
                                          "Attack",        "Hurt",          "Die",           "Dead",
                                          "Collect",       "OpenBox",       "Produce",       "OpenGear",
                                          "IntertialIdle", "PrepareAttack", "PrepareOperate"};
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < static_cast<int32_t>(std::size(names)) ? names[index] : std::string_view{};
}
