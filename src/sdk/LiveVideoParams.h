#pragma once

#include <string>

namespace SDK {

// The parameters of the live-video requests, which nothing in the game makes.
struct ShareVideoParams {
    std::string title;
    std::string description;
};

struct UpdateLiveVideoParams {
    std::string videoId;
    std::string title;
    std::string description;
};

}  // namespace SDK
