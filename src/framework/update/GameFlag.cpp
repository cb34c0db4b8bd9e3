/*
 * Turns a JSON list into flags keyed by name and answers queries by comparing the app version,
 * packed into one integer, with each flag's limits. Initialize fills the map; GetFlag and GetParam
 * only look names up, so a name asked for before it is loaded counts as unknown. The version is
 * read once, by the first call that needs it. All of this sits in one static Data behind State(),
 * which has no lock.
 */
#include "framework/update/GameFlag.h"

#include <charconv>
#include <vector>

#include "framework/Debugger.h"
#include "framework/Device.h"
#include "framework/Util.h"

namespace {

using nlohmann::json;

// Three decimal digits per part keep packed parts from overlapping, and the largest result,
// 999999999, still fits an int32.
constexpr std::int32_t kPartLimit = 999;

// The whole text must be digits: "12a" stops early and fails the end check. A rejected text may
// still have changed `value`, as "1000" does.
bool ReadPart(std::string_view text, std::int32_t& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0 && value <= kPartLimit;
}

// A string field, or empty when it is missing or null; false for any other type.
bool ReadText(const json& item, const char* key, std::string& out) {
    const auto it = item.find(key);
    if (it == item.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

void GameFlag::Initialize(const std::string& jsonData) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the error below.
    const auto root = json::parse(jsonData, nullptr, false);
    const auto list = root.is_object() ? root.find("flagList") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        Debugger::LogError("GameFlag Error: the flags are not a \"flagList\" array");
        return;
    }
    auto& map = State().confMap;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        FlagConf conf;
        const auto name = item.is_object() ? item.find("name") : item.end();
        const auto enable = item.is_object() ? item.find("enable") : item.end();
        if (!item.is_object() || name == item.end() || !name->is_string() || enable == item.end() ||
            !enable->is_boolean() || !ReadText(item, "minVersion", conf.minVersion) ||
            !ReadText(item, "maxVersion", conf.maxVersion) ||
            !ReadText(item, "filterVersion", conf.filterVersion)) {
            Debugger::LogError("GameFlag Error: flag " + std::to_string(i) +
                               " has wrong types and is dropped");
            continue;
        }
        conf.name = name->get<std::string>();
        conf.enable = enable->get<bool>();
        // Any JSON type is kept as it is. Without the field GetParam returns a pointer to a null
        // value, not nullptr.
        if (auto param = item.find("param"); param != item.end()) conf.param = *param;
        if (map.count(conf.name)) {
            Debugger::LogError("GameFlag Error: Exist name = " + conf.name);
            continue;
        }
        std::string key = conf.name;
        map.emplace(std::move(key), std::move(conf));
    }
}

bool GameFlag::GetFlag(const std::string& name, bool defaultValue) {
    const auto it = State().confMap.find(name);
    if (it == State().confMap.end()) return defaultValue;
    const FlagConf& conf = it->second;
    // The filter is tested before the range and compares text exactly, so a listed version gets
    // the opposite value even inside the range.
    if (!conf.filterVersion.empty())
        for (const auto& part : Util::StringToTypeArray<std::string>(conf.filterVersion, ';'))
            if (part == version()) return !conf.enable;
    const std::int32_t app = versionNum();
    // A missing bound becomes the app's own number and so cannot exclude it. Both ends are
    // inclusive: app 1.2.3 is 1002003 and lies within "1.2.0" (1002000) to "1.2.3".
    const std::int32_t low = conf.minVersion.empty() ? app : VersionNumOf(conf.minVersion);
    const std::int32_t high = conf.maxVersion.empty() ? app : VersionNumOf(conf.maxVersion);
    if (app < low || app > high) return !conf.enable;
    return conf.enable;
}

const nlohmann::json* GameFlag::GetParam(const std::string& name) {
    const auto it = State().confMap.find(name);
    // The pointer leads into the map. Adding flags leaves it valid, Reset does not.
    return it == State().confMap.end() ? nullptr : &it->second.param;
}

std::int32_t GameFlag::GetVersionNum(std::string_view major, std::string_view min, std::string_view build) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    if (ReadPart(major, a) && ReadPart(min, b) && ReadPart(build, c)) return a * 1000000 + b * 1000 + c;
    Debugger::LogError("GameFlag GetVersionNum Error: major = " + std::string(major) +
                       ",min = " + std::string(min) + ",build = " + std::string(build));
    return 0;
}

std::int32_t GameFlag::VersionNumOf(std::string_view version) {
    const auto parts = Util::StringToTypeArray<std::string>(version, '.');
    if (parts.size() == 3) return GetVersionNum(parts[0], parts[1], parts[2]);
    // The whole text goes in as the major part; the two empty parts make the call fail, and the
    // log shows the full text.
    return GetVersionNum(version, {}, {});
}

const std::string& GameFlag::version() {
    ReadVersion();
    return State().version;
}

std::int32_t GameFlag::versionNum() {
    ReadVersion();
    return State().versionNum;
}

void GameFlag::ReadVersion() {
    Data& s = State();
    if (s.versionRead) return;
    // Set before parsing, so a version that gives 0 is not read and logged again at each query.
    s.versionRead = true;
    s.version = Device::GeVersion();
    s.versionNum = VersionNumOf(s.version);
}
