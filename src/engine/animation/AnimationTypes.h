#pragma once

namespace engine {

// Makes the Animator available to layouts ("controller": a controller record inline, "speed") and reads
// ".controller" files as controllers.
class AnimationTypes {
public:
    static void Register();
};

}  // namespace engine
