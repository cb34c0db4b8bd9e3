#pragma once

#include "engine/Changes.h"

namespace engine {

// The screen in pixels. Tests and the executable set the resolution; cameras and root canvases read it.
class Screen {
public:
    static int width() { return State().width; }
    static int height() { return State().height; }
    static float dpi() { return State().dpi; }
    static void SetResolution(int width, int height) {
        State().width = width > 0 ? width : 1;
        State().height = height > 0 ? height : 1;
        Changes::Changed();
    }
    static void SetDpi(float dpi) { State().dpi = dpi; }
    static void Reset() {
        State() = Data{};
        Changes::Changed();
    }

private:
    struct Data {
        int width = 1280;
        int height = 720;
        float dpi = 96.0f;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace engine
