#pragma once

#include <memory>
#include <string>

#include "platform/sdk/CustomerSupport.h"

// The game's handle on the customer-support SDK of this build's bindings. The SDK is initialised on Android
// only; a Linux build's offline binding only records the calls.
class SupportService {
public:
    static constexpr const char* kGameName = "Emberhold";

    // Made on first use, over the installed binding.
    static std::shared_ptr<SupportService> Fetch();
    static void Reset();

    explicit SupportService(std::shared_ptr<platform::CustomerSupport> adapter);
    void SetUserId(const std::string& userId) { m_Adapter->SetUserId(userId); }
    void SetPushToken(const std::string& token) { m_Adapter->SetPushToken(token); }
    // The help screen with its operation sections for this player: the game's title and the user name
    // first, then the player, the game-server address as server id and as the one tag.
    void ShowOperations(const std::string& userName, const std::string& playerUid);
    platform::CustomerSupport& adapter() const { return *m_Adapter; }
    bool initialised() const { return m_Initialised; }

private:
    std::shared_ptr<platform::CustomerSupport> m_Adapter;
    bool m_Initialised = false;
};
