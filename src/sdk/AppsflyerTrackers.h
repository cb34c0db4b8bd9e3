/*
 * Holds the attribution event names and the entry point that reports them.
 */
#pragma once

#include <string>

// Attribution events reported at most once per installation.
class AppsflyerTrackers {
public:
    AppsflyerTrackers() = delete;

    static constexpr const char* REGISTRATION = "registration";
    static constexpr const char* FIRST_ACTION = "firstAction";
    static constexpr const char* THRESHOLD = "threshold";
    static constexpr const char* PURCHASE = "purchase";
    // Part of every stored flag's key: changing it makes events already reported go out again.
    static constexpr const char* kKeyPrefix = "appsflyerTrack_";

    static void TrackOnce(const std::string& eventName);
};
