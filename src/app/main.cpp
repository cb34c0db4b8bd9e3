/*
 * Turns the command line into one engine run and an exit code. Arguments are checked first, so a
 * usage error or a help request ends the program before any folder is made. After that the data
 * folder is created, the engine is given its paths and the log its poster, and only then is the
 * first scene registered, loaded and stepped by the frame loop.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "framework/HttpLogPoster.h"
#include "framework/LoggerUtil.h"
#include "platform/http/HttpClient.h"
#include "startup/FirstScene.h"

namespace {
std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. With only HOME=/home/user the result is
    // /home/user/.local/share/emberhold.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "emberhold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "emberhold";
    return std::filesystem::current_path() / "emberhold-data";
}
}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "emberhold";
    const CommandLine cli =
        CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    // Checked before help, so a command line that yields both an error and a help request ends
    // with 2.
    if (!cli.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), cli.error.c_str(),
                     CommandLine::Usage(program).c_str());
        return 2;
    }
    if (cli.help) {
        std::fputs(CommandLine::Usage(program).c_str(), stdout);
        return 0;
    }

    std::error_code ec;
    const std::filesystem::path dataDir = cli.dataDir.value_or(DefaultDataDir());
    // A folder that already exists leaves ec clear; this overload reports a failed creation
    // through ec instead of throwing.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot use the data folder %s: %s\n", program.c_str(), dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Application::SetBuiltinResourcesPath(EMBERHOLD_BUILTIN_DIR);
    engine::Application::SetStreamingAssetsPath(EMBERHOLD_STREAMING_DIR);

    // The remote log goes over the one HTTP client (the asset manager puts web reads there too).
    LoggerUtil::SetPoster(std::make_shared<HttpLogPoster>(platform::HttpClient::Shared()));

    FirstScene::Register();
    engine::Scenes::Load(FirstScene::kName);
    const long long frames = FrameLoop::Run(cli.frames);
    // Ends the run the way the engine ends an application: every object's OnDestroy runs.
    engine::Scenes::Reset();
    std::printf("emberhold: ran %lld frames\n", frames);
    return 0;
}
