// A ".conf" file as it arrives: scrambled bytes of a one-entry bundle holding a table's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"
#include "framework/assets/EncryptionUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::string plain =
        EncryptionUtil::Scramble(fuzzing::Text(data, size), EncryptionUtil::ScrambleKey());
    const auto bundle = engine::AssetBundle::LoadFromMemory(plain, "fuzz.conf");
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) bundle->GetEntryBytes(name);
    return 0;
}
