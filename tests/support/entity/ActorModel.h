/*
 * Builds an animated object from plain state descriptions: they become an animator controller, the
 * animator receives it, and the actor component is added last and returned.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "entity/EntityActor.h"

namespace entity_test {

// Unless set, a state has length 1 and does not loop.
struct ActorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
};

// A bare model object whose animator holds `states` (the first is the default), with an EntityActor on it.
inline EntityActor& ActorModel(const std::string& name, const std::vector<ActorState>& states) {
    std::vector<engine::AnimatorState> controller;
    for (const ActorState& s : states) {
        engine::AnimatorState state;
        state.name = s.name;
        state.length = s.length;
        state.loop = s.loop;
        controller.push_back(std::move(state));
    }
    engine::GameObject& model = engine::GameObject::Create(name);
    // An empty list gives an empty default name, since front() on an empty vector is undefined.
    const std::string first = states.empty() ? std::string() : states.front().name;
    // Added before the EntityActor, so the object already has its animator and controller when the
    // actor arrives.
    model.AddComponent<engine::Animator>().setRuntimeAnimatorController(
        std::make_shared<engine::AnimatorController>(name, std::move(controller), first));
    return model.AddComponent<EntityActor>();
}

}  // namespace entity_test
