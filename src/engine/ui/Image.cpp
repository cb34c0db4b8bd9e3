#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(sprite_->rect().size());
}

}  // namespace engine::ui
