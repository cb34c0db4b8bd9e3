#pragma once

#include <memory>
#include <string>

#include "platform/sdk/CustomerSupport.h"

// The game's handle on the customer-support SDK of this build's bindings. The SDK is initialised on Android
// only; a Linux build's offline binding only records the calls.
class SupportService {
public:
    // Made on first use, over the installed binding.
    static std::shared_ptr<SupportService> Fetch();
    static void Reset();

    explicit SupportService(std::shared_ptr<platform::CustomerSupport> adapter);
    void SetUserId(const std::string& userId) { m_Adapter->SetUserId(userId); }
    void SetPushToken(const std::string& token) { m_Adapter->SetPushToken(token); }
    platform::CustomerSupport& adapter() const { return *m_Adapter; }
    bool initialised() const { return m_Initialised; }

private:
    std::shared_ptr<platform::CustomerSupport> m_Adapter;
    bool m_Initialised = false;
};
