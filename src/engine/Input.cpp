/*
 * Turns input reported at any moment into a state that holds still for a whole frame. The Inject
 * calls only append to a pending queue; BeginFrame resets what lasts one frame, ages the touches,
 * then replays the queue in order and empties it. An event injected after BeginFrame therefore
 * shows only at the next one. Held keys and buttons, the pointer position and unfinished touches
 * carry over between frames.
 */
#include "engine/Input.h"

namespace engine {

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    // An index out of range, negative ones included, gives a default Touch instead of reading
    // outside the list.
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

void Input::InjectScroll(glm::vec2 delta) {
    // The delta travels in the event's position field; BeginFrame adds it to the scroll and leaves
    // the pointer alone.
    Event e = MakeEvent<Event>(Event::Kind::Scroll, KeyCode::None, 0, delta);
    State().pending.push_back(e);
}

void Input::InjectText(std::string_view text) {
    Event e = MakeEvent<Event>(Event::Kind::Text, KeyCode::None, 0, {});
    e.text = text;
    State().pending.push_back(std::move(e));
}

void Input::BeginFrame() {
    Data& d = State();
    d.scroll = glm::vec2(0.0f);
    d.text.clear();
    d.downThisFrame.Clear();
    d.upThisFrame.Clear();
    d.buttonDown.Clear();
    d.buttonUp.Clear();
    // Touches that ended last frame are gone; the rest stand still unless moved again.
    std::erase_if(d.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : d.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (const Event& e : d.pending) {
        switch (e.kind) {
            case Event::Kind::KeyDown:
                // Only a key not yet held counts as pressed, so repeated downs give one press. A
                // down and an up queued in the same frame set both downThisFrame and upThisFrame,
                // though the key ends up not held.
                if (d.held.Insert(e.key)) d.downThisFrame.Insert(e.key);
                break;
            case Event::Kind::KeyUp:
                if (d.held.Erase(e.key)) d.upThisFrame.Insert(e.key);
                break;
            case Event::Kind::PointerDown:
                d.pointer = e.position;
                if (d.buttonHeld.Insert(e.button)) d.buttonDown.Insert(e.button);
                break;
            case Event::Kind::PointerUp:
                d.pointer = e.position;
                if (d.buttonHeld.Erase(e.button)) d.buttonUp.Insert(e.button);
                break;
            case Event::Kind::PointerMove:
                d.pointer = e.position;
                break;
            case Event::Kind::Scroll:
                // Scrolls within a frame add up: (0, 1) and (0, 2) give (0, 3).
                d.scroll += e.position;
                break;
            case Event::Kind::Text:
                d.text += e.text;
                break;
            case Event::Kind::Touch: {
                bool found = false;
                for (auto& t : d.touches) {
                    if (t.fingerId != e.touch.fingerId) continue;
                    // Taken before position is overwritten, or it would be zero: a finger going
                    // from (10, 0) to (14, 0) gives (4, 0).
                    t.deltaPosition = e.touch.position - t.position;
                    t.position = e.touch.position;
                    t.phase = e.touch.phase;
                    found = true;
                }
                // An unknown finger starts a new entry, with the phase and delta it was injected
                // with.
                if (!found) d.touches.push_back(e.touch);
                break;
            }
        }
    }
    // Left in place, the events would be replayed next frame, adding the same scroll and text
    // again.
    d.pending.clear();
}

}  // namespace engine
