/*
 * Turns a resource path into a file under the built-in folder, reads it whole and makes an asset
 * of it. `Load` leaves the choice of asset type to `AssetDecoders`, while `LoadText` wraps the
 * bytes undecoded; both find their file through `FindFile`.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/assets/AssetDecoders.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file for a resource path: the path itself, else the first (by name) file in its folder with that stem.
std::optional<fs::path> FindFile(std::string_view path) {
    // An absolute path would replace `base` when joined, and ".." could climb out of it. The test
    // is on the text, so a name such as "a..b" is refused too.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    const fs::path base = Application::builtinResourcesPath();
    const fs::path wanted = base / fs::path(std::string(path));
    std::error_code ec;
    if (fs::is_regular_file(wanted, ec)) return wanted;
    if (!fs::is_directory(wanted.parent_path(), ec)) return std::nullopt;
    std::vector<fs::path> matches;
    for (const auto& item : fs::directory_iterator(wanted.parent_path(), ec))
        if (item.is_regular_file() && item.path().stem() == wanted.filename()) matches.push_back(item.path());
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so taking the smallest path keeps the choice stable:
    // "icon.jpg" wins over "icon.png".
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    const auto file = FindFile(path);
    const auto bytes = file ? FileUtil::ReadAll(*file) : std::nullopt;
    if (!bytes) {
        Log::Warning("Resources: nothing at " + std::string(path));
        return nullptr;
    }
    std::string error;
    auto asset = AssetDecoders::Decode(file->filename().string(), *bytes, error);
    if (!asset) Log::Error("Resources: cannot decode " + file->string() + ": " + error);
    return asset;
}

// Silent on failure: the typed `Load` comes here only after the plain one has returned no text
// asset and logged any failure.
std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
    const auto file = FindFile(path);
    const auto bytes = file ? FileUtil::ReadAll(*file) : std::nullopt;
    if (!bytes) return nullptr;
    return std::make_shared<TextAsset>(file->stem().string(), *bytes);
}

}  // namespace engine
