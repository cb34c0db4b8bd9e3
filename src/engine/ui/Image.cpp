#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::unique_ptr<Component> Image::Clone() const {
    auto copy = std::make_unique<Image>();
    CopyGraphicTo(*copy);
    copy->sprite_ = sprite_;
    copy->type_ = type_;
    copy->fillAmount_ = fillAmount_;
    copy->preserveAspect_ = preserveAspect_;
    return copy;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(sprite_->rect().size());
}

std::unique_ptr<Component> RawImage::Clone() const {
    auto copy = std::make_unique<RawImage>();
    CopyGraphicTo(*copy);
    copy->texture_ = texture_;
    copy->uvRect_ = uvRect_;
    return copy;
}

}  // namespace engine::ui
