#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// A picture in memory: RGBA pixels, 8 bits per channel, rows from the bottom as texture coordinates run.
// Nothing uploads it anywhere; Apply only counts, so callers can tell that they finished writing.
class Texture2D {
public:
    using Color32 = glm::u8vec4;

    Texture2D() = default;
    Texture2D(int width, int height);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // A block of pixels, row by row from (x, y); the block is clipped to the texture.
    std::vector<Color32> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors);
    const std::vector<Color32>& pixels() const { return pixels_; }

    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    int applyCount_ = 0;
};

}  // namespace engine
