#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/PngCodec.h"

namespace engine {

// A decoded picture: nothing is drawn, but the size and pixels are there to read.
class Texture2D : public Asset {
public:
    Texture2D(std::string name, Image image) : Asset(std::move(name)), image_(std::move(image)) {}

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // RGBA, 4 bytes per pixel, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return image_.rgba; }

private:
    Image image_;
};

}  // namespace engine
