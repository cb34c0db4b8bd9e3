#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Rect.h"

namespace engine {

class Texture2D;

// A named region of a texture: a whole picture, or one picture of an atlas.
class Sprite {
public:
    // Pivot in pixels from the region's lower-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot,
                                          std::string name = {});

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // The region inside the texture (the same as rect here: sprites are never packed tighter).
    const Rect& textureRect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.0f};
};

inline std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot,
                                              std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->name_ = std::move(name);
    return sprite;
}

}  // namespace engine
