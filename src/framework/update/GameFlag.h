#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The feature flags read during the start-up update. A flag holds its value inside an app-version range and
// the opposite outside it or for the versions it filters out.
class GameFlag {
public:
    GameFlag() = delete;

    struct FlagConf {
        std::string name;
        bool enable = false;
        std::string minVersion;
        std::string maxVersion;
        std::string filterVersion;
        nlohmann::json param;
    };

    // Adds the flags of a "flagList" text; a name already present is logged and the first one stays. Entries
    // with wrong types are logged and dropped; a text that is not such a list adds nothing.
    static void Initialize(const std::string& jsonData);
    // The flag's value for this app version, `defaultValue` for an unknown name.
    static bool GetFlag(const std::string& name, bool defaultValue);
    // The flag's free parameter; nullptr for an unknown name.
    static const nlohmann::json* GetParam(const std::string& name);
    // major x 10^6 + minor x 10^3 + build, each part a whole number from 0 to 999; anything else is logged
    // and gives 0.
    static std::int32_t GetVersionNum(std::string_view major, std::string_view min, std::string_view build);
    // The number of a "major.minor.build" text; 0 (logged) unless it has three parts.
    static std::int32_t VersionNumOf(std::string_view version);

    static const std::map<std::string, FlagConf>& confMap() { return State().confMap; }
    // The app version without "V", read from the device on first use.
    static const std::string& version();
    static std::int32_t versionNum();

    // Forgets the flags and the app version (tests; a run never empties them).
    static void Reset() { State() = Data{}; }

private:
    struct Data {
        std::map<std::string, FlagConf> confMap;
        std::string version;
        std::int32_t versionNum = 0;
        bool versionRead = false;
    };
    static Data& State() {
        static Data data;
        return data;
    }
    static void ReadVersion();
};
