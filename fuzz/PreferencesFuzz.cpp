// The preference file as found on the device, read through every typed getter.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    fuzzing::UsePreferenceFile(data, size);
    for (const char* key :
         {"guid", "setting_music", "setting_sound", "setting_language", "unzipAssetVersion"}) {
        engine::PlayerPrefs::HasKey(key);
        engine::PlayerPrefs::GetInt(key);
        engine::PlayerPrefs::GetFloat(key);
        engine::PlayerPrefs::GetString(key);
    }
    return 0;
}
