#pragma once

#include <cstdint>
#include <string>

// The social profile of the account.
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
