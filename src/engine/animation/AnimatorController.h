#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A named call at a point of a state's clip.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;  // by time
};

// The states an animator can be in. As a file (".controller"):
//   {"default": "idle", "states": [{"name": "idle", "length": 1.2, "loop": true, "speed": 1,
//                                   "events": [{"time": 0.4, "function": "OnHit"}]}]}
class AnimatorController : public Asset {
public:
    // Nothing (with the cause in `error`) when a state has no name, a name twice, a length not above
    // zero, or an event outside its clip.
    static std::shared_ptr<AnimatorController> Decode(std::string name, std::string_view text,
                                                      std::string& error);
    AnimatorController(std::string name, std::vector<AnimatorState> states, std::string defaultState);

    const std::vector<AnimatorState>& states() const { return states_; }
    // The state's index, or -1.
    int Find(std::string_view name) const;
    int defaultState() const { return default_; }

private:
    std::vector<AnimatorState> states_;
    int default_ = -1;
};

}  // namespace engine
