#pragma once

#include <vector>

#include "engine/Ref.h"

namespace engine::ui {

class LayoutGroup;
class RectTransform;

// Runs the layout of what was marked, once per frame before LateUpdate (the canvas update's call): for each
// marked layout root, shallowest first, the horizontal sizes of its tree bottom-up, then the horizontal
// placement top-down (content size fitters before layout groups on one object), then the same vertically.
// A root is the topmost of an unbroken chain of enabled layout groups above the marked rect, or the rect
// itself when it is a layout controller. Marks made while a layout runs are dropped: the layout already
// places what it changes.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out the tree at `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Lays out every marked root (and every enabled group whose own rect changed size since its layout).
    static void RebuildPending();
    static bool isRebuilding();
    static bool hasPending();
    // Whether a layout group is enabled or a rebuild is marked.
    static bool hasWork();

    // The enabled layout groups, whose own size is watched (LayoutGroup's calls).
    static void Track(LayoutGroup& group);
    static void Untrack(LayoutGroup& group);
    static void Reset();

private:
    static void Rebuild(RectTransform& root);
};

}  // namespace engine::ui
