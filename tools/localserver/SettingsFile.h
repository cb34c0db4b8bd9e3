#pragma once

#include <filesystem>
#include <string>

namespace localserver {

// The client's settings file ("settings.json" in its data folder): writes the game-server, asset-host and
// log-host addresses into it, keeping every other setting the file holds. A file that is not a JSON object
// is replaced. The file is written whole to a temporary name and renamed, so the client never reads half.
class SettingsFile {
public:
    struct Addresses {
        std::string gameServer;  // "HttpServerUrl"
        std::string assetHost;   // "ResouceUrl"
        std::string logServer;   // "LogServerUrl"; left as it is when empty
    };

    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const Addresses& addresses, std::string& error);
    // The settings text with the addresses written into `text` (any text; what is not an object is dropped).
    static std::string Merge(const std::string& text, const Addresses& addresses);
};

}  // namespace localserver
