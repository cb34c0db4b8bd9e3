#pragma once

#include <string>

// A link share: the page shared, with its title and text.
struct ShareParams {
    std::string contentUrl;
    std::string contentTitle;
    std::string contentDescription;
};
