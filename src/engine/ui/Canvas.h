#pragma once

#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGraphics.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The area that graphics are laid out and hit-tested in. A root canvas (no enabled canvas above it) in a
// screen-space mode covers the screen: its rect is the screen size over the scale factor, and it sits either
// at the screen (overlay: one canvas unit per pixel) or `planeDistance` in front of its camera, sized to fill
// the camera's view. A nested canvas takes the render mode and camera of its root; it only groups graphics
// (each graphic belongs to its nearest canvas) and, with overrideSorting, sorts them on its own order.
class Canvas : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;

    Canvas() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

    // The root's mode and camera for a nested canvas; the own values once it is a root.
    RenderMode renderMode() const;
    void setRenderMode(RenderMode mode) { Set(renderMode_, mode); }
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera) {
        worldCamera_ = Ref<Camera>(camera);
        Changes::Changed();
    }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d) { Set(planeDistance_, d); }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f) { Set(scaleFactor_, f > 0.0f ? f : 1.0f); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { Set(sortingOrder_, order); }
    bool overrideSorting() const { return overrideSorting_; }
    // Sorting on its own also leaves the masks above behind: the canvases above list their graphics again.
    void setOverrideSorting(bool value) {
        if (value == overrideSorting_) return;
        Set(overrideSorting_, value);
        MarkCanvasesAbove();
    }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas whose sorting order this one's graphics use: the nearest overriding one, or the root.
    Canvas* sortingCanvas();
    // The camera through which pointer positions are seen: none for overlay (and camera mode without one).
    Camera* eventCamera() const;

    // Lays out the root canvas over the screen (or in front of its camera) now.
    void UpdateRootLayout();
    static void ForceUpdateCanvases();
    static const std::vector<Canvas*>& allCanvases();

    // The graphics of the tree under this canvas, brought up to date (read it on a root canvas).
    const CanvasGraphics& treeGraphics() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTreeChanged() override { graphics_->MarkStale(); }

private:
    const Canvas* RootOf() const;
    template <class T>
    static void Set(T& field, T value) {
        field = value;
        Changes::Changed();
    }

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    mutable NotCopied<CanvasGraphics> graphics_;
};

// The first active, enabled canvas on the object itself, or null.
const Canvas* EnabledCanvasOn(const GameObject& object);

// Fades and gates a subtree: interaction and raycast blocking combine down the hierarchy until a group that
// ignores its parents.
class CanvasGroup : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;

    CanvasGroup() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }

    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    // What raycasts may hit changes with these two.
    void setBlocksRaycasts(bool v) {
        blocksRaycasts_ = v;
        Changes::Changed();
        MarkCanvasesAbove();
    }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool v) {
        ignoreParentGroups_ = v;
        Changes::Changed();
        MarkCanvasesAbove();
    }

    // What the enabled groups at and above `t` allow.
    static bool AllowsInteraction(const Transform& t);
    static bool AllowsRaycasts(const Transform& t);
    static float CombinedAlpha(const Transform& t);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
