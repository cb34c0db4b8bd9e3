/*
 * Flattens the tree under a canvas into a list of graphics in draw order, so that drawing and
 * hit-testing need not walk the hierarchy. Refresh rebuilds it when stale: Walk records each
 * graphic with its canvas, sorting canvas, group permission and innermost clip, then GroupTargets
 * gathers the raycast targets by canvas. Clips form chains of indices through their parents,
 * ending at -1, and the clip queries climb them. The stored pointers and spans are meant to be
 * read after a Refresh and before the tree changes again.
 */
#include "engine/ui/CanvasGraphics.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void CanvasGraphics::Refresh(const Transform& root) {
    // Groups above the root still count; they are few steps away and not part of the tree.
    const Transform* parent = root.parent();
    const bool allow = !parent || CanvasGroup::AllowsRaycasts(*parent);
    // The permission from above is compared too, so a change in a group over the root forces a
    // rebuild even when nothing marked this list stale.
    if (!stale_ && allow == allowAbove_ && root_ == &root) return;
    stale_ = false;
    allowAbove_ = allow;
    root_ = &root;
    entries_.clear();
    clips_.clear();
    Walk(root, nullptr, nullptr, allow, -1);
    GroupTargets();
}

void CanvasGraphics::Walk(const Transform& t, const Canvas* canvas, const Canvas* sorting, bool allow,
                          int clip) {
    const GameObject& go = t.gameObject();
    // Cuts off the whole subtree, so activeSelf is enough: the walk only gets here through active
    // parents.
    if (!go.activeSelf() || go.destroyPending()) return;
    bool own = true;
    bool ignoreParents = false;
    const Canvas* nearest = nullptr;
    const Mask* mask = nullptr;
    bool rectMask = false;
    // A first pass settles canvas, groups and masks, because a graphic may come before them in the
    // component list.
    for (const auto& c : go.components()) {
        if (c->destroyPending()) continue;
        if (const auto* cv = KindCast<Canvas>(c.get())) {
            if (!nearest && cv->enabled()) nearest = cv;
        } else if (const auto* g = KindCast<CanvasGroup>(c.get())) {
            if (!g->enabled()) continue;
            own = own && g->blocksRaycasts();
            ignoreParents = ignoreParents || g->ignoreParentGroups();
        } else if (const auto* m = KindCast<Mask>(c.get())) {
            if (m->enabled() && !mask) mask = m;
        } else if (c->IsKind(ComponentKind::RectMask2D)) {
            rectMask = rectMask || c->enabled();
        }
    }
    // Done before the graphics are recorded, so those on the canvas's own object belong to it.
    if (nearest) {
        canvas = nearest;
        // A canvas that sorts on its own (or the root) leaves the masks above it behind.
        if (!sorting || nearest->overrideSorting()) {
            sorting = nearest;
            clip = -1;
        }
    }
    // A blocking group on this object wins even if it ignores its parents; ignoring them only
    // drops what came from above.
    allow = own && (ignoreParents || allow);
    for (const auto& c : go.components()) {
        auto* g = KindCast<Graphic>(c.get());
        if (!g || g->destroyPending()) continue;
        // A hidden mask graphic stays in the list and can still be a raycast target; only its last
        // flag differs.
        const bool hidden = mask && !mask->showMaskGraphic() && mask->graphic() == g;
        entries_.push_back({g, canvas, sorting, static_cast<int>(entries_.size()), allow, clip, !hidden});
    }
    const auto* rt = KindCast<RectTransform>(&t);
    // Clips are added after this object's graphics were recorded, so a mask never clips its own
    // graphic. With a mask as clip 0 and a rect mask below it as clip 1, a graphic under both
    // stores 1 and reaches 0 through the parent.
    if (rt && mask) {
        clips_.push_back({rt, clip, false, mask->graphic() != nullptr});
        clip = static_cast<int>(clips_.size()) - 1;
    }
    if (rt && rectMask) {
        clips_.push_back({rt, clip, true, false});
        clip = static_cast<int>(clips_.size()) - 1;
    }
    // Arguments go by value, so a clip or canvas set here reaches the children but not the
    // siblings.
    for (const Transform* child : t.children()) Walk(*child, canvas, sorting, allow, clip);
}

void CanvasGraphics::GroupTargets() {
    // A counting sort by canvas: each canvas's targets stay in draw order.
    canvases_.clear();
    canvasOfTarget_.clear();
    for (const Entry& e : entries_) {
        const Graphic& g = *e.graphic;
        // These are read once per rebuild, so later changes to them show only after the next one.
        // A graphic that fails still keeps its entry for drawing.
        if (!e.groupsAllow || !g.raycastTarget() || !g.enabled() || !g.rectTransform()) {
            // A placeholder keeps this list in step with entries_, which the second loop indexes
            // alike.
            canvasOfTarget_.push_back(SIZE_MAX);
            continue;
        }
        size_t index = 0;
        while (index < canvases_.size() && canvases_[index].canvas != e.canvas) ++index;
        if (index == canvases_.size()) canvases_.push_back({e.canvas, 0, 0});
        ++canvases_[index].count;
        canvasOfTarget_.push_back(index);
    }
    // Counts turn into start offsets. Entries on canvases A, B, A give counts 2 and 1 and starts 0
    // and 2, so the targets end up as A, A, B. The count is then zeroed and serves as the write
    // position until it is full again.
    size_t begin = 0;
    for (CanvasRange& range : canvases_) {
        range.begin = begin;
        begin += range.count;
        range.count = 0;
    }
    targets_.resize(begin);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const size_t index = canvasOfTarget_[i];
        if (index == SIZE_MAX) continue;
        CanvasRange& range = canvases_[index];
        const Entry& e = entries_[i];
        targets_[range.begin + range.count++] = {e.graphic, e.graphic->rectTransform(), e.depth, e.clip};
    }
}

// The span points into targets_, so a rebuild invalidates it. A canvas without targets gives an
// empty span.
std::span<const CanvasGraphics::Target> CanvasGraphics::TargetsOf(const Canvas* canvas) const {
    for (const CanvasRange& range : canvases_)
        if (range.canvas == canvas) return {targets_.data() + range.begin, range.count};
    return {};
}

bool CanvasGraphics::PassesClips(int clip, const Ray& ray, bool throughCamera) const {
    // The point has to lie in every rect up the chain, for both kinds of mask. A ray that misses a
    // rect's plane fails, and a clip of -1 passes at once.
    for (int i = clip; i >= 0; i = clips_[static_cast<size_t>(i)].parent) {
        const RectTransform& rt = *clips_[static_cast<size_t>(i)].rect;
        const auto world = RectTransformUtility::RayToWorldPointInRectangle(rt, ray, throughCamera);
        if (!world || !rt.rect().Contains(glm::vec2(rt.InverseTransformPoint(*world)))) return false;
    }
    return true;
}

int CanvasGraphics::StencilDepth(const Entry& entry) const {
    int depth = 0;
    // Only masks with a graphic count; rect masks and masks without one add no depth.
    for (int i = entry.clip; i >= 0; i = clips_[static_cast<size_t>(i)].parent)
        if (clips_[static_cast<size_t>(i)].shaped) ++depth;
    return depth;
}

// The upright box around the corners in root space: a unit square turned by 45 degrees gives one
// about 1.41 wide.
Rect CanvasGraphics::RootSpaceBounds(const RectTransform& rect) const {
    glm::vec2 lo(0.0f), hi(0.0f);
    bool first = true;
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        const glm::vec2 p = root_ ? glm::vec2(root_->InverseTransformPoint(corner)) : glm::vec2(corner);
        // The first corner replaces the zeros, which would otherwise stretch the box to the
        // origin.
        lo = first ? p : glm::min(lo, p);
        hi = first ? p : glm::max(hi, p);
        first = false;
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Intersects the rect masks up the chain and is empty when there are none, which means unclipped
// rather than fully hidden.
std::optional<Rect> CanvasGraphics::ClipRect(const Entry& entry) const {
    std::optional<Rect> clipped;
    for (int i = entry.clip; i >= 0; i = clips_[static_cast<size_t>(i)].parent) {
        const Clip& c = clips_[static_cast<size_t>(i)];
        if (!c.rectClip) continue;
        const Rect r = RootSpaceBounds(*c.rect);
        if (!clipped) {
            clipped = r;
            continue;
        }
        const float x0 = std::max(clipped->xMin(), r.xMin());
        const float y0 = std::max(clipped->yMin(), r.yMin());
        const float x1 = std::min(clipped->xMax(), r.xMax());
        const float y1 = std::min(clipped->yMax(), r.yMax());
        // From 0 to 100 and from 60 to 160 leave 60 to 100, a width of 40. Rects that don't meet
        // get size zero instead of a negative one.
        clipped = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return clipped;
}

// Only rect masks can cull; without one, or without a rect of its own, a graphic is kept. The
// comparisons are strict, so a graphic that merely touches the clip's edge is culled.
bool CanvasGraphics::Culled(const Entry& entry) const {
    const auto clip = ClipRect(entry);
    const RectTransform* rt = entry.graphic->rectTransform();
    if (!clip || !rt) return false;
    const Rect r = RootSpaceBounds(*rt);
    const bool overlaps = r.xMax() > clip->xMin() && r.xMin() < clip->xMax() && r.yMax() > clip->yMin() &&
                          r.yMin() < clip->yMax();
    return !overlaps;
}

}  // namespace engine::ui
