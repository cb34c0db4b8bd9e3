/*
 * Turns asset names into storage paths and checks that a path is fit to be a file name. The text
 * after the last dot picks the folder, and the base folders come from the engine's paths.
 */
#include "framework/assets/PathTools.h"

#include <algorithm>

#include "engine/Application.h"

namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // Only A to Z change, so the bytes of UTF-8 text pass through whatever the locale is.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return out;
}

// A name without a dot is its own kind: "readme" gives "readme", and so the folder data/readme/.
std::string_view KindOf(std::string_view name) {
    const auto dot = name.find_last_of('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

std::string PathTools::persistentDataPath() {
    return WithSlash(engine::Application::persistentDataPath().generic_string());
}

std::string PathTools::streamingAssetsPath() {
    return WithSlash(engine::Application::streamingAssetsPath().generic_string());
}

std::string PathTools::assetBundleBasePath() {
    // On Android the built-in files live inside the package file, which the engine reports as the built-in
    // path.
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        return "jar:file://" + engine::Application::streamingAssetsPath().generic_string() + "!/assets/";
    return "file://" + streamingAssetsPath();
}

std::string PathTools::GetAssetRelativePath(std::string_view name) {
    return "data/" + std::string(KindOf(name)) + "/";
}

std::string PathTools::GetAssetPath(std::string_view name) {
    // A path built below already starts with "data/", so passing it in again returns it as it is.
    if (name.find("data/") != std::string_view::npos) return std::string(name);
    return GetAssetRelativePath(name) + Lower(name);
}

std::string PathTools::GetAssetShortName(std::string_view name) {
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return std::string(name);
    const std::string_view kind = name.substr(dot + 1);
    const std::string_view base = name.substr(0, dot);
    if (kind == "ui" || kind == "character" || kind == "effect" || kind == "model" || kind == "prefab")
        return std::string(base) + ".prefab";
    if (kind == "conf") return std::string(base) + ".json";
    if (kind == "texture") return std::string(base) + ".png";
    if (kind == "font") return std::string(base) + ".ttf";
    if (kind == "audio") return std::string(base) + ".ogg";
    return "";
}

bool PathTools::IsSafeAssetPath(std::string_view path) {
    if (!path.starts_with("data/")) return false;
    const bool badChar = std::any_of(path.begin(), path.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7f || c == '\\' || c == ':';
    });
    if (badChar) return false;
    int segments = 0;
    std::size_t start = 0;
    // The <= lets a trailing slash yield one last, empty segment, which is refused: "data/ui/" has
    // 8 characters, and the loop runs once more with start at 8. Without a trailing slash, start
    // ends at size + 1 and the loop stops.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        ++segments;
        start = end + 1;
    }
    // "data/ui/a.ui" counts 3 segments and passes; "data/a.ui" counts 2 and fails.
    return segments >= 3;
}
