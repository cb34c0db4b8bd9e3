#include "engine/ui/CanvasGraphics.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGraphics::Refresh(const Transform& root) {
    // Groups above the root still count; they are few steps away and not part of the tree.
    const Transform* parent = root.parent();
    const bool allow = !parent || CanvasGroup::AllowsRaycasts(*parent);
    if (!stale_ && allow == allowAbove_) return;
    stale_ = false;
    allowAbove_ = allow;
    entries_.clear();
    Walk(root, nullptr, allow);
    GroupTargets();
}

void CanvasGraphics::Walk(const Transform& t, const Canvas* canvas, bool allow) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.destroyPending()) return;
    bool own = true;
    bool ignoreParents = false;
    const Canvas* nearest = nullptr;
    for (const auto& c : go.components()) {
        if (c->destroyPending()) continue;
        if (const auto* cv = KindCast<Canvas>(c.get())) {
            if (!nearest && cv->enabled()) nearest = cv;
        } else if (const auto* g = KindCast<CanvasGroup>(c.get())) {
            if (!g->enabled()) continue;
            own = own && g->blocksRaycasts();
            ignoreParents = ignoreParents || g->ignoreParentGroups();
        }
    }
    if (nearest) canvas = nearest;
    allow = own && (ignoreParents || allow);
    for (const auto& c : go.components()) {
        if (auto* g = KindCast<Graphic>(c.get()); g && !g->destroyPending())
            entries_.push_back({g, canvas, static_cast<int>(entries_.size()), allow});
    }
    for (const Transform* child : t.children()) Walk(*child, canvas, allow);
}

void CanvasGraphics::GroupTargets() {
    // A counting sort by canvas: each canvas's targets stay in draw order.
    canvases_.clear();
    canvasOfTarget_.clear();
    for (const Entry& e : entries_) {
        const Graphic& g = *e.graphic;
        if (!e.groupsAllow || !g.raycastTarget() || !g.enabled() || !g.rectTransform()) {
            canvasOfTarget_.push_back(SIZE_MAX);
            continue;
        }
        size_t index = 0;
        while (index < canvases_.size() && canvases_[index].canvas != e.canvas) ++index;
        if (index == canvases_.size()) canvases_.push_back({e.canvas, 0, 0});
        ++canvases_[index].count;
        canvasOfTarget_.push_back(index);
    }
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
        targets_[range.begin + range.count++] = {e.graphic, e.graphic->rectTransform(), e.depth};
    }
}

std::span<const CanvasGraphics::Target> CanvasGraphics::TargetsOf(const Canvas* canvas) const {
    for (const CanvasRange& range : canvases_)
        if (range.canvas == canvas) return {targets_.data() + range.begin, range.count};
    return {};
}

}  // namespace engine::ui
