#include "framework/assets/AssetData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "framework/assets/PathTools.h"

namespace {

using nlohmann::json;

std::optional<std::int32_t> ReadInt32(const json& object, const char* key, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (!it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not an integer";
        return std::nullopt;
    }
    const auto value = it->get<std::int64_t>();
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
        error = std::string("\"") + key + "\" is out of range";
        return std::nullopt;
    }
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        error = std::string("\"") + key + "\" is out of range";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// An entry, or nothing with the cause: every field has its type, and every path is a safe relative path.
std::optional<AssetItemDD> ReadEntry(const json& item, std::string& error) {
    if (!item.is_object()) {
        error = "entry is not an object";
        return std::nullopt;
    }
    AssetItemDD entry;
    if (auto it = item.find("path"); it != item.end()) {
        if (!it->is_string()) {
            error = "\"path\" is not a string";
            return std::nullopt;
        }
        entry.path = it->get<std::string>();
    }
    if (auto it = item.find("md5"); it != item.end()) {
        if (!it->is_string()) {
            error = "\"md5\" is not a string";
            return std::nullopt;
        }
        entry.md5 = it->get<std::string>();
    }
    auto size = ReadInt32(item, "size", error);
    auto type = size ? ReadInt32(item, "type", error) : std::nullopt;
    if (!size || !type) return std::nullopt;
    if (*size < 0) {
        error = "\"size\" is negative";
        return std::nullopt;
    }
    entry.size = *size;
    entry.type = *type;
    if (auto it = item.find("need"); it != item.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "\"need\" is not an array";
            return std::nullopt;
        }
        for (const auto& need : *it) {
            if (!need.is_string() || !PathTools::IsSafeAssetPath(need.get<std::string>())) {
                error = "\"need\" holds a value that is not a safe asset path";
                return std::nullopt;
            }
            entry.need.push_back(need.get<std::string>());
        }
    }
    if (!entry.path.empty() && !PathTools::IsSafeAssetPath(entry.path)) {
        error = "unsafe path \"" + entry.path + "\"";
        return std::nullopt;
    }
    return entry;
}

}  // namespace

void AssetData::Initialize(const std::string& jsonData) {
    resourceConfDict.clear();
    json = JsonResource{};
    valid_ = false;
    const auto root = nlohmann::json::parse(jsonData, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("AssetData: the asset list is not a JSON object");
        return;
    }
    std::string error;
    auto major = ReadInt32(root, "major", error);
    auto minor = major ? ReadInt32(root, "minor", error) : std::nullopt;
    const auto list = root.find("patchList");
    if (!major || !minor || (list != root.end() && !list->is_array())) {
        engine::Log::Error("AssetData: the asset list has wrong types: " +
                           (error.empty() ? std::string("\"patchList\" is not an array") : error));
        return;
    }
    json.major = *major;
    json.minor = *minor;
    if (list != root.end()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto entry = ReadEntry((*list)[i], error);
            if (!entry) {
                engine::Log::Error("AssetData: entry " + std::to_string(i) + " dropped: " + error);
                continue;
            }
            json.patchList.push_back(std::move(*entry));
        }
    }
    valid_ = true;
    ParseJson();
}

void AssetData::ParseJson() {
    for (const auto& entry : json.patchList) {
        if (entry.path.empty()) continue;
        if (resourceConfDict.count(entry.path)) {
            engine::Log::Error("Exist file = " + entry.path);
            continue;
        }
        resourceConfDict.emplace(entry.path, std::make_shared<const AssetItemDD>(entry));
    }
}

bool AssetData::IsExist(std::string_view path) const {
    return resourceConfDict.count(std::string(path)) > 0;
}

std::shared_ptr<const AssetItemDD> AssetData::GetResConfigById(std::string_view path) const {
    const auto it = resourceConfDict.find(std::string(path));
    return it == resourceConfDict.end() ? nullptr : it->second;
}

std::int64_t AssetData::TotalSize() const {
    std::int64_t total = 0;
    for (const auto& [path, entry] : resourceConfDict) total += entry->size;
    return total;
}
