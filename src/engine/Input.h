#pragma once

#include <algorithm>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    BackQuote = 96,
    A = 97,
    D = 100,
    G = 103,
    S = 115,
    W = 119,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    RightControl = 305,
    LeftControl = 306,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Keys, pointer buttons and touches as the game polls them. Injected events apply at the start of the next
// frame, so "down this frame" holds for exactly one frame.
class Input {
public:
    static bool GetKeyDown(KeyCode key) { return State().downThisFrame.Has(key); }
    static bool GetKeyUp(KeyCode key) { return State().upThisFrame.Has(key); }
    static bool GetKey(KeyCode key) { return State().held.Has(key); }

    static bool GetMouseButtonDown(int button) { return State().buttonDown.Has(button); }
    static bool GetMouseButtonUp(int button) { return State().buttonUp.Has(button); }
    static bool GetMouseButton(int button) { return State().buttonHeld.Has(button); }
    static glm::vec2 mousePosition() { return State().pointer; }
    // The wheel's movement this frame (y: away from the user is positive).
    static glm::vec2 mouseScrollDelta() { return State().scroll; }
    // The text typed this frame, UTF-8; '\b' stands for a backspace and '\n' for the return key.
    static const std::string& inputString() { return State().text; }

    static int touchCount() { return static_cast<int>(State().touches.size()); }
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return State().touches; }

    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectPointerDown(glm::vec2 position, int button = 0);
    static void InjectPointerUp(glm::vec2 position, int button = 0);
    static void InjectPointerMove(glm::vec2 position);
    static void InjectTouch(const Touch& touch);
    static void InjectScroll(glm::vec2 delta);
    static void InjectText(std::string_view text);

    // Runtime only.
    static void BeginFrame();
    static void Reset() { State() = Data{}; }

private:
    struct Event {
        enum class Kind {
            KeyDown,
            KeyUp,
            PointerDown,
            PointerUp,
            PointerMove,
            Touch,
            Scroll,
            Text
        } kind = Kind::KeyDown;
        KeyCode key = KeyCode::None;
        int button = 0;
        glm::vec2 position{0.0f};
        Touch touch;
        std::string text;
    };
    // A few keys or buttons at a time: a list that keeps its room from frame to frame.
    template <class K>
    struct Set {
        std::vector<K> items;
        bool Has(K k) const { return std::find(items.begin(), items.end(), k) != items.end(); }
        bool Insert(K k) {
            if (Has(k)) return false;
            items.push_back(k);
            return true;
        }
        bool Erase(K k) { return std::erase(items, k) != 0; }
        void Clear() { items.clear(); }
    };
    struct Data {
        std::vector<Event> pending;
        Set<KeyCode> held, downThisFrame, upThisFrame;
        Set<int> buttonHeld, buttonDown, buttonUp;
        glm::vec2 pointer{0.0f};
        glm::vec2 scroll{0.0f};
        std::string text;
        std::vector<Touch> touches;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace engine
