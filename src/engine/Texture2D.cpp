/*
 * Stores a picture as one flat array, row after row, and reads or writes it by pixel or by block.
 * The block methods go through GetPixel and SetPixel, so the bounds check there covers them as
 * well.
 */
#include "engine/Texture2D.h"

#include <algorithm>

namespace engine {

// Negative sizes become 0. The pixel count uses the clamped members, which are declared before the
// array and so are set first.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

Texture2D::Color32 Texture2D::GetPixel(int x, int y) const {
    if (!Inside(x, y)) return Color32(0, 0, 0, 0);
    // In a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (!Inside(x, y)) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

// The result has the full block size, with transparent black for pixels outside: a 3 by 1 block at
// x = -1 starts with one such pixel.
std::vector<Texture2D::Color32> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color32> out;
    if (blockWidth <= 0 || blockHeight <= 0) return out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col) out.push_back(GetPixel(x + col, y + row));
    return out;
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors) {
    if (blockWidth <= 0 || blockHeight <= 0) return;
    const size_t needed = static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight);
    // Too few colors leave the texture untouched; surplus ones are ignored.
    if (colors.size() < needed) return;
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            SetPixel(x + col, y + row, colors[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) +
                                              static_cast<size_t>(col)]);
}

}  // namespace engine
