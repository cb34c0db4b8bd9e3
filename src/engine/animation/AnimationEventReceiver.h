#pragma once

#include <string>

namespace engine {

// A component that takes its object's animation events: the animator calls it with each event's function
// name as the clip passes the event's time.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& functionName) = 0;
};

}  // namespace engine
