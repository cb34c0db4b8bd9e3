// An asset name or path from a list, a layout or a reply, through every way the client maps it.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/assets/PathTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::string_view name = fuzzing::Text(data, size);
    PathTools::IsSafeAssetPath(name);
    PathTools::GetAssetRelativePath(name);
    PathTools::GetAssetPath(name);
    PathTools::GetAssetShortName(name);
    AssetManager::MapName(name);
    EncryptionUtil::needEncrypt(name);
    EncryptionUtil::GetEncryptFilePath(name);
    return 0;
}
