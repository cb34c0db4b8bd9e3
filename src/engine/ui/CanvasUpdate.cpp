/*
 * Runs layout work only when some is pending, but steps the fades on every call; Reset resets both
 * the rebuilder and the fades.
 */
#include "engine/ui/CanvasUpdate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

void CanvasUpdate::Run() {
    if (LayoutRebuilder::hasWork()) {
        Canvas::ForceUpdateCanvases();
        LayoutRebuilder::RebuildPending();
    }
    Graphic::StepFades();
}

void CanvasUpdate::Reset() {
    LayoutRebuilder::Reset();
    Graphic::ResetFades();
}

}  // namespace engine::ui
