#pragma once

namespace engine {

// The shapes a tween moves along, from the start (0) to the end (1) of its time.
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Where an ease stands at `t` (0 to 1); 0 at 0 and 1 at 1 for every ease. The back eases overshoot by
// `overshoot`, the elastic ones swing with `amplitude` and `period`.
class EaseManager {
public:
    EaseManager() = delete;

    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultPeriod = 0.0f;

    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = kDefaultPeriod);
};

}  // namespace engine
