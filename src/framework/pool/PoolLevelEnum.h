#pragma once

#include <cstdint>

// Named pool levels: a level groups pools for PoolManager::ClearPool and sets their lifetime.
struct PoolLevelEnum {
    static constexpr uint32_t BattleEffect = 10;
    static constexpr uint32_t BalancedExecute = 5;
    static constexpr uint32_t HttpRequest = 4;
    static constexpr uint32_t DataSaveitem = 2;
};
