/*
 * Turns polled mouse and touch input into handler calls on scene objects, and keeps track of which
 * object is selected. Update brings the canvases up to date, serves the selected object, then
 * takes each pointer through the same steps: Track refreshes its position and top hit, after which
 * press, enter and exit, drag and release work from that hit. ProcessPress stores the targets in
 * the pointer's state, and ProcessDrag and ProcessRelease act on those stored targets in later
 * frames. Targets kept between frames are held as Ref and read again before use, since handlers
 * run in between.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/Changes.h"
#include "engine/Input.h"
#include "engine/Lasting.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine::ui {

namespace {
// Presses of the same object closer than this count as one more click.
constexpr float kClickInterval = 0.3f;

// Works as a stack: the last entry is the current system. OnDisable removes a system from wherever
// it stands, so disabling the current one hands control back to the one enabled before it.
std::vector<EventSystem*>& Enabled() {
    static Lasting<std::vector<EventSystem*>> systems;
    return *systems;
}

// A higher sorting order wins outright, then greater depth, then the shorter distance: order 1 at
// depth 0 comes before order 0 at depth 9. Two hits equal in all three compare false both ways and
// keep the order in which the raycasters reported them.
bool ComesFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

// Stable, and without the buffer std::stable_sort takes: a pointer is over a handful of graphics.
void SortHits(std::vector<RaycastResult>& hits) {
    // The insertion sort below takes quadratic time, so long lists go to the library. Both are
    // stable, so the result does not depend on which one ran.
    if (hits.size() > 64) {
        std::stable_sort(hits.begin(), hits.end(), ComesFirst);
        return;
    }
    // Everything before i is already sorted. j walks left past the hits that hits[i] precedes, and
    // the rotate moves it there, shifting the rest right by one. With sorting orders 5, 3, 4, step
    // i = 2 stops at j = 1 and gives 5, 4, 3.
    for (size_t i = 1; i < hits.size(); ++i) {
        size_t j = i;
        while (j > 0 && ComesFirst(hits[i], hits[j - 1])) --j;
        if (j == i) continue;
        std::rotate(hits.begin() + static_cast<std::ptrdiff_t>(j),
                    hits.begin() + static_cast<std::ptrdiff_t>(i),
                    hits.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

// Lists the object first and its root last; a null object leaves the list empty. HandleEnterExit
// relies on this child-to-parent order.
void Chain(GameObject* from, std::vector<GameObject*>& out) {
    out.clear();
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        out.push_back(&t->gameObject());
}

GameObject* Hovered(const PointerEventData& d) {
    return d.pointerCurrentRaycast.gameObject.get();
}
}  // namespace

EventSystem::EventSystem() {
    constexpr int ids[] = {PointerEventData::kMouseLeftId, PointerEventData::kMouseRightId,
                           PointerEventData::kMouseMiddleId};
    // The index b doubles as the button number given to Input and as the InputButton value, so the
    // order of ids must match both.
    for (int b = 0; b < 3; ++b) {
        mouse_[b] = std::make_unique<PointerState>();
        mouse_[b]->data.pointerId = ids[b];
        mouse_[b]->data.button = static_cast<PointerEventData::InputButton>(b);
    }
}

EventSystem::~EventSystem() = default;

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
    // Sorting waits until every raycaster has run, because hits from different canvases have to be
    // ordered against each other.
    for (size_t i = 0; i < raycasters.size(); ++i) raycasters[i]->Raycast(data, results);
    SortHits(results);
}

void EventSystem::Raycast(PointerState& state, glm::vec2 position) {
    // Read before the raycast, so a change counted while it runs leaves the stored version behind
    // and the next call raycasts again.
    const uint64_t version = Changes::count();
    if (state.hitsValid && version == state.hitsVersion && position == state.hitsPosition) return;
    PointerEventData probe;
    probe.position = position;
    RaycastAll(probe, state.hits);
    state.hitsValid = true;
    state.hitsVersion = version;
    state.hitsPosition = position;
}

// Has to run before the press, drag and release steps, which read the position, delta and hit it
// stores. The first sample after a gap gets a zero delta, so a finger landing far from its last
// position does not appear to have moved.
void EventSystem::Track(PointerState& state, glm::vec2 position) {
    PointerEventData& d = state.data;
    d.delta = state.hasLastPosition ? position - state.lastPosition : glm::vec2(0.0f);
    d.position = position;
    state.lastPosition = position;
    state.hasLastPosition = true;
    Raycast(state, position);
    d.pointerCurrentRaycast = state.hits.empty() ? RaycastResult{} : state.hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // Any negative id uses the left button's state, as the three buttons share one position. The
    // live input position is used here, which may be newer than the one from the latest Update.
    if (pointerId < 0) {
        Raycast(*mouse_[0], Input::mousePosition());
        return !mouse_[0]->hits.empty();
    }
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId != pointerId) continue;
        // This may create the state before ProcessTouches has seen the finger. Its inUse flag
        // stays false, so the touch is still treated as a new one there.
        PointerState& state = TouchState(pointerId);
        Raycast(state, touch.position);
        return !state.hits.empty();
    }
    return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    if (pointerId < 0) {
        // Maps -1, -2 and -3 to 0, 1 and 2; an id of -4 gives 3 and so returns null.
        const int b = -pointerId - 1;
        return b < 3 ? &mouse_[b]->data : nullptr;
    }
    const PointerState* state = FindTouchState(pointerId);
    return state ? &state->data : nullptr;
}

EventSystem::PointerState* EventSystem::FindTouchState(int fingerId) const {
    for (const auto& t : touches_)
        if (t->data.pointerId == fingerId) return t.get();
    return nullptr;
}

// Each state has its own allocation, so a returned reference stays valid when another finger makes
// the vector grow.
EventSystem::PointerState& EventSystem::TouchState(int fingerId) {
    if (PointerState* found = FindTouchState(fingerId)) return *found;
    auto state = std::make_unique<PointerState>();
    state->data.pointerId = fingerId;
    touches_.push_back(std::move(state));
    return *touches_.back();
}

void EventSystem::Update() {
    // With several systems enabled, only the current one reads the input; otherwise each event
    // would be sent once per system.
    if (current() != this) return;
    Canvas::ForceUpdateCanvases();
    // When the selected object marks this event as used, submit and cancel are skipped for the
    // frame, so a key it has consumed does not act twice.
    const bool used = SendUpdateSelected();
    if (Input::touchCount() > 0)
        ProcessTouches();
    else
        ProcessMouse();
    if (!used) SendSubmitAndCancel();
}

void EventSystem::ProcessMouse() {
    PointerState& left = *mouse_[0];
    Track(left, Input::mousePosition());
    left.data.scrollDelta = Input::mouseScrollDelta();
    // Only the left button raycasts and tracks movement; the others copy its results, so one mouse
    // position costs one raycast.
    for (int b = 1; b < 3; ++b) {
        PointerEventData& d = mouse_[b]->data;
        d.position = left.data.position;
        d.delta = left.data.delta;
        d.pointerCurrentRaycast = left.data.pointerCurrentRaycast;
    }
    for (int b = 0; b < 3; ++b) {
        PointerState& state = *mouse_[b];
        // A button can go down and up within one frame. Then the press and the release both run,
        // in that order, and the drag step is left out.
        const bool released = Input::GetMouseButtonUp(b);
        if (Input::GetMouseButtonDown(b)) ProcessPress(state);
        // Hover is kept in the left button's data alone, so enter and exit are sent once per frame
        // and not once per button.
        if (b == 0) HandleEnterExit(left.data, Hovered(left.data));
        if (!released) ProcessDrag(state);
        if (released) ProcessRelease(state, true);
    }
    if (left.data.IsScrolling()) {
        PointerEventData& d = left.data;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(Hovered(d), [&](IScrollHandler& h) { h.OnScroll(d); });
    }
}

void EventSystem::ProcessTouches() {
    // Handlers may touch the input's list of touches no more than the list of states: walk by index.
    const std::vector<Touch>& touches = Input::touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch touch = touches[i];
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        PointerState& state = TouchState(touch.fingerId);
        // An end for a finger that is not on the screen (ended twice, say) has nothing to end.
        if (released && !state.inUse && !pressed) continue;
        if (!state.inUse) state.hasLastPosition = false;
        state.inUse = true;
        Track(state, touch.position);
        if (pressed) ProcessPress(state);
        HandleEnterExit(state.data, Hovered(state.data));
        if (!released) {
            ProcessDrag(state);
            continue;
        }
        // The system took a cancelled touch away: it ends without a click or a drop.
        ProcessRelease(state, touch.phase != TouchPhase::Canceled);
        // The finger leaves the screen: it hovers nothing any more.
        HandleEnterExit(state.data, nullptr);
        // The state stays in the list for the next touch with this id. Clearing both flags makes
        // that touch start afresh with a zero delta.
        state.inUse = false;
        state.hasLastPosition = false;
    }
}

void EventSystem::ProcessPress(PointerState& state) {
    PointerEventData& d = state.data;
    // A second press without a release between (a touch beginning twice) first ends the earlier one.
    if (state.down) ProcessRelease(state, false);
    GameObject* hit = Hovered(d);
    state.down = true;
    d.Reset();
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Comes before the down handlers, so an object that selects itself in OnPointerDown is not
    // deselected again by the same press.
    DeselectIfSelectionChanged(hit);
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Without a down handler, the click handler stands in as the pressed object, so it is the one
    // compared for repeated clicks and sent the pointer up.
    if (!press) press = click;
    const float now = Time::unscaledTime();
    // The interval runs from the previous press, not from the first: presses of one object at 1.0,
    // 1.2 and 1.45 seconds count 1, 2, 3, and another at 1.8 starts again at 1. The test must
    // precede the updates of clickTime and the pressed object below.
    if (press && press == d.lastPress.get() && now - d.clickTime < kClickInterval)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.SetPointerPress(press);
    d.rawPointerPress = Ref<GameObject>(hit);
    d.pointerClick = Ref<GameObject>(click);
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    // Runs after useDragThreshold was set to true, so a handler can turn it off here and have the
    // drag begin at the first movement.
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessDrag(PointerState& state) {
    PointerEventData& d = state.data;
    if (!state.down || !d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        // Measured from the press position, so slow movement adds up over frames. The lengths are
        // compared squared: with a threshold of 10, a move of (6, 8) gives 100 and starts the
        // drag, while (6, 7) gives 85 and waits.
        const glm::vec2 moved = d.position - d.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold_);
        if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // Dragging something else than what was pressed releases the press: no click follows.
    if (GameObject* press = d.pointerPress.get(); press && press != d.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // With the pressed object cleared, this block runs at most once per press, and
        // ProcessRelease sends no second pointer up.
        d.SetPointerPress(nullptr);
        d.rawPointerPress.reset();
    }
    // The frame that begins a drag gets here too, so OnBeginDrag is followed by an OnDrag in the
    // same call.
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(PointerState& state, bool allowClick) {
    PointerEventData& d = state.data;
    if (!state.down) return;
    state.down = false;
    GameObject* hit = Hovered(d);
    if (GameObject* press = d.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares handlers, not the graphics hit: pressing a button's label and releasing over its
    // icon still clicks, as both lead up to the same handler.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (GameObject* click = d.pointerClick.get();
        allowClick && click && click == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(click,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // The drop goes out while pointerDrag and dragging are still set, so the receiver can see what
    // was dropped on it.
    const bool dropped = allowClick && d.pointerDrag && d.dragging;
    if (dropped)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    d.SetPointerPress(nullptr);
    d.rawPointerPress.reset();
    d.pointerClick.reset();
    // Depends on dragging alone, so a drag cut short without a drop still gets its end.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.reset();
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* hovered) {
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
    // Moving from child A to child B of one panel gives A an exit and B an enter, and the panel
    // neither. Both lists are complete before the first handler runs, so changes to the hierarchy
    // made by handlers do not alter who is told.
    for (GameObject* o : oldChain_)
        if (!inChain(newChain_, o)) exits_.emplace_back(o);
    for (GameObject* o : newChain_)
        if (!inChain(oldChain_, o)) enters_.emplace_back(o);
    for (auto& o : exits_)
        ExecuteEvents::Execute<IPointerExitHandler>(o.get(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Set between the two passes: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    d.pointerEnter = Ref<GameObject>(hovered);
    for (auto& o : enters_)
        ExecuteEvents::Execute<IPointerEnterHandler>(o.get(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    exits_.clear();
    enters_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // True only while OnDeselect or OnSelect runs below; a nested change would leave the outer
    // call finishing with an outdated object.
    if (selecting_) {
        Log::Error("Attempting to select " + (selected ? selected->name() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    if (selected == selected_.get()) return;
    selecting_ = true;
    BaseEventData data;
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // During OnDeselect the old object still counts as selected; during OnSelect the new one does.
    selected_ = Ref<GameObject>(selected);
    data.Reset();
    if (selected)
        ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

// A press on the selected object or on something inside it keeps the selection, while a press
// elsewhere, empty space included, clears it. Selecting the pressed object is left to its own
// handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

bool EventSystem::SendUpdateSelected() {
    GameObject* selected = selected_.get();
    if (!selected) return false;
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    return data.used;
}

void EventSystem::SendSubmitAndCancel() {
    GameObject* selected = selected_.get();
    if (!selected) return;
    BaseEventData data;
    if (Input::GetKeyDown(KeyCode::Return))
        ExecuteEvents::Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(data); });
    // The selection is read again because the submit handler may have changed or cleared it.
    if (GameObject* still = selected_.get(); still && Input::GetKeyDown(KeyCode::Escape)) {
        data.Reset();
        ExecuteEvents::Execute<ICancelHandler>(still, [&](ICancelHandler& h) { h.OnCancel(data); });
    }
}

}  // namespace engine::ui
