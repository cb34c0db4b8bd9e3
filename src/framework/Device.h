#pragma once

#include <string>
#include <string_view>

// The application version, set once at start-up from the built-in version file.
class Device {
public:
    Device() = delete;

    static inline int majorVer = 0;
    static inline int minorVer = 0;
    static inline int buildVer = 0;

    // Takes "1.4.2"; a text that is not three numbers is logged and leaves the version as it was.
    static bool SetGameVersion(std::string_view version);
    // "V1.4.2".
    static std::string GetGameVersion();
    // "1.4.2".
    static std::string GeVersion();
    static void Reset() { majorVer = minorVer = buildVer = 0; }
};
