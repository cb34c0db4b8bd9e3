/*
 * Swaps an image's sprite and fits its rect to it.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // With the anchors together, the size delta is the whole size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(sprite_->rect().size());
}

}  // namespace engine::ui
