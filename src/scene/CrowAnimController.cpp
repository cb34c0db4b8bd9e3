/*
 * Turns a trigger contact into an animation: the animator is looked up once at start, and an
 * entering collider on the creature layer makes it play "run". Animation events come back by name
 * through OnAnimationEvent.
 */
#include "scene/CrowAnimController.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/Layers.h"

void CrowAnimController::RegisterType() {
    engine::ComponentRegistry::Register(
        "CrowAnimController", [](engine::GameObject& owner, const nlohmann::json&, engine::LayoutContext&) {
            return static_cast<engine::Component*>(&owner.AddComponent<CrowAnimController>());
        });
}

void CrowAnimController::Start() {
    m_Animator = gameObject().GetComponent<engine::Animator>();
}

void CrowAnimController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != Layers::Creature) return;
    // The reference is empty when the object has no animator, and the contact then does nothing.
    if (engine::Animator* animator = m_Animator.get()) animator->Play("run");
}

void CrowAnimController::OnAnimationEvent(const std::string& functionName) {
    if (functionName == "StartFadeOut") StartFadeOut();
}
