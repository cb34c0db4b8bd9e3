// The preference file as found on the device, read through every typed getter.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Application::SetPersistentDataPath(fuzzing::RunFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    std::ofstream(engine::PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PlayerPrefs::Reload();
    for (const char* key :
         {"guid", "setting_music", "setting_sound", "setting_language", "unzipAssetVersion"}) {
        engine::PlayerPrefs::HasKey(key);
        engine::PlayerPrefs::GetInt(key);
        engine::PlayerPrefs::GetFloat(key);
        engine::PlayerPrefs::GetString(key);
    }
    return 0;
}
