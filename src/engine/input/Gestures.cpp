/*
 * Turns the primary pointer's state into gesture reports. Run reads the pointer once, keeps one
 * Press from its start to its release, and decides from the distance moved and the time passed
 * whether to build a drag, a swipe or a tap. Report then hands the gesture to the matching
 * listeners. All of this shares one State, and removal only marks an entry, so handlers may add or
 * remove listeners while a report runs.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Lasting.h"
#include "engine/Time.h"
#include "engine/input/PrimaryPointer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

struct Listener {
    Gestures::ListenerId id = 0;  // 0 once removed; the entry goes when no report runs
    Gesture::Type type = Gesture::Type::SimpleTap;
    Gestures::Handler handler;
};

struct Press {
    bool active = false;
    int pointerId = -1;
    glm::vec2 start{0.0f};
    // Starts at the press point and moves only when a movement is reported, so deltas add up to
    // the whole path from the start.
    glm::vec2 lastReported{0.0f};
    float startTime = 0.0f;
    // Stays set for the rest of the press, so coming back to the start point does not make it a
    // tap again.
    bool moving = false;
    bool drag = false;  // began over a pickable object
    Ref<GameObject> picked;
};

struct State {
    // Each listener in a place of its own, so that one added during a report never moves the one running.
    std::vector<std::unique_ptr<Listener>> listeners;
    // Reports in progress; while it is above 0 no entry may be erased.
    int running = 0;
    bool removed = false;
    Gestures::ListenerId nextId = 1;
    int layerMask = Physics::DefaultRaycastLayers;
    Ref<Camera> camera;
    float tapMaxTime = 0.5f;
    float moveThreshold = 10.0f;
    Press press;

    // Erases the marked entries, but only outside reports, because the loop in Report indexes the
    // vector and a handler may be running from its own entry.
    void Sweep() {
        if (running > 0 || !removed) return;
        std::erase_if(listeners, [](const auto& l) { return l->id == 0; });
        removed = false;
    }
};

State& Current() {
    static Lasting<State> state;
    return *state;
}

bool OverGui(int pointerId) {
    ui::EventSystem* system = ui::EventSystem::current();
    return system && system->IsPointerOverGameObject(pointerId);
}

}  // namespace

Gestures::ListenerId Gestures::Add(Gesture::Type type, Handler handler) {
    if (!handler) return 0;
    State& s = Current();
    s.listeners.push_back(std::make_unique<Listener>(Listener{s.nextId, type, std::move(handler)}));
    return s.nextId++;
}

void Gestures::Remove(ListenerId id) {
    if (id == 0) return;
    State& s = Current();
    for (auto& l : s.listeners) {
        if (l->id != id) continue;
        // Marking is enough to silence the listener at once; Sweep frees it now or when the
        // running report ends.
        l->id = 0;
        s.removed = true;
    }
    s.Sweep();
}

size_t Gestures::listenerCount(Gesture::Type type) {
    const State& s = Current();
    return static_cast<size_t>(std::count_if(s.listeners.begin(), s.listeners.end(), [type](const auto& l) {
        return l->id != 0 && l->type == type;
    }));
}

int Gestures::pickableLayers() {
    return Current().layerMask;
}
void Gestures::setPickableLayers(int layerMask) {
    Current().layerMask = layerMask;
}
Camera* Gestures::pickCamera() {
    return Current().camera.get();
}
void Gestures::setPickCamera(Camera* camera) {
    Current().camera = Ref<Camera>(camera);
}
float Gestures::tapMaxTime() {
    return Current().tapMaxTime;
}
void Gestures::setTapMaxTime(float seconds) {
    Current().tapMaxTime = std::max(seconds, 0.0f);
}
float Gestures::moveThreshold() {
    return Current().moveThreshold;
}
void Gestures::setMoveThreshold(float pixels) {
    // A threshold of 0 turns any movement into a drag or swipe.
    Current().moveThreshold = std::max(pixels, 0.0f);
}

GameObject* Gestures::Pick(glm::vec2 screen) {
    const State& s = Current();
    const Camera* camera = s.camera ? s.camera.get() : Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    if (!Physics::Raycast(ray, hit, camera->farClipPlane(), s.layerMask) || !hit.collider) return nullptr;
    return &hit.collider->gameObject();
}

void Gestures::Run() {
    State& s = Current();
    Press& press = s.press;
    const PrimaryPointer pointer = PrimaryPointer::Read();
    // A press whose pointer vanished without a release (input reset, another pointer took over) ends quietly.
    if (press.active && (!pointer.present || pointer.pointerId != press.pointerId)) press.active = false;
    if (pointer.down) {
        press = Press{};
        press.active = true;
        press.pointerId = pointer.pointerId;
        press.start = pointer.position;
        press.lastReported = pointer.position;
        press.startTime = Time::unscaledTime();
        // Picked once, at the press: this decides between drag and swipe for the whole press,
        // whatever the pointer passes over later.
        press.picked = Ref<GameObject>(Pick(pointer.position));
        press.drag = press.picked.get() != nullptr;
    }
    if (!press.active) return;

    Gesture gesture;
    gesture.pointerId = press.pointerId;
    gesture.position = pointer.position;
    gesture.startPosition = press.start;
    gesture.actionTime = Time::unscaledTime() - press.startTime;

    // The comparison is strict, so with a threshold of 10 a press exactly 10 pixels away can still
    // be a tap.
    if (!press.moving && glm::length(pointer.position - press.start) > s.moveThreshold) press.moving = true;
    if (press.moving && pointer.position != press.lastReported) {
        gesture.type = press.drag ? Gesture::Type::Drag : Gesture::Type::Swipe;
        // The first report includes the movement held back by the threshold: a press at x 100 that
        // goes to 108 and then 115 reports 15, not 7.
        gesture.deltaPosition = pointer.position - press.lastReported;
        if (press.drag) gesture.pickedObject = press.picked;
        press.lastReported = pointer.position;
        Report(gesture);
    }
    if (!pointer.up) return;
    press.active = false;
    // A press that moved has had its last movement reported above, so its release adds no tap.
    if (press.moving || pointer.canceled || gesture.actionTime > s.tapMaxTime) return;
    gesture.type = Gesture::Type::SimpleTap;
    gesture.deltaPosition = glm::vec2(0.0f);
    // Picked afresh at the release point, which can differ from the press by up to the threshold.
    gesture.pickedObject = Ref<GameObject>(Pick(pointer.position));
    Report(gesture);
}

void Gestures::Report(Gesture& gesture) {
    State& s = Current();
    if (listenerCount(gesture.type) == 0) return;
    gesture.isOverGui = OverGui(gesture.pointerId);
    ++s.running;
    // Fixed before the loop so that listeners added by a handler wait for the next report.
    // Indexing stays valid when such an addition reallocates the vector.
    const size_t count = s.listeners.size();
    for (size_t i = 0; i < count; ++i) {
        Listener& l = *s.listeners[i];
        // The id is read just before the call, so a listener removed by an earlier handler of this
        // report is skipped.
        if (l.id != 0 && l.type == gesture.type) l.handler(gesture);
    }
    --s.running;
    s.Sweep();
}

void Gestures::Reset() {
    // Ids stay unique across resets, so a stale one removes nothing.
    State& s = Current();
    const ListenerId next = s.nextId;
    // Drops the listeners and the current press, and returns the camera, layers and thresholds to
    // their defaults.
    s = State{};
    s.nextId = next;
}

}  // namespace engine
