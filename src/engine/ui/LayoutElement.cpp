/*
 * Sends a changed element's rect to LayoutRebuilder, which finds the layout root; without a
 * RectTransform nothing is marked.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::SetDirty() {
    if (auto* rt = KindCast<RectTransform>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace engine::ui
