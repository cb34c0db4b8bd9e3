#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/assets/Asset.h"

namespace engine {

class Texture2D;

// A named region of a texture: a whole picture, or one picture of an atlas.
class Sprite : public Asset {
public:
    // Pivot in pixels from the region's lower-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          glm::vec2 pivot, std::string name = {}) {
        return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot);
    }
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot)
        : Asset(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // The region inside the texture (the same as rect: sprites are never packed tighter).
    const Rect& textureRect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.0f};
};

}  // namespace engine
