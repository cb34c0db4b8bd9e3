#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "sdk/ShareParams.h"

// The gateway to the outside SDKs: platform names, the stored login record and push-messaging set-up. An
// engine component on the object "SDKManager", kept across scene loads. This build has no social-network
// adapter and no Google Play services, so push messaging reports itself set up at once, with no token.
class SDKManager : public engine::Component {
public:
    static SDKManager& Instance();

    // The store platform, a fixed setting of the build.
    std::string getPlatform() const;
    // The social adapter's platform number; 1 without an adapter.
    int GetPlatformInt() const { return 1; }
    // The social platform flag; "google_play" without an adapter.
    std::string getSocialPlatform() const;

    // Push set-up has finished or failed.
    bool IsFirebaseInited() const { return m_isFirebaseInited || m_isFirebaseHasError; }
    // Empty until a registration token arrives.
    const std::string& fcmToken() const { return m_fcmToken; }
    void initFirebase();

    // Stores the login record in the preference "loginInfo".
    void updateRoleLoginInfo(const std::string& account, int64_t token, const std::string& picture,
                             const std::string& selfName);
    void loginoutSdk();
    // A link share through the social-network adapter; nothing without one (this build has none).
    void shareLinkTo(const ShareParams&) {}

private:
    // No Android bridge in this build: Google Play services are never there.
    bool GooglePlayServicesAvailable() const { return false; }

    std::string m_fcmToken;
    bool m_isFirebaseInited = false;
    bool m_isFirebaseHasError = false;
};
