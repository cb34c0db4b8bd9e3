// The host's update list ("updatefilelist.conf") against the app's own: the changed files are fetched into
// the staging folder, checked against the list, installed, and the list stored, as the start-up update does.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "FuzzTransport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/GameConst.h"
#include "framework/assets/AssetInfo.h"
#include "framework/update/Download.h"

namespace {

// Every file the host serves has these bytes; a list entry carries their md5 to be installed.
constexpr const char* kServedFile = "emberhold";

// The app's list: one file the host lists unchanged in the seeds, one it changes.
constexpr const char* kAppList = R"({"major":1,"minor":0,"patchList":[
  {"path":"data/conf/prop.conf","md5":"0b8f2c5d2e3a8b8d0bd1f3c6b3f6d8a1","size":10,"type":1},
  {"path":"data/ui/window/main.ui","md5":"7d4f5e3c1b2a09f8e7d6c5b4a3928170","size":10,"type":1}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::filesystem::path folder = fuzzing::RunFolder() / "update";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    GameConst::SetResouceUrl("https://assets.test/");
    const auto transport = fuzzing::FuzzTransport::Install([](const std::string&) {
        return engine::RemoteTransport::Result{true, 200, kServedFile, {}};
    });

    Download& download = engine::GameObject::Create("UIStart").AddComponent<Download>();
    bool complete = false;
    download.OnDownLoadComplete = [&complete] { complete = true; };
    download.localUpdateList.Initialize(kAppList);
    const std::string list(fuzzing::Text(data, size));
    auto answer = std::make_shared<AssetInfo>();
    answer->Init(nullptr, list, list);
    download.CheckUpdateFileList(answer);
    for (int frame = 0; frame < 8 && !complete; ++frame) {
        transport->Pump();
        engine::Runtime::Step(1.0f / 60.0f);
    }

    fuzzing::ForgetEverything();
    engine::WebRequest::Reset();
    GameConst::Reload();
    return 0;
}
