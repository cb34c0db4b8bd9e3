/*
 * Sets a layer on one object and, on request, walks its transform tree depth first to set the
 * descendants.
 */
#include "framework/GameObjectEx.h"

#include "engine/Transform.h"
#include "framework/Layers.h"

namespace {

void SetDescendants(const engine::Transform& parent, int layer) {
    for (engine::Transform* child : parent.children()) {
        engine::GameObject& object = child->gameObject();
        if (object.layer() != Layers::LittleGirl) object.setLayer(layer);
        SetDescendants(*child, layer);
    }
}

}  // namespace

void SetLayer(engine::GameObject& object, int layer, bool includeChildren) {
    // The root is set whatever layer it had; the LittleGirl exception applies only below it.
    object.setLayer(layer);
    if (includeChildren) SetDescendants(object.transform(), layer);
}
