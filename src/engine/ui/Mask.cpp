/*
 * Reports a changed flag and marks the canvases above for it, and counts masking as on only while
 * enabled with a graphic present.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Mask::setShowMaskGraphic(bool v) {
    if (showMaskGraphic_ == v) return;
    showMaskGraphic_ = v;
    Changes::Changed();
    MarkCanvasesAbove();
}

Graphic* Mask::graphic() const {
    return gameObject().GetComponentOfKind<Graphic>();
}

bool Mask::MaskEnabled() const {
    return isActiveAndEnabled() && graphic() != nullptr;
}

}  // namespace engine::ui
