// An asset bundle from the host or the cache, and every entry in it decoded by its kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const auto bundle = engine::AssetBundle::LoadFromMemory(fuzzing::Text(data, size), "fuzz.ui");
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
    bundle->Unload(true);
    return 0;
}
