/*
 * Merges server addresses into a JSON settings file. Write reads the old text, passes it through
 * Merge and swaps the result in by a rename, so a failure on the way leaves the old file as it
 * was.
 */
#include "localserver/SettingsFile.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace localserver {

std::string SettingsFile::Merge(const std::string& text, const Addresses& addresses) {
    // With exceptions off, bad JSON yields a discarded value, which the object test below replaces
    // with an empty object.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) root = nlohmann::json::object();
    root["HttpServerUrl"] = addresses.gameServer;
    root["ResouceUrl"] = addresses.assetHost;
    if (!addresses.logServer.empty()) root["LogServerUrl"] = addresses.logServer;
    return root.dump(2) + "\n";
}

bool SettingsFile::Write(const std::filesystem::path& file, const Addresses& addresses, std::string& error) {
    std::string text;
    // A missing file leaves the text empty, and Merge then starts from nothing.
    if (std::ifstream in(file, std::ios::binary); in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Merge(text, addresses);
        // Flushed before the rename so that a failed write is noticed while the old file still
        // stands.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace localserver
