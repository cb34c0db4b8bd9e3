#pragma once

#include <string>

namespace SDK {

// A link share.
struct ShareParams {
    std::string contentUrl;
    std::string contentTitle;
    std::string contentDescription;
    // Not sent.
    std::string photoUrl;
};

}  // namespace SDK
