#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1 };

// A change over time, stepped by the frame (DOTween::Step) from the frame after it is made: it waits out its
// delay, takes its start when it first runs, then each frame puts its target at the eased share of its
// duration, in scaled time unless told to ignore the time scale. It ends when its last loop does (raising
// the update and then the completion callback) or when killed; a finished tween forgets itself unless
// auto-kill is off. A tween whose target was destroyed ends quietly. Subclasses say what moves (Apply) and
// may take their start value when first run (Startup); a sequence drives the tweens it holds instead of the
// frame.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease, float overshootOrAmplitude = EaseManager::kDefaultOvershoot,
                   float period = EaseManager::kDefaultPeriod);
    Tween& SetDelay(float seconds);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled time when `ignoreTimeScale`.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);
    // The object the tween moves, for DOTween::Kill(target); its destruction ends the tween.
    Tween& SetTarget(const Object* target);

    // Ends it now; with `complete`, first puts the target at the end and raises the completion callback.
    void Kill(bool complete = false);
    // Jumps to the end of the last loop.
    void Complete();
    void Pause() { playing_ = false; }
    void Play() { playing_ = active_ && !complete_; }
    // Puts the tween at `position` seconds of its loop (clamped to its duration) and applies it.
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return complete_; }
    // Has taken its start values (its first step after the delay).
    bool HasStarted() const { return started_; }
    float Duration() const { return duration_; }
    // Seconds into the current loop.
    float Elapsed() const { return position_; }
    int CompletedLoops() const { return completedLoops_; }
    Ease ease() const { return ease_; }
    bool HasTarget(const Object* target) const {
        return target && targetLife_ && target->life() == targetLife_;
    }
    // Held by a sequence, which steps it instead of the frame.
    bool IsNested() const { return nested_; }
    // Seconds it takes from its first step to its end, delay and loops included (one loop when endless).
    float FullDuration() const;

protected:
    explicit Tween(float duration);
    // For tweens whose length grows as they are built (sequences).
    void SetDuration(float duration) { duration_ = duration > 0.0f ? duration : 0.0f; }
    // Takes what the tween needs at its first run (its start value); false ends it quietly.
    virtual bool Startup() { return true; }
    // Puts the target at the eased share (0 to 1, or beyond for the overshooting eases); false when the
    // target is gone.
    virtual bool Apply(float eased) = 0;
    // After it was killed (its kill callback already ran).
    virtual void Killed() {}
    // Whether odd loops of a yoyo run backward; a sequence only plays forward.
    virtual bool Reverses() const { return true; }

private:
    friend class DOTween;
    friend class Sequence;
    // One frame; true once the tween is over and can be dropped.
    bool Advance(float dt, float unscaledDt);
    // Moves it on by `step` seconds of its own time (its delay first).
    void Run(float step);
    // Back to the start of its first loop, for a sequence starting a loop again; keeps its start values.
    void Rewind();
    // Taken by a sequence: endless loops play once.
    void Nest();
    bool ApplyAt(float position);
    void Finish();
    bool TargetAlive() const;

    float duration_;
    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    float position_ = 0.0f;
    int loops_ = 1;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = EaseManager::kDefaultOvershoot;
    float period_ = EaseManager::kDefaultPeriod;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool nested_ = false;
    int64_t madeInFrame_ = 0;
    std::shared_ptr<Life> targetLife_;
    Callback onStart_;
    Callback onUpdate_;
    Callback onComplete_;
    Callback onKill_;
};

}  // namespace engine
