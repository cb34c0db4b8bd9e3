#pragma once

#include <cstdint>

#include "framework/BaseInstance.h"

// The production stations. The client knows no station yet, so every item gesture onto, out of or inside
// one is refused.
class ProduceManager : public BaseInstance<ProduceManager> {
public:
    // Station slot `index` of station `uuid` takes the item of a bag slot.
    bool AddProp(int64_t uuid, int index, int64_t bagId, int bagIndex);
    // Station slot `index` gives its item to a bag slot.
    bool RemoveProp(int64_t uuid, int index, int64_t bagId, int bagIndex);
    // A move between two slots of one station.
    bool ChangeProp(int64_t uuid, int fromIndex, int toIndex);
};
