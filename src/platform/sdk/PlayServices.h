#pragma once

#include <vector>

namespace platform {

// The Android availability call for the store's services, made through the engine's bridge: 0 when they are
// available on the device, else the store library's reason code.
class PlayServices {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kServiceMissing = 1;

    virtual ~PlayServices() = default;
    virtual int IsAvailable() = 0;
};

// A build without the bridge: the services are missing.
class OfflinePlayServices : public PlayServices {
public:
    int IsAvailable() override {
        ++m_Calls;
        return kServiceMissing;
    }
    int calls() const { return m_Calls; }

private:
    int m_Calls = 0;
};

}  // namespace platform
