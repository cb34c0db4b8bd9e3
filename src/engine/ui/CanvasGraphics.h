#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/Camera.h"
#include "engine/Rect.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// What a root canvas knows of the graphics in its tree: every graphic in draw order (a depth-first walk,
// children after their parent and in sibling order), each with its nearest enabled canvas, the canvas whose
// sorting order it draws with, whether the canvas groups at and above it let raycasts through, and the masks
// above it; and, per canvas of the tree, the graphics a pointer can hit (raycast targets, enabled, on a
// rect, not blocked by a group), in the same order. A mask (Mask or RectMask2D) works on what lies below its
// object, up to the nearest canvas that sorts on its own.
//
// The walk tells components apart by their kind tags and runs again only after the canvas was told that its
// tree changed (GameObject::MarkCanvasesAbove, called by every change of activity, parents, sibling order,
// and of the graphics, canvases, groups and masks in it) or the groups above it changed their say: an idle
// frame reads the lists as they are. Where things are is read when asked (a scrolled list moves its cells
// without changing the lists).
class CanvasGraphics {
public:
    // A mask above some graphics; masks nest through `parent` (-1: the outermost).
    struct Clip {
        const RectTransform* rect = nullptr;
        int parent = -1;
        bool rectClip = false;  // a RectMask2D: drawing is clipped to its rect
        bool shaped = false;    // a Mask with its graphic: drawing is masked by its shape
    };
    struct Entry {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;         // its nearest enabled canvas
        const Canvas* sortingCanvas = nullptr;  // the nearest canvas that sorts on its own, or the root
        int depth = 0;                          // draw order in the root canvas: later is on top
        bool groupsAllow = true;                // no canvas group at or above it blocks raycasts
        int clip = -1;                          // the innermost mask above its object
        bool shown = true;                      // false for the hidden graphic of a mask
    };
    struct Target {
        Graphic* graphic = nullptr;
        const RectTransform* rect = nullptr;
        int depth = 0;
        int clip = -1;
    };

    // Brings the lists up to date for the tree under `root` (the root canvas's transform).
    void Refresh(const Transform& root);
    void MarkStale() { stale_ = true; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Clip>& clips() const { return clips_; }
    // The hittable graphics whose nearest canvas is `canvas`, in draw order.
    std::span<const Target> TargetsOf(const Canvas* canvas) const;

    // Whether a pointer's ray passes inside every mask from `clip` outwards.
    bool PassesClips(int clip, const Ray& ray, bool throughCamera) const;
    // Drawing: the shaped masks a graphic is drawn inside.
    int StencilDepth(const Entry& entry) const;
    // Drawing: the rect a graphic is clipped to, in the root canvas's space; none without a RectMask2D.
    std::optional<Rect> ClipRect(const Entry& entry) const;
    // Drawing: clipped away entirely.
    bool Culled(const Entry& entry) const;
    // A rect's bounds in the root canvas's space.
    Rect RootSpaceBounds(const RectTransform& rect) const;

private:
    struct CanvasRange {
        const Canvas* canvas = nullptr;
        size_t begin = 0;
        size_t count = 0;
    };
    void Walk(const Transform& t, const Canvas* canvas, const Canvas* sorting, bool allow, int clip);
    void GroupTargets();

    const Transform* root_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<Clip> clips_;
    std::vector<CanvasRange> canvases_;
    std::vector<Target> targets_;  // grouped by canvas, in the order of canvases_
    std::vector<size_t> canvasOfTarget_;
    bool stale_ = true;
    bool allowAbove_ = true;  // what the groups above the root said at the last walk
};

}  // namespace engine::ui
