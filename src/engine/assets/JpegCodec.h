#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/PngCodec.h"

namespace engine {

// JPEG decode through libjpeg(-turbo), into the same RGBA pixels as PNG pictures.
class JpegCodec {
public:
    static std::optional<Image> Decode(std::string_view bytes, std::string& error);
    static bool HasJpegSignature(std::string_view bytes);
};

}  // namespace engine
