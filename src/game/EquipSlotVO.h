#pragma once

#include <memory>

class PropVO;

// One equipment slot; no item when empty.
struct EquipSlotVO {
    std::shared_ptr<PropVO> item;
};
