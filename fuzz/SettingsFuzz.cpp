// The music, sound and language settings read back from the preference file as found on the device.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/SettingManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    fuzzing::UsePreferenceFile(data, size);
    SettingManager::ClearInstance();
    SettingManager& settings = SettingManager::Instance();
    settings.Init();
    settings.setMusic(!settings.music());
    settings.setLanguage(settings.language() + 1);
    settings.Clear();
    fuzzing::ForgetEverything();
    return 0;
}
