/*
 * Steps a tween through its life: delay, start, loops, finish, kill. Each frame Advance picks
 * scaled or unscaled time and hands it to Run, which uses up the delay, calls Startup once, counts
 * loops and lets ApplyAt turn the position into an eased share for the subclass's Apply. A false
 * from Startup or Apply, or a dead target, leads to Kill. Callbacks may kill the tween, so active_
 * is checked again after they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

Tween::Tween(float duration)
    : duration_(duration > 0.0f ? duration : 0.0f), madeInFrame_(Time::frameCount()) {}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero becomes one loop and anything below -1 becomes endless: 0 gives 1, -5 gives -1.
    loops_ = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    targetLife_ = target ? target->life() : nullptr;
    return *this;
}

// A tween without a target counts as alive; one with a target lives until the shared Life loses
// its object.
bool Tween::TargetAlive() const {
    return !targetLife_ || targetLife_->object;
}

bool Tween::ApplyAt(float position) {
    if (!TargetAlive()) return false;
    // The share is clamped before easing, so only the ease itself can overshoot. A zero duration
    // counts as fully done, which also avoids dividing by zero.
    float share = duration_ > 0.0f ? std::clamp(position / duration_, 0.0f, 1.0f) : 1.0f;
    if (loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1 && Reverses()) share = 1.0f - share;
    return Apply(EaseManager::Evaluate(ease_, share, overshoot_, period_));
}

// Setting started_ here means a later Run skips both Startup and onStart_. The loop count stays,
// so in an odd yoyo loop the position is mirrored.
void Tween::Goto(float position, bool andPlay) {
    if (!active_) return;
    if (!started_) {
        started_ = true;
        if (!Startup()) {
            Kill();
            return;
        }
    }
    position_ = std::clamp(position, 0.0f, duration_);
    if (!ApplyAt(position_)) {
        Kill();
        return;
    }
    if (andPlay) Play();
}

bool Tween::Advance(float dt, float unscaledDt) {
    if (!active_) return true;
    // Made during this frame: it runs from the next one.
    if (!playing_ || madeInFrame_ >= Time::frameCount()) return false;
    Run(ignoreTimeScale_ ? unscaledDt : dt);
    return !active_;
}

void Tween::Run(float step) {
    if (!active_ || complete_) return;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += step;
        if (delayElapsed_ < delay_) return;
        // Time left over from the delay goes into the tween: with a delay of 1, 0.9 elapsed and a
        // step of 0.3, it moves on by 0.2.
        step = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    if (!TargetAlive()) {
        Kill();
        return;
    }
    if (!started_) {
        started_ = true;
        if (!Startup()) {
            Kill();
            return;
        }
        if (onStart_) onStart_();
        if (!active_) return;
    }
    position_ += step;
    bool finished = false;
    if (duration_ <= 0.0f) {
        finished = true;
    } else {
        // One long step can cross several loops. With duration 2, three loops, position 1.5 and a
        // step of 3, 4.5 becomes 2.5 and then 0.5 with two loops done, so the last loop stands at
        // a quarter.
        while (position_ >= duration_) {
            if (loops_ != -1 && completedLoops_ + 1 >= loops_) {
                position_ = duration_;
                finished = true;
                break;
            }
            position_ -= duration_;
            ++completedLoops_;
        }
    }
    if (!ApplyAt(position_)) {
        Kill();
        return;
    }
    if (onUpdate_) onUpdate_();
    if (!active_) return;
    if (finished) Finish();
}

void Tween::Rewind() {
    if (!active_) return;
    delayElapsed_ = 0.0f;
    position_ = 0.0f;
    completedLoops_ = 0;
    complete_ = false;
    playing_ = true;
    // The loop count is already zero, so a yoyo is applied forward. A tween that never started has
    // no start value to apply yet.
    if (started_ && !ApplyAt(0.0f)) Kill();
}

void Tween::Nest() {
    nested_ = true;
    // The sequence ends it, so a later loop of the sequence can play it again.
    autoKill_ = false;
    if (loops_ == -1) loops_ = 1;
}

// A delay of 0.5 and three loops of 2 seconds give 6.5.
float Tween::FullDuration() const {
    return delay_ + duration_ * static_cast<float>(loops_ == -1 ? 1 : loops_);
}

void Tween::Finish() {
    complete_ = true;
    playing_ = false;
    if (onComplete_) onComplete_();
    if (autoKill_ && active_) Kill();
}

void Tween::Complete() {
    if (!active_ || complete_) return;
    if (!started_) {
        started_ = true;
        if (!Startup()) {
            Kill();
            return;
        }
    }
    // The last loop decides where a yoyo ends: with two loops the count becomes 1, the share is
    // reversed and the target lands back at its start. An endless tween ends its current loop
    // instead.
    if (loops_ > 0) completedLoops_ = loops_ - 1;
    position_ = duration_;
    if (!ApplyAt(position_)) {
        Kill();
        return;
    }
    Finish();
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete) {
        // Complete kills it too unless auto-kill is off.
        const bool keep = autoKill_;
        // Keeps Finish from killing the tween inside Complete, so the kill happens once, below. If
        // the completion callback killed it itself, the check after this returns.
        autoKill_ = false;
        Complete();
        autoKill_ = keep;
        if (!active_) return;
    }
    // Cleared before the callback runs, so a Kill from inside it returns at once.
    active_ = false;
    playing_ = false;
    Callback onKill = std::move(onKill_);
    onKill_ = nullptr;
    if (onKill) onKill();
    Killed();
}

}  // namespace engine
