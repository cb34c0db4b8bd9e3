// The music, sound and language settings read back from the preference file as found on the device.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/SettingManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Application::SetPersistentDataPath(fuzzing::RunFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    std::ofstream(engine::PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PlayerPrefs::Reload();
    SettingManager::ClearInstance();
    SettingManager& settings = SettingManager::Instance();
    settings.Init();
    settings.setMusic(!settings.music());
    settings.setLanguage(settings.language() + 1);
    settings.Clear();
    return 0;
}
