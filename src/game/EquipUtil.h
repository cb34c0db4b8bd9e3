#pragma once

#include <memory>
#include <string_view>

#include "game/EquipPart.h"

class PropVO;
class EquipVO;

// Which item may lie in which equipment slot.
class EquipUtil {
public:
    EquipUtil() = delete;

    // Hair, Body, Leg, Foot and Head.
    static bool IsSkin(EquipPart part);
    static bool IsBackpack(std::string_view type);
    static bool IsBackpack(const std::shared_ptr<PropVO>& prop);
    static bool IsDurable(std::string_view type);
    static bool IsDurable(const std::shared_ptr<PropVO>& prop);
    // A tool or a weapon, any letter case.
    static bool CanMainUse(const EquipVO* equip);
    // A tool or weapon, or a non-equipment item of kind "feed".
    static bool CanAssistUse(const std::shared_ptr<PropVO>& prop);
    static bool IsValid(int index, const std::shared_ptr<PropVO>& prop);
    static bool IsValid(EquipPart part, const std::shared_ptr<PropVO>& prop) {
        return IsValid(static_cast<int>(part), prop);
    }
    // The home slot of an equipment item by its exact type text; -1 for anything else.
    static int GetIndex(const std::shared_ptr<PropVO>& prop);
};
