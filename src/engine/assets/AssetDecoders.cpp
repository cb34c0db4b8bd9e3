/*
 * Chooses a decoder from a table keyed by lower-case extension and passes it the asset's short
 * name and the bytes. A file whose extension has no decoder becomes a TextAsset, so an unknown
 * kind is not an error. The table is shared by the whole process, starts with the built-in
 * decoders, and is changed by Register and Reset.
 */
#include "engine/assets/AssetDecoders.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/assets/Layout.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"

namespace engine {

namespace {

std::shared_ptr<Asset> DecodePng(std::string name, std::string_view bytes, std::string& error) {
    auto image = PngCodec::Decode(bytes, error);
    if (!image) return nullptr;
    return std::make_shared<Texture2D>(std::move(name), std::move(*image));
}

std::shared_ptr<Asset> DecodeLayout(std::string name, std::string_view bytes, std::string& error) {
    return Layout::Parse(std::move(name), bytes, error);
}

std::shared_ptr<Asset> DecodeScene(std::string name, std::string_view bytes, std::string& error) {
    return SceneAsset::Parse(std::move(name), bytes, error);
}

std::map<std::string, AssetDecoders::Decoder> BuiltIns() {
    return {
        {".png", DecodePng}, {".prefab", DecodeLayout}, {".layout", DecodeLayout}, {".scene", DecodeScene}};
}

// Built on the first call, so a registration made during static initialization finds the table
// ready.
std::map<std::string, AssetDecoders::Decoder>& Table() {
    static std::map<std::string, AssetDecoders::Decoder> table = BuiltIns();
    return table;
}

// The name an asset answers to: the file name without folder and extension.
std::string AssetName(const std::string& fileName) {
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    // A leading dot is no extension here: ".config" stays whole, while "ui/a.b.png" gives "a.b".
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::string Extension(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    // A last dot before the last slash belongs to a folder: "v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = fileName.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

void AssetDecoders::Register(const std::string& extension, Decoder decoder) {
    // Replaces an earlier decoder, built-in ones included. The key is stored as given while Decode
    // looks up lower case, so one registered as ".OGG" is never found.
    Table()[extension] = std::move(decoder);
}

std::shared_ptr<Asset> AssetDecoders::Decode(const std::string& fileName, std::string_view bytes,
                                             std::string& error) {
    const auto it = Table().find(Extension(fileName));
    // The view belongs to the caller, so the text asset gets its own copy of the bytes.
    if (it == Table().end()) return std::make_shared<TextAsset>(AssetName(fileName), std::string(bytes));
    return it->second(AssetName(fileName), bytes, error);
}

void AssetDecoders::Reset() {
    Table() = BuiltIns();
}

}  // namespace engine
