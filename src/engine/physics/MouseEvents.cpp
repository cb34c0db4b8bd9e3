/*
 * Turns the primary pointer's presses and releases into component messages. Run handles the
 * release first, then looks for a collider under a new press, and remembers it in shared state so
 * that a later release reaches the same object wherever the pointer has gone.
 */
#include "engine/physics/MouseEvents.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Snapshot.h"
#include "engine/input/PrimaryPointer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

struct State {
    // Held as a Ref because the collider may be destroyed between press and release.
    Ref<Collider> pressed;  // the collider that had the down, until the up
};

State& Mouse() {
    static State state;
    return state;
}

}  // namespace

Collider* MouseEvents::ColliderUnderPointer(glm::vec2 screen) {
    const Camera* camera = nullptr;
    for (const Camera* c : Camera::allCameras()) {
        // A camera drawing into a texture is not on the screen.
        if (c->targetTexture() || !c->pixelRect().Contains(screen)) continue;
        // The greatest depth wins; on a tie the later camera in the list does.
        if (!camera || c->depth() >= camera->depth()) camera = c;
    }
    if (!camera) return nullptr;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    // The ignore-raycast layer is left out even when the camera draws it.
    const int mask = camera->cullingMask() & Physics::DefaultRaycastLayers;
    return Physics::Raycast(ray, hit, camera->farClipPlane(), mask) ? hit.collider : nullptr;
}

void MouseEvents::Run() {
    const PrimaryPointer press = PrimaryPointer::Read();
    State& s = Mouse();
    if (press.up) {
        Collider* pressed = s.pressed.get();
        // Cleared before the handlers run and even if the collider is gone, so one press gets at
        // most one OnMouseUp.
        s.pressed = {};
        if (pressed && !pressed->destroyPending()) Send(pressed->gameObject(), &Component::OnMouseUp);
    }
    if (!press.down) return;
    ui::EventSystem* system = ui::EventSystem::current();
    if (system && system->IsPointerOverGameObject(press.pointerId)) return;
    Collider* hit = ColliderUnderPointer(press.position);
    if (!hit) return;
    s.pressed = Ref<Collider>(hit);
    Send(hit->gameObject(), &Component::OnMouseDown);
}

void MouseEvents::Send(GameObject& owner, void (Component::*hook)()) {
    // Handlers may add or destroy components of the object.
    const Snapshot<Ref<Component>> comps(owner.components(),
                                         [](const auto& c) { return Ref<Component>(c.get()); });
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Checked just before each call, since an earlier handler may have destroyed or disabled
        // this component.
        if (c && !c->destroyPending() && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void MouseEvents::Reset() {
    Mouse().pressed = {};
}

}  // namespace engine
