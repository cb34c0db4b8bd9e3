#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/Changes.h"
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

// Stable, and without the buffer std::stable_sort takes: a pointer is over a handful of graphics.
void SortHits(std::vector<RaycastResult>& hits) {
    if (hits.size() > 64) {
        std::stable_sort(hits.begin(), hits.end(), ComesFirst);
        return;
    }
    for (size_t i = 1; i < hits.size(); ++i) {
        size_t j = i;
        while (j > 0 && ComesFirst(hits[i], hits[j - 1])) --j;
        if (j == i) continue;
        std::rotate(hits.begin() + static_cast<std::ptrdiff_t>(j),
                    hits.begin() + static_cast<std::ptrdiff_t>(i),
                    hits.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

void Chain(GameObject* from, std::vector<GameObject*>& out) {
    out.clear();
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        out.push_back(&t->gameObject());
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
    // Raycasting enables and disables nothing: the list holds still.
    const auto& raycasters = GraphicRaycaster::allRaycasters();
    for (size_t i = 0; i < raycasters.size(); ++i) raycasters[i]->Raycast(data, results);
    SortHits(results);
}

void EventSystem::Update() {
    if (current() != this) return;
    Canvas::ForceUpdateCanvases();
    const glm::vec2 position = Input::mousePosition();
    pointer_.delta = hasLastPosition_ ? position - lastPosition_ : glm::vec2(0.0f);
    pointer_.position = position;
    lastPosition_ = position;
    hasLastPosition_ = true;

    const uint64_t version = Changes::count();
    if (version != hitsVersion_ || position != hitsPosition_) {
        RaycastAll(pointer_, hits_);
        hitsVersion_ = version;
        hitsPosition_ = position;
    }
    pointer_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();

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
    Chain(previous, oldChain_);
    Chain(hovered, newChain_);
    auto inChain = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Objects that contain both the old and the new one see neither an exit nor an enter.
    exits_.clear();
    enters_.clear();
    for (GameObject* o : oldChain_)
        if (!inChain(newChain_, o)) exits_.emplace_back(o);
    for (GameObject* o : newChain_)
        if (!inChain(oldChain_, o)) enters_.emplace_back(o);
    for (auto& o : exits_)
        ExecuteEvents::Execute<IPointerExitHandler>(o.get(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.pointerEnter = Ref<GameObject>(hovered);
    for (auto& o : enters_)
        ExecuteEvents::Execute<IPointerEnterHandler>(o.get(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    exits_.clear();
    enters_.clear();
}

}  // namespace engine::ui
