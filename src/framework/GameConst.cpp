/*
 * Keeps process-wide settings in one static object that starts with built-in defaults and is
 * overlaid from a JSON file on first access. The getters and setters go through settings(), which
 * does that load once; the setters change memory only and write nothing to the file. CheckLoginUrl
 * moves the game server through such a setter, after the same address check that the file's URLs
 * pass. The remote paths are built on each call from the current resource address and the version
 * in Device, so they follow later changes to either.
 */
#include "framework/GameConst.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "framework/Device.h"
#include "framework/StringFormat.h"

// The initializers are the defaults: a key that is absent or refused leaves its field as written
// here.
struct GameConst::Settings {
    bool loaded = false;
    std::string httpServerUrl = "http://127.0.0.1:8833/";
    std::string mqttServerIp = "127.0.0.1";
    int mqttServerPort = 1883;
    // Ends in a slash because remotePlatformRootPath appends to it directly; a replacement needs
    // one too.
    std::string resouceUrl = "http://127.0.0.1:8080/Emberhold/resources/";
    std::string logServerUrl = "http://127.0.0.1:8833";
    std::string customerSupportAppKey;
    std::string customerSupportDomain;
    std::string customerSupportAppId;
    std::string socialPageUrl;
    std::string attributionDevKey;
    std::string pushSenderId;
    std::string attributionAppId = "com.korrin.emberhold";
    std::string appLinkUrl;
    std::string appInvitePreviewUrl;
    std::string saveDataKey;
    // Load does not read this one; it changes through SetUpdateListFileVersion.
    std::string updateListFileVersion = "99.99";
};

namespace {

// Writes target only when every check passes. An absent key is silent, a refused one is logged by
// name without its value, which keeps credentials out of the log.
void ReadText(const nlohmann::json& root, const char* key, std::string& target, bool url) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_string()) {
        engine::Log::Error(std::string("GameConst: setting ") + key + " is not a text; default kept");
        return;
    }
    std::string value = it->get<std::string>();
    if (url && !GameConst::IsHttpUrl(value)) {
        engine::Log::Error(std::string("GameConst: setting ") + key +
                           " is not an http or https address; default kept");
        return;
    }
    target = std::move(value);
}

}  // namespace

void GameConst::Load(Settings& s) {
    const auto path = engine::Application::persistentDataPath() / GameConst::kSettingsFile;
    const std::optional<std::string> text = engine::FileUtil::ReadAll(path);
    if (!text) return;  // no file: the defaults stand
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and is caught by the next check.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Error("GameConst: " + path.string() + " is not a JSON object; defaults used");
        return;
    }
    ReadText(root, "HttpServerUrl", s.httpServerUrl, true);
    ReadText(root, "MqttServerIp", s.mqttServerIp, false);
    ReadText(root, "ResouceUrl", s.resouceUrl, true);
    ReadText(root, "LogServerUrl", s.logServerUrl, true);
    ReadText(root, "CustomerSupportAppKey", s.customerSupportAppKey, false);
    ReadText(root, "CustomerSupportDomain", s.customerSupportDomain, false);
    ReadText(root, "CustomerSupportAppId", s.customerSupportAppId, false);
    ReadText(root, "SocialPageUrl", s.socialPageUrl, true);
    ReadText(root, "AttributionDevKey", s.attributionDevKey, false);
    ReadText(root, "PushSenderId", s.pushSenderId, false);
    ReadText(root, "AttributionAppId", s.attributionAppId, false);
    ReadText(root, "AppLinkUrl", s.appLinkUrl, true);
    ReadText(root, "AppInvitePreviewUrl", s.appInvitePreviewUrl, true);
    ReadText(root, "saveDataKey", s.saveDataKey, false);
    if (auto it = root.find("MqttServerPort"); it != root.end()) {
        // Compared as 64-bit before narrowing to int, so 4294969179 is refused instead of being
        // cut to 1883. A quoted "1883" is refused too.
        if (it->is_number_integer() && it->get<int64_t>() > 0 && it->get<int64_t>() < 65536) {
            s.mqttServerPort = it->get<int>();
        } else {
            engine::Log::Error("GameConst: setting MqttServerPort is not a port number; default kept");
        }
    }
}

// Gives the object without loading it, so Reload can replace it without reading the file first. It
// is built on the first call, whatever the order of static initialisation.
GameConst::Settings& GameConst::storage() {
    static Settings s;
    return s;
}

GameConst::Settings& GameConst::settings() {
    Settings& s = storage();
    if (!s.loaded) {
        // Set before the load, so an absent or malformed file is not read again on every access.
        s.loaded = true;
        Load(s);
    }
    return s;
}

void GameConst::Reload() {
    // The new object has loaded false, which makes the next getter or setter read the file.
    // References handed out earlier stay valid but now see the defaults.
    storage() = Settings{};
}

const std::string& GameConst::HttpServerUrl() {
    return settings().httpServerUrl;
}
void GameConst::SetHttpServerUrl(std::string url) {
    // Going through settings() loads the file first; otherwise a later first read could overwrite
    // the new address.
    settings().httpServerUrl = std::move(url);
}
const std::string& GameConst::MqttServerIp() {
    return settings().mqttServerIp;
}
int GameConst::MqttServerPort() {
    return settings().mqttServerPort;
}
const std::string& GameConst::ResouceUrl() {
    return settings().resouceUrl;
}
void GameConst::SetResouceUrl(std::string url) {
    settings().resouceUrl = std::move(url);
}
const std::string& GameConst::LogServerUrl() {
    return settings().logServerUrl;
}
const std::string& GameConst::CustomerSupportAppKey() {
    return settings().customerSupportAppKey;
}
const std::string& GameConst::CustomerSupportDomain() {
    return settings().customerSupportDomain;
}
const std::string& GameConst::CustomerSupportAppId() {
    return settings().customerSupportAppId;
}
const std::string& GameConst::SocialPageUrl() {
    return settings().socialPageUrl;
}
const std::string& GameConst::AttributionDevKey() {
    return settings().attributionDevKey;
}
const std::string& GameConst::PushSenderId() {
    return settings().pushSenderId;
}
const std::string& GameConst::AttributionAppId() {
    return settings().attributionAppId;
}
const std::string& GameConst::AppLinkUrl() {
    return settings().appLinkUrl;
}
const std::string& GameConst::AppInvitePreviewUrl() {
    return settings().appInvitePreviewUrl;
}
const std::string& GameConst::SaveDataKey() {
    return settings().saveDataKey;
}
const std::string& GameConst::UpdateListFileVersion() {
    return settings().updateListFileVersion;
}
void GameConst::SetUpdateListFileVersion(std::string version) {
    settings().updateListFileVersion = std::move(version);
}

// Version 1.4.2 gives "v1.4.2/", with a small v, unlike the capital one in GetGameVersion.
std::string GameConst::ResourcePrefix() {
    std::string prefix = "v";
    prefix += Device::GeVersion();
    prefix += '/';
    return prefix;
}
std::string GameConst::remotePlatformRootPath() {
    return ResouceUrl() + "Android/";
}
// For version 1.4.2 this is the resource address followed by "Android/v1.4.2/".
std::string GameConst::remoteServePath() {
    return remotePlatformRootPath() + ResourcePrefix();
}

bool GameConst::IsHttpUrl(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    size_t schemeEnd = 0;
    const std::string head = lower(url.substr(0, 8));
    if (head.rfind("http://", 0) == 0)
        schemeEnd = 7;
    else if (head.rfind("https://", 0) == 0)
        schemeEnd = 8;
    else
        return false;
    const std::string_view rest = url.substr(schemeEnd);
    // Without any of these characters the result is npos, and the authority is all that follows
    // the scheme.
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // Refuses an empty host, a port with no host such as ":8080", and user information before an
    // "@", where the real host is what follows the sign.
    if (authority.empty() || authority.front() == ':' || authority.find('@') != std::string_view::npos)
        return false;
    // The bytes are taken as unsigned so that those from 0x80 up do not turn negative and count as
    // control characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\';
    });
}

void GameConst::CheckLoginUrl(const nlohmann::json& versionConfig) {
    // Version 1.4.2 looks up "loginUrl_V1.4.2", so Device must hold the version before this runs.
    const std::string key = StringFormat::Format("loginUrl_{0}", Device::GetGameVersion());
    if (!versionConfig.is_object()) return;
    auto it = versionConfig.find(key);
    if (it == versionConfig.end() || !it->is_string()) {
        engine::Log::Warning("GameConst.CheckLoginUrl: no " + key + " entry; the game server stays " +
                             HttpServerUrl());
        return;
    }
    const std::string value = it->get<std::string>();
    const size_t separator = value.find(';');
    if (separator == std::string::npos) {
        engine::Log::Warning("GameConst.CheckLoginUrl: " + key + " has no \";\": " + value);
        return;
    }
    std::string flag = value.substr(0, separator);
    // A flag of blanks only is emptied here; the next line then erases from npos + 1, which is 0,
    // and that is valid on an empty string. " True " ends as "true".
    flag.erase(0, flag.find_first_not_of(" \t"));
    flag.erase(flag.find_last_not_of(" \t") + 1);
    std::transform(flag.begin(), flag.end(), flag.begin(), [](unsigned char c) { return std::tolower(c); });
    if (flag != "true") return;
    // The address ends at a second semicolon, if there is one, and later fields are ignored. It is
    // not trimmed, so a blank beside it makes the check below refuse it.
    const size_t end = value.find(';', separator + 1);
    std::string address =
        value.substr(separator + 1, end == std::string::npos ? std::string::npos : end - separator - 1);
    if (!IsHttpUrl(address)) {
        engine::Log::Error(
            "GameConst.CheckLoginUrl: refused a game-server address that is not http or https: " + address);
        return;
    }
    SetHttpServerUrl(std::move(address));
}
