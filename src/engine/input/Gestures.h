#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/input/Gesture.h"

namespace engine {

class Camera;

// Taps, drags and swipes of the primary pointer (mouse button 0, else the first touch), read from the same
// injected input as the event system. A press that ends within `tapMaxTime` seconds without leaving the
// `moveThreshold` circle is a simple tap, reported on its release with the object picked there. A press
// that leaves the circle moves: each frame it moves, a press that began over an object on the pickable
// layers reports a drag, any other a swipe, with the screen movement since the last report. Objects are
// picked by a physics ray from the pick camera (the main camera unless one is set) on the pickable layers.
// Listeners run in the order they were added; one added during a report hears the next one, one removed is
// not called again. Reports come once per frame, after the colliders' mouse hooks and before LateUpdate.
class Gestures {
public:
    using Handler = std::function<void(const Gesture&)>;
    using ListenerId = uint64_t;

    // A listener of one type; its id removes it. A null handler is refused (id 0).
    static ListenerId Add(Gesture::Type type, Handler handler);
    static void Remove(ListenerId id);
    static size_t listenerCount(Gesture::Type type);

    static int pickableLayers();
    static void setPickableLayers(int layerMask);
    // Null: the main camera at each pick.
    static Camera* pickCamera();
    static void setPickCamera(Camera* camera);
    static float tapMaxTime();
    static void setTapMaxTime(float seconds);
    static float moveThreshold();
    static void setMoveThreshold(float pixels);

    // The object of the first solid collider on the pickable layers under a screen point; null when there
    // is none or no camera to look through.
    static GameObject* Pick(glm::vec2 screen);

    // Runtime: once per frame.
    static void Run();
    static void Reset();

private:
    static void Report(Gesture& gesture);
};

}  // namespace engine
