/*
 * Builds the folder an asset host serves, from a folder of content sources. The constructor reads
 * the app version first, because the packed folder and the version file are both named after it,
 * then packs the content and writes the two host files. The temporary folder lives as long as the
 * object.
 */
#include "localserver/ContentSite.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "pack/Packer.h"

namespace localserver {

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberhold-site-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

ContentSite::ContentSite(const std::filesystem::path& content) : root_(MakeTempFolder()) {
    // The destructor does not run for an object whose constructor throws, so the folder made above
    // has to be removed here.
    try {
        const std::string versionText = ReadText(content / "resources" / "version.txt");
        // Without exceptions, text that does not parse gives a value that is no object, and the
        // check below reports it.
        const nlohmann::json version = nlohmann::json::parse(versionText, nullptr, false);
        const auto app = version.is_object() ? version.find("applicationVersion") : version.end();
        if (!version.is_object() || app == version.end() || !app->is_string())
            throw std::runtime_error("resources/version.txt has no \"applicationVersion\" text");
        version_ = app->get<std::string>();
        // packed() uses version_, which must be set by now: "1.0.0" gives "Android/v1.0.0".
        const auto result = pack::Packer::PackFolder(content, packed());
        if (!result.ok) {
            std::string errors;
            for (const auto& error : result.errors) errors += "\n  " + error;
            throw std::runtime_error("the content does not pack:" + errors);
        }
        std::string error;
        if (!pack::Packer::WriteFile(root_ / "Android" / ("version_V" + version_ + ".json"), versionText,
                                     error) ||
            !pack::Packer::WriteFile(root_ / "Android" / "gameflag.json",
                                     ReadText(content / "resources" / "gameflag.txt"), error))
            throw std::runtime_error(error);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        throw;
    }
}

ContentSite::~ContentSite() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path ContentSite::packed() const {
    return root_ / "Android" / ("v" + version_);
}

}  // namespace localserver
