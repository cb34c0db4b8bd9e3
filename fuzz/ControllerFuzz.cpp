// An animator controller (".controller"): its states read, then played, cross-faded and run on an
// animator for a few frames, so that every state's clip and events go by.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    std::string error;
    const auto controller = engine::AnimatorController::Decode("fuzz", fuzzing::Text(data, size), error);
    if (!controller) return 0;
    engine::GameObject& object = engine::GameObject::Create("Animated");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.setRuntimeAnimatorController(controller);
    for (int i = 0; i < 2; ++i) engine::Runtime::Step(1.0f / 30.0f);
    for (const engine::AnimatorState& state : controller->states()) {
        animator.Play(state.name);
        engine::Runtime::Step(0.5f);
        animator.CrossFade(state.name, 0.25f, 0, 0.5f);
        engine::Runtime::Step(2.0f);
        (void)animator.GetCurrentAnimatorStateInfo(0);
    }
    fuzzing::ForgetEverything();
    return 0;
}
