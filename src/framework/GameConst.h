#pragma once

#include <string>

// Stand-in until the settings land: the game server's address only.
class GameConst {
public:
    GameConst() = delete;

    static const std::string& HttpServerUrl() { return Url(); }
    static void SetHttpServerUrl(std::string url) { Url() = std::move(url); }

private:
    static std::string& Url()
    {
        static std::string url = "http://127.0.0.1:8833";
        return url;
    }
};
