#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <unordered_map>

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

// Draw order: a depth-first walk of the root canvas, children after their parent and in sibling order.
void NumberGraphics(const Transform& t, int& next, std::unordered_map<const Graphic*, int>& order) {
    if (!t.gameObject().activeSelf()) return;
    for (Graphic* g : t.gameObject().GetComponents<Graphic>()) order[g] = next++;
    for (const Transform* child : t.children()) NumberGraphics(*child, next, order);
}
}  // namespace

Camera* RaycastResult::eventCamera() const {
    GraphicRaycaster* m = module.get();
    return m ? m->eventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() { Enabled().push_back(this); }
void GraphicRaycaster::OnDisable() { std::erase(Enabled(), this); }
const std::vector<GraphicRaycaster*>& GraphicRaycaster::allRaycasters() { return Enabled(); }

Canvas* GraphicRaycaster::canvas() const {
    for (Canvas* c : gameObject().GetComponents<Canvas>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !isActiveAndEnabled()) return;
    const Camera* cam = eventCamera();
    if (cam && !cam->pixelRect().Contains(data.position)) return;

    std::unordered_map<const Graphic*, int> order;
    int next = 0;
    NumberGraphics(own->rootCanvas()->transform(), next, order);
    const int sortingOrder = own->sortingCanvas()->sortingOrder();
    const Ray ray = RectTransformUtility::ScreenPointToRay(cam, data.position);

    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>()) {
        if (!g->raycastTarget() || !g->isActiveAndEnabled() || g->canvas() != own) continue;
        if (!g->Raycast(data.position, cam)) continue;
        const RectTransform* rt = g->rectTransform();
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
        hit.depth = order.count(g) ? order[g] : 0;
        hit.screenPosition = data.position;
        results.push_back(hit);
    }
}

}  // namespace engine::ui
