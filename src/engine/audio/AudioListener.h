#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {

// The ear of the scene. Its pause and volume are global: they hold for every source, whichever object
// carries the component.
class AudioListener : public Component {
public:
    static bool pause() { return State().pause; }
    static void setPause(bool value) { State().pause = value; }
    // Between 0 and 1.
    static float volume() { return State().volume; }
    static void setVolume(float value);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioListener>(*this); }

    // Not paused, full volume (Runtime::Reset).
    static void Reset() { State() = Data{}; }

private:
    struct Data {
        bool pause = false;
        float volume = 1.0f;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace engine
