// localserver: a development game server and asset host on 127.0.0.1 for the client's own runs.
#include <pthread.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/GameConst.h"
#include "localserver/ContentSite.h"
#include "localserver/LocalGameServer.h"
#include "localserver/SettingsFile.h"

namespace {

int Usage() {
    std::cerr << "usage: localserver [--content DIR] [--port N] [--lifetime SECONDS] [--settings FILE]\n"
                 "       localserver --write-settings FILE --game-server URL --asset-host URL\n"
                 "Serves the game and the packed content of DIR (default: the source tree's content/) on\n"
                 "127.0.0.1 until it is interrupted, its parent process ends or its lifetime (default 12 h)\n"
                 "passes. --settings writes its addresses into the client's settings file once it listens;\n"
                 "--write-settings writes the given addresses and exits.\n";
    return 2;
}

// The whole text must be one number in range: "80x", " 80", "+80" and an empty text all fail.
bool ParseInt(const std::string& text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool WriteSettings(const std::string& file, const localserver::SettingsFile::Addresses& addresses) {
    std::string error;
    if (localserver::SettingsFile::Write(file, addresses, error)) return true;
    std::cerr << "localserver: " << error << "\n";
    return false;
}

// Stops the server on SIGINT or SIGTERM, or once the process that started it has gone.
void WatchForTheEnd(localserver::LocalGameServer& server, const sigset_t& signals, pid_t parent) {
    const timespec second{1, 0};
    while (true) {
        // Returns the signal taken, or -1 after a second without one, so the parent is checked
        // about once a second even when no signal comes.
        const int signal = sigtimedwait(&signals, nullptr, &second);
        // When the parent ends, the system gives this process a new one, so a changed parent id
        // means the starter has gone.
        if (signal == SIGINT || signal == SIGTERM || getppid() != parent) break;
    }
    server.Stop();
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = EMBERHOLD_CONTENT_DIR;
    std::optional<std::string> settings, writeSettings, gameServer, assetHost;
    long long port = 0;
    long long lifetime = 12 * 60 * 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an argument in last place without one is a usage error.
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--content") {
            content = value;
        } else if (arg == "--port") {
            // Port 0 passes and asks for a free port; the range check also makes the later cast to
            // int lossless.
            if (!ParseInt(value, port) || port < 0 || port > 65535) return Usage();
        } else if (arg == "--lifetime") {
            if (!ParseInt(value, lifetime) || lifetime <= 0) return Usage();
        } else if (arg == "--settings") {
            settings = value;
        } else if (arg == "--write-settings") {
            writeSettings = value;
        } else if (arg == "--game-server") {
            gameServer = value;
        } else if (arg == "--asset-host") {
            assetHost = value;
        } else {
            return Usage();
        }
    }

    // Any one of these three selects the mode that only writes settings. It then needs all three
    // and excludes --settings, which would name a second file to write.
    if (writeSettings || gameServer || assetHost) {
        if (!writeSettings || !gameServer || !assetHost || settings) return Usage();
        for (const std::string* url : {&*gameServer, &*assetHost}) {
            if (!GameConst::IsHttpUrl(*url)) {
                std::cerr << "localserver: not an http or https address: " << *url << "\n";
                return 2;
            }
        }
        // The empty log address leaves any LogServerUrl in the file unchanged. The exit code is 1
        // for a failed write, as against 2 for bad arguments.
        return WriteSettings(*writeSettings, {*gameServer, *assetHost, ""}) ? 0 : 1;
    }

    // Blocked before any thread starts, so only the watcher takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit this mask. The signals must be blocked for sigtimedwait to collect them;
    // left unblocked, their default action would end the process before Stop could run.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Read before the server is set up, so a parent that ends during the setup is still noticed by
    // the watcher.
    const pid_t parent = getppid();
    try {
        const localserver::ContentSite site(content);
        localserver::LocalGameServer::Options options;
        options.content = content;
        options.hosted = site.root();
        options.lifetime = std::chrono::seconds(lifetime);
        options.port = static_cast<int>(port);
        localserver::LocalGameServer server(std::move(options));
        // The addresses can be written only now, because with port 0 the real port is known once
        // the server is constructed. No watcher runs yet, so returning here leaves no thread
        // unjoined.
        if (settings &&
            !WriteSettings(*settings, {server.gameServerUrl(), server.assetHostUrl(), server.logServerUrl()}))
            return 1;
        // endl flushes, so a program reading this output through a pipe gets the addresses at
        // once.
        std::cout << "localserver: game server " << server.gameServerUrl() << ", asset host "
                  << server.assetHostUrl() << std::endl;
        // The watcher holds references to the server and the signal set, so it has to be joined
        // before either goes out of scope.
        std::thread watcher([&] { WatchForTheEnd(server, signals, parent); });
        // Returns after a stop from the watcher or at the end of the lifetime; in the second case
        // the watcher may still be waiting for a signal.
        server.Wait();
        // The watcher ends within a second of the stop: the parent check or a signal to itself.
        pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
        std::cout << "localserver: stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "localserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
