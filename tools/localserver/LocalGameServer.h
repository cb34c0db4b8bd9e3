#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "localserver/AssetFiles.h"
#include "localserver/HandlerTable.h"
#include "localserver/ServerState.h"

namespace httplib {
class Server;
}

namespace localserver {

class LoopbackServer;

// A development game server and asset host on 127.0.0.1, one port for both: posts to "/" speak the game's
// form, frames and envelope; "/res/..." serves an asset host's folder (a ContentSite); "/log" takes the
// client's remote log records. Each post is answered under one lock, request by request, by the handler of
// its type. A post that is not a form of whole frames is refused with status 400; one without a valid login
// (other than a login itself) gets the envelope error code that sends the client back to its start window.
class LocalGameServer {
public:
    struct Options {
        std::filesystem::path
            content;  // sources: "conf/field.json", "records/home.json", "records/guest.json"
        std::filesystem::path hosted;    // the asset host's folder
        std::function<int64_t()> clock;  // whole seconds; the system clock when empty
        std::chrono::seconds lifetime{60};
        int port = 0;  // 0: a free port
        // Where the server reports what it could not answer; stderr when empty.
        std::function<void(const std::string&)> log;
    };
    struct Answer {
        int status = 200;
        std::string body;
    };

    // Throws std::runtime_error when the sources cannot be read or the port cannot be bound.
    explicit LocalGameServer(Options options);
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    int port() const;
    std::string gameServerUrl() const;  // "http://127.0.0.1:<port>/"
    std::string assetHostUrl() const;   // "http://127.0.0.1:<port>/res/"
    std::string logServerUrl() const;   // "http://127.0.0.1:<port>"
    void Stop();
    // Blocks until the server is told to stop.
    void Wait();

    // How often the asset host has served a path below its prefix ("Android/gameflag.json").
    int served(const std::string& relative) const;

    // Answers one post body, as the HTTP route does.
    Answer Handle(const std::string& body);

    // The state and handlers built from sources, for a server without HTTP (a fuzz program).
    static ServerState LoadState(const std::filesystem::path& content, std::function<int64_t()> clock);
    static HandlerTable DefaultHandlers();
    static Answer Handle(const std::string& body, ServerState& state, const HandlerTable& handlers,
                         const std::function<void(const std::string&)>& log = {});

private:
    mutable std::mutex mutex_;
    ServerState state_;
    std::map<std::string, int> served_;
    HandlerTable handlers_;
    AssetFiles assets_;
    std::function<void(const std::string&)> log_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<LoopbackServer> loop_;
};

}  // namespace localserver
