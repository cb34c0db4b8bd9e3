#pragma once

namespace engine::ui {

// The canvas's part of the frame, after Update and the routines and before LateUpdate (Runtime's call): the
// layouts marked for rebuild (with the root canvases laid out over the screen first), then one step of every
// running graphic fade.
class CanvasUpdate {
public:
    CanvasUpdate() = delete;

    static void Run();
    static void Reset();
};

}  // namespace engine::ui
