/*
 * Plugs a parent-as-blocker rule into the door code it inherits, which still swings that same
 * parent.
 */
#include "scene/IronBarDoor.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"

// A gate without a parent yields null.
engine::GameObject* IronBarDoor::blocker() const {
    engine::Transform* hinge = transform().parent();
    return hinge ? &hinge->gameObject() : nullptr;
}

void IronBarDoor::RegisterType() {
    // The lambda adds the component before ReadLayout fills it.
    engine::ComponentRegistry::Register(
        "IronBarDoor", [](engine::GameObject& owner, const nlohmann::json& props, engine::LayoutContext&) {
            return ReadLayout(owner.AddComponent<IronBarDoor>(), props);
        });
}
