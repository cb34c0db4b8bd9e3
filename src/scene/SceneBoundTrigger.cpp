/*
 * Turns a physics trigger entry into a broadcast when the entering collider belongs to the player,
 * and registers the component for scene layouts.
 */
#include "scene/SceneBoundTrigger.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/Args.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"

void SceneBoundTrigger::OnTriggerEnter(engine::Collider& other) {
    // Only the player's own colliders count: a monster or a thrown thing at the edge leaves nothing.
    for (engine::Transform* t = &other.transform(); t; t = t->parent()) {
        // The tag may sit on an ancestor of the collider; the first match ends the climb, so one
        // entry raises one event.
        if (!t->gameObject().CompareTag("Player")) continue;
        BroadcastEvent::Dispatch(EventConst::SCENE_TRIGGER_BOUND, Args{});
        return;
    }
}

void SceneBoundTrigger::RegisterType() {
    engine::ComponentRegistry::Register(
        "SceneBoundTrigger", [](engine::GameObject& owner, const nlohmann::json&, engine::LayoutContext&) {
            return static_cast<engine::Component*>(&owner.AddComponent<SceneBoundTrigger>());
        });
}
