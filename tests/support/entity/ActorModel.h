#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "entity/EntityActor.h"

namespace entity_test {

// A bare model object whose animator holds `states` (the first is the default), with an EntityActor on it.
inline EntityActor& ActorModel(const std::string& name, std::vector<engine::AnimatorState> states) {
    engine::GameObject& model = engine::GameObject::Create(name);
    auto& animator = model.AddComponent<engine::Animator>();
    const std::string first = states.empty() ? std::string() : states.front().name;
    animator.setRuntimeAnimatorController(
        std::make_shared<engine::AnimatorController>(name, std::move(states), first));
    return model.AddComponent<EntityActor>();
}

}  // namespace entity_test
