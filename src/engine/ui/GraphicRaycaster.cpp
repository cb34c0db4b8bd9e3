/*
 * Keeps the list of enabled raycasters and finds which graphics of a canvas a pointer hits. A
 * raycast turns the pointer's position into one ray through the canvas's event camera, then walks
 * the targets the root canvas keeps for this canvas. Targets missed by the rect, cut off by a mask
 * or facing away are dropped; the rest are appended as results. The list holds raw pointers, so
 * OnEnable and OnDisable must stay paired.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Lasting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
std::vector<GraphicRaycaster*>& Enabled() {
    static Lasting<std::vector<GraphicRaycaster*>> raycasters;
    return *raycasters;
}
}  // namespace

Camera* RaycastResult::eventCamera() const {
    GraphicRaycaster* m = module.get();
    return m ? m->eventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() {
    Enabled().push_back(this);
}
void GraphicRaycaster::OnDisable() {
    std::erase(Enabled(), this);
}
const std::vector<GraphicRaycaster*>& GraphicRaycaster::allRaycasters() {
    return Enabled();
}

Canvas* GraphicRaycaster::canvas() const {
    for (const auto& c : gameObject().components()) {
        auto* canvas = KindCast<Canvas>(c.get());
        // A disabled or dying canvas is passed over, so this can be null while the component is
        // still there.
        if (canvas && !canvas->destroyPending() && canvas->isActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !isActiveAndEnabled()) return;
    const Camera* cam = own->eventCamera();
    if (cam && !cam->pixelRect().Contains(data.position)) return;
    const int sortingOrder = own->sortingCanvas()->sortingOrder();
    const Ray ray = RectTransformUtility::ScreenPointToRay(cam, data.position);
    const CanvasGraphics& graphics = own->rootCanvas()->treeGraphics();

    for (const CanvasGraphics::Target& target : graphics.TargetsOf(own)) {
        const RectTransform& rt = *target.rect;
        const auto world = RectTransformUtility::RayToWorldPointInRectangle(rt, ray, cam != nullptr);
        // The test is done in the rect's own space, so its rotation needs no handling here.
        if (!world || !rt.rect().Contains(glm::vec2(rt.InverseTransformPoint(*world)))) continue;
        // Outside a mask above it, a graphic is not there for the pointer.
        if (target.clip >= 0 && !graphics.PassesClips(target.clip, ray, cam != nullptr)) continue;
        // An unrotated rect has normal (0, 0, 1): a ray along +z gives a dot of 1 and hits, while
        // a half turn about y gives -1.
        const glm::vec3 normal = rt.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // A graphic turned away from the viewer is not hit.
        if (ignoreReversedGraphics_ && glm::dot(ray.direction, normal) < 0.0f) continue;
        RaycastResult hit;
        hit.gameObject = Ref<GameObject>(&target.graphic->gameObject());
        hit.module = Ref<GraphicRaycaster>(this);
        hit.worldPosition = *world;
        // Without a camera all hits are at distance 0, leaving sorting order and depth to tell
        // them apart.
        hit.distance = cam ? glm::length(*world - ray.origin) : 0.0f;
        hit.sortingOrder = sortingOrder;
        hit.depth = target.depth;
        hit.screenPosition = data.position;
        results.push_back(hit);
    }
}

}  // namespace engine::ui
