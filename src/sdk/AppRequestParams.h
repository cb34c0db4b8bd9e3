#pragma once

#include <string>
#include <vector>

namespace SDK {

// An app request to people who do not play yet; only the text is sent.
struct AppRequestParams {
    AppRequestParams() = default;
    AppRequestParams(std::string text, std::string parameters, std::vector<std::string> friends)
        : text(std::move(text)), parameters(std::move(parameters)), friends(std::move(friends)) {}

    std::string text;
    std::string parameters;
    std::vector<std::string> friends;
};

}  // namespace SDK
