// The store catalogue's text, then every query the store screens make of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "config/RechargeConfig.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    RechargeConfig& table = RechargeConfig::Instance();
    table.Initialize(std::string(fuzzing::Text(data, size)));
    const auto& store = table.GetStoreRechargeList();
    // Indices run from -1 to size inclusive, so 3 rows ask for -1, 0, 1, 2, 3: one before the
    // first and one past the last. The cast keeps the comparison signed; against an unsigned size,
    // -1 would end the loop at once.
    for (int i = -1; i <= static_cast<int>(store.size()); ++i) (void)table.IsStoreCoinIndex(i);
    for (const auto& row : store) {
        (void)RechargeConfig::CoinPrice(*row);
        (void)table.GetItem(row->guid);
        (void)table.GetCurrentPlatformRechargeList(std::string_view(row->id));
    }
    return 0;
}
