#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
std::vector<GraphicRaycaster*>& Enabled() {
    static std::vector<GraphicRaycaster*> raycasters;
    return raycasters;
}

// Draw order: a depth-first walk of the root canvas, children after their parent and in sibling order. The
// nearest canvas and the canvas groups are carried down, so each component is looked at once.
void Collect(const Transform& t, const Canvas* canvas, bool allow, int& next,
             std::vector<GraphicRaycaster::CanvasGraphic>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.destroyPending()) return;
    bool own = true;
    bool ignoreParents = false;
    const Canvas* nearest = nullptr;
    for (const auto& c : go.components()) {
        if (c->destroyPending()) continue;
        if (const auto* cv = dynamic_cast<const Canvas*>(c.get())) {
            if (!nearest && cv->enabled()) nearest = cv;
        } else if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
            if (!g->enabled()) continue;
            own = own && g->blocksRaycasts();
            ignoreParents = ignoreParents || g->ignoreParentGroups();
        }
    }
    if (nearest) canvas = nearest;
    allow = own && (ignoreParents || allow);
    for (const auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->destroyPending())
            out.push_back({g, canvas, next++, allow});
    for (const Transform* child : t.children()) Collect(*child, canvas, allow, next, out);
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
    for (Canvas* c : gameObject().GetComponents<Canvas>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::CollectGraphics(const Transform& root, std::vector<CanvasGraphic>& out) {
    out.clear();
    int next = 0;
    bool allow = true;
    // Groups above the root still count.
    if (const Transform* parent = root.parent()) allow = CanvasGroup::AllowsRaycasts(*parent);
    Collect(root, nullptr, allow, next, out);
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !isActiveAndEnabled()) return;
    std::vector<CanvasGraphic> graphics;
    CollectGraphics(own->rootCanvas()->transform(), graphics);
    Raycast(data, results, graphics);
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results,
                               const std::vector<CanvasGraphic>& graphics) {
    Canvas* own = canvas();
    if (!own || !isActiveAndEnabled()) return;
    const Camera* cam = eventCamera();
    if (cam && !cam->pixelRect().Contains(data.position)) return;
    const int sortingOrder = own->sortingCanvas()->sortingOrder();
    const Ray ray = RectTransformUtility::ScreenPointToRay(cam, data.position);

    for (const CanvasGraphic& entry : graphics) {
        Graphic* g = entry.graphic;
        if (entry.canvas != own || !entry.groupsAllow || !g->raycastTarget() || !g->enabled()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, data.position, cam)) continue;
        const glm::vec3 normal = rt->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // A graphic turned away from the viewer is not hit.
        if (ignoreReversedGraphics_ && glm::dot(ray.direction, normal) < 0.0f) continue;
        const auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, data.position, cam);
        RaycastResult hit;
        hit.gameObject = Ref<GameObject>(&g->gameObject());
        hit.module = Ref<GraphicRaycaster>(this);
        hit.worldPosition = world.value_or(glm::vec3(0.0f));
        hit.distance = cam && world ? glm::length(*world - ray.origin) : 0.0f;
        hit.sortingOrder = sortingOrder;
        hit.depth = entry.depth;
        hit.screenPosition = data.position;
        results.push_back(hit);
    }
}

}  // namespace engine::ui
