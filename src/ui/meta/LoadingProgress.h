#pragma once

#include <optional>
#include <string_view>

#include "framework/Args.h"

// The share of a load carried by "event_loading_process": its first argument, any number. Anything else
// (no argument, a text, not finite) is logged for `reader` and read as nothing.
class LoadingProgress {
public:
    static constexpr const char* kEvent = "event_loading_process";

    static std::optional<double> Read(const Args& args, std::string_view reader);
};
