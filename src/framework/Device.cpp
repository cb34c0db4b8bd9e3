/*
 * Parses a three-number version text into shared static fields and formats them back, with or
 * without a leading V.
 */
#include "framework/Device.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/Log.h"
#include "framework/StringFormat.h"

bool Device::SetGameVersion(std::string_view version) {
    // Filled first and copied to the fields only after all three parts pass.
    std::array<int, 3> parts{};
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t dot = i + 1 < parts.size() ? version.find('.', start) : version.size();
        const std::string_view part =
            dot == std::string_view::npos ? std::string_view() : version.substr(start, dot - start);
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // A missing dot gives an empty part, which returns here before start is computed from
        // npos.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || parts[i] < 0) {
            engine::Log::Error("Device.SetGameVersion: not a version of three numbers: \"" +
                               std::string(version) + "\"");
            return false;
        }
        start = dot + 1;
    }
    majorVer = parts[0];
    minorVer = parts[1];
    buildVer = parts[2];
    return true;
}

std::string Device::GetGameVersion() {
    return StringFormat::Format("V{0}.{1}.{2}", majorVer, minorVer, buildVer);
}

std::string Device::GeVersion() {
    return StringFormat::Format("{0}.{1}.{2}", majorVer, minorVer, buildVer);
}
