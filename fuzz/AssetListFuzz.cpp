// The asset list and the update list: which files exist, their sizes and what each needs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "framework/assets/AssetData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    AssetData list;
    list.Initialize(std::string(fuzzing::Text(data, size)));
    list.TotalSize();
    for (const auto& [path, item] : list.resourceConfDict) list.IsExist(path);
    return 0;
}
