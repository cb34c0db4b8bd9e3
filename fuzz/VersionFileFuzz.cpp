// The host's version file ("version_<app version>.json"): this version's entry, the login server switch,
// then the store-version test and the store link it may open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Device.h"
#include "framework/GameConst.h"
#include "framework/update/Download.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    Device::SetGameVersion("1.0.0");
    Download& download = engine::GameObject::Create("UIStart").AddComponent<Download>();
    if (download.FormatVersion(std::string(fuzzing::Text(data, size)))) {
        download.CheckAppVersion([] {});
        Download::OpenDownloadUrl(download.downloadUrl);
    }
    fuzzing::ForgetEverything();
    GameConst::Reload();
    return 0;
}
