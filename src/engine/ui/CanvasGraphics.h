#pragma once

#include <span>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// What a root canvas knows of the graphics in its tree: every graphic in draw order (a depth-first walk,
// children after their parent and in sibling order), each with its nearest enabled canvas and whether the
// canvas groups at and above it let raycasts through; and, per canvas of the tree, the graphics a pointer can
// hit (raycast targets, enabled, on a rect, not blocked by a group), in the same order.
//
// The walk tells components apart by their kind tags and runs again only after the canvas was told that its
// tree changed (GameObject::MarkCanvasesAbove, called by every change of activity, parents, sibling order,
// and of the graphics, canvases and groups in it) or the groups above it changed their say: an idle frame
// reads the lists as they are. New kinds that take part in raycasts (masks, say) add a tag, mark the
// canvases above when they change, and add a case to the walk.
class CanvasGraphics {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;  // its nearest enabled canvas
        int depth = 0;                   // draw order in the root canvas: later is on top
        bool groupsAllow = true;         // no canvas group at or above it blocks raycasts
    };
    struct Target {
        Graphic* graphic = nullptr;
        const RectTransform* rect = nullptr;
        int depth = 0;
    };

    // Brings the lists up to date for the tree under `root` (the root canvas's transform).
    void Refresh(const Transform& root);
    void MarkStale() { stale_ = true; }
    const std::vector<Entry>& entries() const { return entries_; }
    // The hittable graphics whose nearest canvas is `canvas`, in draw order.
    std::span<const Target> TargetsOf(const Canvas* canvas) const;

private:
    struct CanvasRange {
        const Canvas* canvas = nullptr;
        size_t begin = 0;
        size_t count = 0;
    };
    void Walk(const Transform& t, const Canvas* canvas, bool allow);
    void GroupTargets();

    std::vector<Entry> entries_;
    std::vector<CanvasRange> canvases_;
    std::vector<Target> targets_;  // grouped by canvas, in the order of canvases_
    std::vector<size_t> canvasOfTarget_;
    bool stale_ = true;
    bool allowAbove_ = true;  // what the groups above the root said at the last walk
};

}  // namespace engine::ui
