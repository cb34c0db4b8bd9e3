// The feature flags of the start-up update ("gameflag.json"), and each flag read for the app's version.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "framework/Device.h"
#include "framework/update/GameFlag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    GameFlag::Reset();
    Device::SetGameVersion("1.2.3");
    GameFlag::Initialize(std::string(fuzzing::Text(data, size)));
    for (const auto& [name, conf] : GameFlag::confMap()) {
        GameFlag::GetFlag(name, false);
        GameFlag::GetParam(name);
    }
    GameFlag::VersionNumOf(fuzzing::Text(data, size));
    return 0;
}
