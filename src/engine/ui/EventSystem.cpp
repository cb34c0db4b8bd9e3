#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine::ui {

namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

bool ComesFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

std::vector<GameObject*> Chain(GameObject* from) {
    std::vector<GameObject*> out;
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        out.push_back(&t->gameObject());
    return out;
}
}  // namespace

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}
void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    const std::vector<GraphicRaycaster*> raycasters = GraphicRaycaster::allRaycasters();
    // Raycasters under one root canvas share one walk of its tree.
    std::vector<std::pair<const Canvas*, std::vector<GraphicRaycaster::CanvasGraphic>>> walks;
    for (GraphicRaycaster* r : raycasters) {
        Canvas* canvas = r->canvas();
        if (!canvas) continue;
        const Canvas* root = canvas->rootCanvas();
        auto it = std::find_if(walks.begin(), walks.end(), [&](const auto& w) { return w.first == root; });
        if (it == walks.end()) {
            walks.emplace_back(root, std::vector<GraphicRaycaster::CanvasGraphic>{});
            it = std::prev(walks.end());
            GraphicRaycaster::CollectGraphics(root->transform(), it->second);
        }
        r->Raycast(data, results, it->second);
    }
    std::stable_sort(results.begin(), results.end(), ComesFirst);
}

void EventSystem::Update() {
    if (current() != this) return;
    Canvas::ForceUpdateCanvases();
    const glm::vec2 position = Input::mousePosition();
    pointer_.delta = hasLastPosition_ ? position - lastPosition_ : glm::vec2(0.0f);
    pointer_.position = position;
    lastPosition_ = position;
    hasLastPosition_ = true;

    std::vector<RaycastResult> hits;
    RaycastAll(pointer_, hits);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    if (pressed) ProcessPress();
    HandleEnterExit(pointer_.pointerCurrentRaycast.gameObject.get());
    if (!released) ProcessMove();
    if (released) ProcessRelease();
}

void EventSystem::ProcessPress() {
    PointerEventData& d = pointer_;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    if (press && press == d.pointerPress.get() && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Ref<GameObject>(press);
    d.rawPointerPress = Ref<GameObject>(hit);
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
}

void EventSystem::ProcessMove() {
    PointerEventData& d = pointer_;
    GameObject* drag = d.pointerDrag.get();
    if (!Input::GetMouseButton(0) || !drag) return;
    if (!d.dragging) {
        const glm::vec2 moved = d.position - d.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold_);
        if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // Dragging something else than what was pressed releases the press: no click follows.
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.reset();
            d.rawPointerPress.reset();
        }
    }
    if (d.delta != glm::vec2(0.0f))
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease() {
    PointerEventData& d = pointer_;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    if (GameObject* press = d.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (GameObject* press = d.pointerPress.get(); press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
}

void EventSystem::HandleEnterExit(GameObject* hovered) {
    PointerEventData& d = pointer_;
    GameObject* previous = d.pointerEnter.get();
    if (previous == hovered) return;
    const std::vector<GameObject*> oldChain = Chain(previous);
    const std::vector<GameObject*> newChain = Chain(hovered);
    auto inChain = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Objects that contain both the old and the new one see neither an exit nor an enter.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* o : oldChain)
        if (!inChain(newChain, o)) exits.emplace_back(o);
    for (GameObject* o : newChain)
        if (!inChain(oldChain, o)) enters.emplace_back(o);
    for (auto& o : exits)
        ExecuteEvents::Execute<IPointerExitHandler>(o.get(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.pointerEnter = Ref<GameObject>(hovered);
    for (auto& o : enters)
        ExecuteEvents::Execute<IPointerEnterHandler>(o.get(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

}  // namespace engine::ui
