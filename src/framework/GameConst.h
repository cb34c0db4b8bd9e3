#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

// Endpoints and fixed settings. The endpoints and the customer-support credentials are settings: read once
// from "settings.json" in the persistent folder (when it exists), with the defaults below for what it lacks.
class GameConst {
public:
    GameConst() = delete;

    static constexpr const char* kSettingsFile = "settings.json";

    // The game server's address; the server's version file may move it (CheckLoginUrl). Also the prefix of
    // every chat topic and the server id given to the customer-support service.
    static const std::string& HttpServerUrl();
    static void SetHttpServerUrl(std::string url);
    static const std::string& MqttServerIp();
    static int MqttServerPort();
    // The asset host; the host that answers the version request replaces it.
    static const std::string& ResouceUrl();
    static void SetResouceUrl(std::string url);
    // The remote log host; records are posted to its path "/log".
    static const std::string& LogServerUrl();
    static const std::string& CustomerSupportAppKey();
    static const std::string& CustomerSupportDomain();
    static const std::string& CustomerSupportAppId();
    // The game's page on the social network, the address of link shares; empty unless set.
    static const std::string& SocialPageUrl();
    // The attribution SDK's keys: its developer key, the push project's sender number and the app id.
    static const std::string& AttributionDevKey();
    static const std::string& PushSenderId();
    static const std::string& AttributionAppId();
    // The social network's app invite: the game's app link and its preview picture.
    static const std::string& AppLinkUrl();
    static const std::string& AppInvitePreviewUrl();
    // The key of the save documents ("saveDataKey"); empty when the settings have none. Never logged.
    static const std::string& SaveDataKey();

    static constexpr const char* FBPermissions = "public_profile,email,user_friends";
    // The version of the update list, once the start-up update has read it.
    static const std::string& UpdateListFileVersion();
    static void SetUpdateListFileVersion(std::string version);

    // The signal tower item, and the furniture whose placing starts chat.
    static constexpr int Allow_Chat_Prop_Id = 100041;
    static constexpr int Allow_Chat_Building_Id = 1000411;

    static std::string payPlatform() { return "google_play"; }
    static std::string getPlatform() { return "Android/"; }
    static std::string ResourcePrefix();
    static std::string remotePlatformRootPath();
    static std::string remoteServePath();

    // Reads "loginUrl_V{version}" of the server's version file: "True;address" moves the game server to that
    // address (http or https only); anything else keeps it.
    static void CheckLoginUrl(const nlohmann::json& versionConfig);

    // True for an absolute http or https address with a host.
    static bool IsHttpUrl(std::string_view url);
    // Tests: forget what was read and changed; the next use reads the settings file again.
    static void Reload();

private:
    struct Settings;
    static Settings& storage();
    static Settings& settings();
    static void Load(Settings& s);
};
