/*
 * Finds which canvas governs a piece of the hierarchy, fits root canvases to the screen or their
 * camera, and combines canvas groups up the tree. Enabled canvases register in one shared list,
 * which ForceUpdateCanvases lays out on demand, while LateUpdate lays out each canvas by itself.
 * Mode and camera are resolved by climbing to the root on each query, so reparenting or disabling
 * a canvas needs no cached value refreshed. Graphics are listed lazily, when treeGraphics is read.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Lasting.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Enabled() {
    static Lasting<std::vector<Canvas*>> canvases;
    return *canvases;
}

// Starts at the parent, so a canvas never finds itself.
const Canvas* EnabledCanvasAbove(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (const Canvas* c = EnabledCanvasOn(p->gameObject())) return c;
    return nullptr;
}

// Walks components in place: this runs for every graphic under the pointer, every frame.
template <class F>
void ForEachGroupUp(const Transform& t, F&& visit) {
    for (const Transform* p = &t; p; p = p->parent()) {
        bool stop = false;
        for (const auto& c : p->gameObject().components()) {
            const auto* g = KindCast<CanvasGroup>(c.get());
            if (!g || !g->enabled() || g->destroyPending()) continue;
            visit(*g);
            // Stops only after the whole object is visited, so other groups on the same object
            // still count.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

const Canvas* EnabledCanvasOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (const auto* canvas = KindCast<Canvas>(c.get());
            canvas && !canvas->destroyPending() && canvas->isActiveAndEnabled())
            return canvas;
    return nullptr;
}

// Enabling or disabling a canvas changes which canvas the graphics below belong to, so the
// canvases above have to list them again.
void Canvas::OnEnable() {
    Enabled().push_back(this);
    MarkCanvasesAbove();
}
void Canvas::OnDisable() {
    std::erase(Enabled(), this);
    MarkCanvasesAbove();
}
void Canvas::LateUpdate() {
    UpdateRootLayout();
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Enabled();
}

// Rebuilds only when something changed. Spans and entries read from the result hold until the next
// rebuild.
const CanvasGraphics& Canvas::treeGraphics() const {
    graphics_->Refresh(transform());
    return *graphics_;
}

bool Canvas::isRootCanvas() const {
    return EnabledCanvasAbove(transform()) == nullptr;
}

const Canvas* Canvas::RootOf() const {
    const Canvas* root = this;
    while (const Canvas* above = EnabledCanvasAbove(root->transform())) root = above;
    return root;
}

Canvas* Canvas::rootCanvas() {
    return const_cast<Canvas*>(RootOf());
}

Canvas* Canvas::sortingCanvas() {
    // The climb ends at the root at the latest, which counts whether or not it overrides sorting.
    for (Canvas* c = this; c; c = const_cast<Canvas*>(EnabledCanvasAbove(c->transform())))
        if (c->overrideSorting_ || c->isRootCanvas()) return c;
    return this;
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = RootOf();
    // The root resolves to itself, so this recursion is one call deep.
    return root == this ? renderMode_ : root->renderMode();
}

Camera* Canvas::worldCamera() const {
    const Canvas* root = RootOf();
    return root == this ? worldCamera_.get() : root->worldCamera();
}

Camera* Canvas::eventCamera() const {
    switch (renderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return worldCamera();
        case RenderMode::WorldSpace: {
            Camera* cam = worldCamera();
            // A world-space canvas without its own camera is seen through the main one; a
            // camera-mode canvas without one gets null, as an overlay does.
            return cam ? cam : Camera::main();
        }
    }
    return nullptr;
}

void Canvas::UpdateRootLayout() {
    // Passing this check means the canvas is its own root, so the fields are read directly below.
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    auto* rt = KindCast<RectTransform>(&transform());
    if (!rt) return;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt->setAnchorMin(glm::vec2(0.0f));
    rt->setAnchorMax(glm::vec2(0.0f));
    rt->setPivot(glm::vec2(0.5f));
    // With both anchors on one point the size delta is the whole size. A 1920x1080 screen at scale
    // factor 2 gives a 960x540 rect, which the local scale of 2 brings back to full screen.
    rt->setSizeDelta(screen / scaleFactor_);
    // Camera mode without a camera falls through to the overlay layout.
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (!cam) {
        rt->setPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        rt->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        rt->setLocalScale(glm::vec3(scaleFactor_));
        return;
    }
    const Transform& ct = cam->transform();
    // An empty camera rect falls back to the screen height, which keeps a zero out of the division
    // below.
    const float pixelHeight = cam->pixelRect().height > 0.0f ? cam->pixelRect().height : screen.y;
    // Height of the camera's view at the canvas plane. An orthographic size of 5 gives 10 units,
    // or 0.01 per pixel at 1000 pixels; a 60 degree perspective view at distance 100 gives about
    // 115.5.
    const float worldHeight = cam->orthographic()
                                  ? cam->orthographicSize() * 2.0f
                                  : 2.0f * planeDistance_ * std::tan(glm::radians(cam->fieldOfView()) * 0.5f);
    const float unitsPerPixel = worldHeight / pixelHeight;
    rt->setSizeDelta(glm::vec2(cam->pixelRect().width, pixelHeight) / scaleFactor_);
    rt->setPosition(ct.position() + ct.forward() * planeDistance_);
    rt->setRotation(ct.rotation());
    // The size was divided by the scale factor, so multiplying here makes the rect fill the view
    // exactly.
    rt->setLocalScale(glm::vec3(unitsPerPixel * scaleFactor_));
}

void Canvas::ForceUpdateCanvases() {
    // Laying out enables and disables no canvas: the list holds still.
    const auto& canvases = Enabled();
    for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->UpdateRootLayout();
}

// True when no group is found. This is read live on each call, unlike raycast blocking, which
// CanvasGraphics also stores in its entries.
bool CanvasGroup::AllowsInteraction(const Transform& t) {
    bool allowed = true;
    ForEachGroupUp(t, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Transform& t) {
    bool allowed = true;
    ForEachGroupUp(t, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
    return allowed;
}

// Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25.
float CanvasGroup::CombinedAlpha(const Transform& t) {
    float alpha = 1.0f;
    ForEachGroupUp(t, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

}  // namespace engine::ui
