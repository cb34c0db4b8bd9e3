#pragma once

#include <memory>

class PropVO;

// One slot of a bag; no item when empty.
struct BagSlotVO {
    std::shared_ptr<PropVO> item;
};
