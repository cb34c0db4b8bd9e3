#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite drawn over the rect.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v) { preserveAspect_ = v; }
    std::shared_ptr<Texture2D> mainTexture() const override { return sprite_ ? sprite_->texture() : nullptr; }
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();
    // A layout reads the sprite's pixels (none without a sprite).
    float preferredWidth() const override { return sprite_ ? sprite_->rect().width : 0.0f; }
    float preferredHeight() const override { return sprite_ ? sprite_->rect().height : 0.0f; }

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

// A texture drawn over the rect, with the part of it to show: a picture, or what a camera draws into a
// render texture. Setting one clears the other.
class RawImage : public Graphic {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RawImage>(*this); }

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture2D> texture) {
        texture_ = std::move(texture);
        if (texture_) renderTexture_.reset();
    }
    const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }
    void setRenderTexture(std::shared_ptr<RenderTexture> texture) {
        renderTexture_ = std::move(texture);
        if (renderTexture_) texture_.reset();
    }
    bool hasTexture() const { return texture_ || renderTexture_; }
    const Rect& uvRect() const { return uvRect_; }
    void setUvRect(const Rect& r) { uvRect_ = r; }
    std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }

private:
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<RenderTexture> renderTexture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
