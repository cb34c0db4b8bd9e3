#pragma once

#include <cstdint>
#include <string>

// The signed-in user's social profile, filled by the start screen after a social login.
struct AccountFbInfo {
    int64_t id = 0;
    std::string country;
    std::string gender;
    std::string name;
    int ageMin = 1;
    int ageMax = 1;
    std::string lang;
    std::string picture;
};
