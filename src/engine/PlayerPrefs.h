#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace engine {

// The key-value preference store: typed values in memory, written to a JSON file in the persistent folder
// only by Save (temporary file + rename, so a crash never leaves half a file).
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    // Drops what is in memory and reads the file again (a new run of the app).
    static void Reload();
    static std::filesystem::path FilePath();
    static constexpr const char* kFileName = "prefs.json";

private:
    struct Data {
        bool loaded = false;
        nlohmann::json values = nlohmann::json::object();
    };
    static Data& State();
    static nlohmann::json& Values();
};

}  // namespace engine
