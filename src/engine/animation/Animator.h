#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

// Where layer 0 stands: the state, and the time in clip lengths (past 1 for a looping state that went
// round).
struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;

    bool IsName(std::string_view name) const { return state && state->name == name; }
};

// Plays the states of its controller on one layer, in scaled time times `speed` times the state's own
// speed. A change of state takes effect at once; a cross-fade also counts as a transition for its
// duration. Events of the clip reach the object's AnimationEventReceiver components.
class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Enters the controller's default state.
    void setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // An unknown state is logged and changes nothing. Layers other than 0 and -1 are not kept.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // `normalizedTransitionDuration` is in lengths of the new state.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTime = 0.0f);
    // The same with the transition in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float normalizedTime = 0.0f);
    bool HasState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const { return layer == 0 && transitionLeft_ > 0.0f; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { floats_[name] = value ? 1.0f : 0.0f; }
    bool GetBool(const std::string& name) const { return GetFloat(name) != 0.0f; }
    void SetInteger(const std::string& name, int value) { floats_[name] = static_cast<float>(value); }
    int GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }

    float speed = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    bool Enter(std::string_view stateName, int layer, float normalizedTime, const char* call);
    // Raises the events whose times lie in (from, to] of the clip's running time, `from` included when
    // the state was just entered.
    void RaiseEvents(float from, float to);

    std::shared_ptr<AnimatorController> controller_;
    int state_ = -1;
    float time_ = 0.0f;  // seconds into the state, unwrapped
    bool entered_ = false;
    float transitionLeft_ = 0.0f;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
