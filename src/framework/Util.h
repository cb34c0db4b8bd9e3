#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/Arg.h"
#include "framework/StringFormat.h"

// Stateless helpers shared across the client: value parsing, texts and paths, hashes, preferences, files
// under the persistent folder, scene-object lookups, network state and a little geometry. Conversions of
// outside data never throw: a value that does not convert is logged and reads as 0.
class Util {
public:
    Util() = delete;

    // Values.
    static int Int(const Arg& o);
    static float Float(const Arg& o);
    static uint32_t Uint(const Arg& o);
    static int64_t Long(const Arg& o);
    static bool Boolean(const Arg& o);
    template <typename T>
    static std::vector<T> StringToTypeArray(std::string_view text, char separator);
    static bool IsNumeric(std::string_view text);
    static bool IsNumber(std::string_view text);
    // `text` in lower case is `lower` (ASCII letters only are folded).
    static bool EqualsLowerCase(std::string_view text, std::string_view lower);
    // Well-formed UTF-8: no broken, overlong or surrogate sequences. Safe on any thread.
    static bool IsUtf8(std::string_view text);

    // Texts and paths.
    static std::string Uid(std::string_view text);
    static std::string GetResourceID(std::string_view path, std::string_view assetName);
    static std::string GenResourcePath(std::string_view path);
    static std::string GetPathName(std::string_view path);
    static std::string GetPathExtension(std::string_view path);
    // "" for a path without "/".
    static std::string GetParentPath(std::string_view path);
    template <typename T>
    static std::string ArrayToString(const std::vector<T>& items, char separator);
    static std::map<std::string, std::string> ToLocalObject(std::string_view text);
    static std::string Encode(std::string_view text);
    // "" (logged) for a text that is not Base64.
    static std::string Decode(std::string_view text);

    // Hashes.
    static std::string HashToMD5Hex(std::string_view text);
    static std::string md5(std::string_view text);
    // "" (logged as "md5file() fail, error:" and the cause) when the file cannot be read.
    static std::string md5file(const std::filesystem::path& file);
    static std::string MD5Encrypt(std::string_view text, std::string_view key);

    // Preferences.
    static int GetInt(const std::string& key);
    static bool HasKey(const std::string& key);
    // Written to disk at once.
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key);
    // Written at the next save.
    static void SetString(const std::string& key, const std::string& value);

    // Files and folders. Relative paths are under the persistent folder and may not climb out of it.
    static bool CreateDirectory(const std::filesystem::path& path);
    static bool WriteFiles(std::string_view bytes, const std::filesystem::path& path);
    static bool WriteFilesBytes(std::string_view bytes, const std::filesystem::path& path);
    static void DeleteDirectory(const std::filesystem::path& folder);
    // The full path of a path under the persistent folder; empty when it climbs out of it.
    static std::filesystem::path PersistentPath(const std::filesystem::path& path);

    // Milliseconds since 1970-01-01 UTC.
    static int64_t GetTime();

    // Scene objects.
    static engine::GameObject* Child(const engine::GameObject* object, std::string_view path);
    static engine::GameObject* Child(const engine::Transform* transform, std::string_view path);
    static engine::GameObject* Peer(const engine::GameObject* object, std::string_view path);
    static engine::GameObject* Peer(const engine::Transform* transform, std::string_view path);
    template <typename T>
    static T* Get(const engine::GameObject* object, std::string_view path) {
        engine::GameObject* child = Child(object, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <typename T>
    static T* Add(engine::GameObject* object) {
        if (!object) return nullptr;
        for (T* old : object->GetComponents<T>()) engine::Destroy(*old);
        return &object->AddComponent<T>();
    }
    static void ClearChild(engine::Transform* transform);
    static void ClearMemory();
    // Whether this frame's press or release is over a canvas graphic: mouse button 0 down or up this frame,
    // or else a touch that began this frame. Asked at the first touch on Android (when there is one), at
    // the mouse pointer elsewhere.
    static bool IsClickUI();

    // Network.
    static bool NetAvailable();
    static bool IsWifi();
    static bool IsGPRS();

    // Random numbers from the engine's generator: min included, max excluded for ints, included for floats.
    static int Random(int min, int max) { return engine::Random::Range(min, max); }
    static float Random(float min, float max) { return engine::Random::Range(min, max); }
    // A shuffled copy (every order equally likely).
    template <typename T>
    static std::vector<T> RandomSortList(const std::vector<T>& items);

    // Untyped maps: keys by their text, values as Arg.
    template <typename K, typename V>
    static std::map<K, V> HashtableToDictionary(const std::map<std::string, Arg>& table);
    template <typename K, typename V>
    static std::map<std::string, Arg> DictionaryToHashtable(const std::map<K, V>& dictionary);

    // The ground bearing used to turn a character from b towards a: atan2(a.x - b.x, a.z - b.z) in degrees
    // plus 180.
    static double GetAngle(const glm::vec3& a, const glm::vec3& b);

    template <typename T>
    static T ConvertTo(const Arg& o);
};

template <typename T>
T Util::ConvertTo(const Arg& o) {
    if constexpr (std::is_same_v<T, uint32_t>)
        return Uint(o);
    else if constexpr (std::is_same_v<T, int>)
        return Int(o);
    else if constexpr (std::is_same_v<T, float>)
        return Float(o);
    else if constexpr (std::is_same_v<T, int64_t>)
        return Long(o);
    else if constexpr (std::is_same_v<T, bool>)
        return Boolean(o);
    else if constexpr (std::is_same_v<T, std::string>)
        return o.GetString();
    else
        return T{};
}

template <typename T>
std::vector<T> Util::StringToTypeArray(std::string_view text, char separator) {
    std::vector<T> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        if constexpr (std::is_same_v<T, std::string>)
            out.emplace_back(part);
        else if constexpr (std::is_same_v<T, uint32_t> || std::is_same_v<T, int> ||
                           std::is_same_v<T, float> || std::is_same_v<T, int64_t>)
            out.push_back(ConvertTo<T>(Arg(part)));
        else
            out.push_back(T{});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

template <typename T>
std::string Util::ArrayToString(const std::vector<T>& items, char separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += StringFormat::ToText(items[i]);
    }
    return out;
}

template <typename T>
std::vector<T> Util::RandomSortList(const std::vector<T>& items) {
    std::vector<T> out = items;
    // Fisher-Yates: each place takes one of the items not placed yet, the last place included.
    for (size_t i = out.size(); i > 1; --i) {
        const int j = engine::Random::Range(0, static_cast<int>(i));
        std::swap(out[i - 1], out[static_cast<size_t>(j)]);
    }
    return out;
}

template <typename K, typename V>
std::map<K, V> Util::HashtableToDictionary(const std::map<std::string, Arg>& table) {
    std::map<K, V> out;
    for (const auto& [key, value] : table) out.emplace(ConvertTo<K>(Arg(key)), ConvertTo<V>(value));
    return out;
}

template <typename K, typename V>
std::map<std::string, Arg> Util::DictionaryToHashtable(const std::map<K, V>& dictionary) {
    std::map<std::string, Arg> out;
    for (const auto& [key, value] : dictionary) out.emplace(StringFormat::ToText(key), Arg(value));
    return out;
}
