#include "engine/Input.h"

namespace engine {

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

namespace {
template <class E, class K>
E MakeEvent(K kind, KeyCode key, int button, glm::vec2 position) {
    E e;
    e.kind = kind;
    e.key = key;
    e.button = button;
    e.position = position;
    return e;
}
}  // namespace

void Input::InjectKeyDown(KeyCode key) {
    State().pending.push_back(MakeEvent<Event>(Event::Kind::KeyDown, key, 0, {}));
}

void Input::InjectKeyUp(KeyCode key) {
    State().pending.push_back(MakeEvent<Event>(Event::Kind::KeyUp, key, 0, {}));
}

void Input::InjectPointerDown(glm::vec2 position, int button) {
    State().pending.push_back(MakeEvent<Event>(Event::Kind::PointerDown, KeyCode::None, button, position));
}

void Input::InjectPointerUp(glm::vec2 position, int button) {
    State().pending.push_back(MakeEvent<Event>(Event::Kind::PointerUp, KeyCode::None, button, position));
}

void Input::InjectPointerMove(glm::vec2 position) {
    State().pending.push_back(MakeEvent<Event>(Event::Kind::PointerMove, KeyCode::None, 0, position));
}

void Input::InjectTouch(const Touch& touch) {
    Event e = MakeEvent<Event>(Event::Kind::Touch, KeyCode::None, 0, touch.position);
    e.touch = touch;
    State().pending.push_back(e);
}

void Input::BeginFrame() {
    Data& d = State();
    d.downThisFrame.clear();
    d.upThisFrame.clear();
    d.buttonDown.clear();
    d.buttonUp.clear();
    // Touches that ended last frame are gone; the rest stand still unless moved again.
    std::erase_if(d.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : d.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    std::vector<Event> events;
    events.swap(d.pending);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::KeyDown:
                if (d.held.insert(e.key).second) d.downThisFrame.insert(e.key);
                break;
            case Event::Kind::KeyUp:
                if (d.held.erase(e.key)) d.upThisFrame.insert(e.key);
                break;
            case Event::Kind::PointerDown:
                d.pointer = e.position;
                if (d.buttonHeld.insert(e.button).second) d.buttonDown.insert(e.button);
                break;
            case Event::Kind::PointerUp:
                d.pointer = e.position;
                if (d.buttonHeld.erase(e.button)) d.buttonUp.insert(e.button);
                break;
            case Event::Kind::PointerMove:
                d.pointer = e.position;
                break;
            case Event::Kind::Touch: {
                bool found = false;
                for (auto& t : d.touches) {
                    if (t.fingerId != e.touch.fingerId) continue;
                    t.deltaPosition = e.touch.position - t.position;
                    t.position = e.touch.position;
                    t.phase = e.touch.phase;
                    found = true;
                }
                if (!found) d.touches.push_back(e.touch);
                break;
            }
        }
    }
}

}  // namespace engine
