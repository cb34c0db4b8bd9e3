/*
 * Advances one state of a controller by scaled frame time and reports the clip events passed on
 * the way. Play and the cross-fades go through Enter, which switches state and time at once; a
 * cross-fade then only sets a countdown. Update moves time_ and passes the old and new times to
 * RaiseEvents, which may run receivers that call back into this animator. The entered_ flag lets
 * an event lying exactly on the entry time be raised.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Snapshot.h"
#include "engine/Time.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace engine {

namespace {
// A very short clip at a great speed goes round at most this many times a frame.
constexpr int kMaxCyclesPerFrame = 64;
}  // namespace

void Animator::setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = controller_ ? controller_->defaultState() : -1;
    time_ = 0.0f;
    entered_ = true;
    transitionLeft_ = 0.0f;
}

// An animator that already has a state keeps it and its time, as a copy of a running one does.
void Animator::Awake() {
    if (controller_ && state_ < 0) setRuntimeAnimatorController(controller_);
}

// Returns false with nothing changed for another layer (silently) or an unknown state (logged). A
// normalized time of 0.5 in a 2 s clip starts at 1 s; negative or non-finite times start at 0.
bool Animator::Enter(std::string_view stateName, int layer, float normalizedTime, const char* call) {
    if (layer != 0 && layer != -1) return false;
    const int index = controller_ ? controller_->Find(stateName) : -1;
    if (index < 0) {
        Log::Warning(std::string("Animator.") + call + ": " + gameObject().name() + " has no state " +
                     std::string(stateName));
        return false;
    }
    state_ = index;
    time_ = std::isfinite(normalizedTime)
                ? std::max(normalizedTime, 0.0f) * controller_->states()[index].length
                : 0.0f;
    entered_ = true;
    return true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (Enter(stateName, layer, normalizedTime, "Play")) transitionLeft_ = 0.0f;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTime) {
    if (!Enter(stateName, layer, normalizedTime, "CrossFade")) return;
    // Enter has already switched state_, so this is the new state's length: 0.25 of a 2 s clip is
    // 0.5 s.
    const float duration = normalizedTransitionDuration * controller_->states()[state_].length;
    transitionLeft_ = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float normalizedTime) {
    if (!Enter(stateName, layer, normalizedTime, "CrossFadeInFixedTime")) return;
    transitionLeft_ = std::isfinite(fixedTransitionDuration) ? std::max(fixedTransitionDuration, 0.0f) : 0.0f;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return layer == 0 && controller_ && controller_->Find(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || !controller_ || state_ < 0) return {};
    const AnimatorState& state = controller_->states()[state_];
    // The time is not wrapped, so 3 s into a looping 2 s clip reads as 1.5.
    return {&state, time_ / state.length, state.length, state.loop};
}

float Animator::GetFloat(const std::string& name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Update() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& state = controller_->states()[state_];
    const float dt = Time::deltaTime() * speed * state.speed;
    // The countdown uses the size of the step, so a transition also runs out at negative speed,
    // although the clip does not play backwards.
    if (transitionLeft_ > 0.0f) transitionLeft_ = std::max(transitionLeft_ - std::abs(dt), 0.0f);
    // Written as a negation so that NaN returns too. Leaving here keeps entered_ set, so events at
    // the entry time wait for the first frame that moves.
    if (!(dt > 0.0f)) return;
    const float from = time_;
    float to = time_ + dt;
    if (!state.loop)
        to = std::min(to, state.length);
    else
        to = std::min(to, from + state.length * kMaxCyclesPerFrame);
    // Stored before the events go out: a receiver may call Play, and a later write would overwrite
    // the time it set.
    time_ = to;
    const int entered = state_;
    RaiseEvents(from, to);
    // A receiver that changed the state keeps its own entry flag.
    if (state_ == entered) entered_ = false;
}

void Animator::RaiseEvents(float from, float to) {
    const AnimatorState& state = controller_->states()[state_];
    // A clip resting at its end has equal times and a cleared entry flag, so it raises nothing
    // further.
    if (state.events.empty() || !(to > from || entered_)) return;
    // Receivers may add or remove components, so the loop below runs over a snapshot and not the
    // live list.
    const Snapshot<Ref<Component>> receivers(gameObject().components(),
                                             [](const auto& c) { return Ref<Component>(c.get()); });
    const Ref<Animator> self(this);
    const int index = state_;
    // Times are unwrapped, so each cycle shifts the events by one length. In a 2 s clip going from
    // 1.5 to 2.5, cycles 0 and 1 are checked, and an event at 0.5 is raised for 2.5 but not for
    // 0.5.
    const int firstCycle = static_cast<int>(std::floor(from / state.length));
    const int lastCycle = static_cast<int>(std::floor(to / state.length));
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        const float base = static_cast<float>(cycle) * state.length;
        for (const AnimationEvent& event : state.events) {
            const float at = base + event.time;
            const bool after = entered_ && cycle == firstCycle ? at >= from : at > from;
            if (!after || at > to) continue;
            for (size_t i = 0; i < receivers.size(); ++i) {
                auto* receiver = dynamic_cast<AnimationEventReceiver*>(receivers[i].get());
                if (receiver) receiver->OnAnimationEvent(event.functionName);
                // A receiver may destroy the animator or change its state: the rest of this clip is void.
                if (!self.get() || self->destroyPending() || self->gameObject().destroyPending() ||
                    state_ != index)
                    return;
            }
        }
    }
}

}  // namespace engine
