/*
 * Connects the physics components to layouts: for each component name it registers a reader that
 * copies properties from a LayoutProps onto a component. The readers are layered, so what
 * colliders have in common is read in one place and the capsule's properties are added on top. A
 * value is set only when its lookup yields one, so a property absent from the layout leaves the
 * component's default in place.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/GameObject.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LayoutProps.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using nlohmann::json;

void ReadCollider(Collider& c, const LayoutProps& p) {
    if (auto v = p.Bool("isTrigger")) c.setIsTrigger(*v);
    if (auto v = p.Vec3("center")) c.setCenter(*v);
}

// Also serves CharacterController, which converts to CapsuleCollider&, so a property added here
// reaches both components.
void ReadCapsule(CapsuleCollider& c, const LayoutProps& p) {
    ReadCollider(c, p);
    if (auto v = p.Float("radius")) c.setRadius(*v);
    if (auto v = p.Float("height")) c.setHeight(*v);
    if (auto v = p.Enum<int>("direction", 3)) c.setDirection(*v);
}

}  // namespace

void PhysicsTypes::Register() {
    LayoutProps::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const LayoutProps& p) {
        ReadCollider(c, p);
        if (auto v = p.Vec3("size")) c.setSize(*v);
    });
    LayoutProps::Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const LayoutProps& p) {
        ReadCollider(c, p);
        if (auto v = p.Float("radius")) c.setRadius(*v);
    });
    LayoutProps::Register<CapsuleCollider>("CapsuleCollider", ReadCapsule);
    // The shared capsule properties come first, then the three that only the controller reads.
    LayoutProps::Register<CharacterController>("CharacterController",
                                               [](CharacterController& c, const LayoutProps& p) {
                                                   ReadCapsule(c, p);
                                                   if (auto v = p.Float("slopeLimit")) c.slopeLimit = *v;
                                                   if (auto v = p.Float("stepOffset")) c.stepOffset = *v;
                                                   if (auto v = p.Float("skinWidth")) c.skinWidth = *v;
                                               });
    LayoutProps::Register<MeshCollider>("MeshCollider", [](MeshCollider& c, const LayoutProps& p) {
        ReadCollider(c, p);
        if (auto v = p.Bool("convex")) c.convex = *v;
    });
    // A body is not read as a collider: ReadCollider is not called, so "isTrigger" and "center"
    // are not looked up. The velocity is not read either and starts at zero.
    LayoutProps::Register<Rigidbody>("Rigidbody", [](Rigidbody& c, const LayoutProps& p) {
        if (auto v = p.Bool("isKinematic")) c.isKinematic = *v;
        if (auto v = p.Bool("useGravity")) c.useGravity = *v;
    });
}

}  // namespace engine
