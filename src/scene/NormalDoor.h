#pragma once

#include <memory>

#include "scene/DoorBehavior.h"

// A swinging door: its parent turns a quarter about its own vertical axis, away from the visitor, and back;
// the doorway's blocker is the parent's parent.
class NormalDoor : public DoorBehavior {
public:
    NormalDoor() = default;
    NormalDoor(const NormalDoor&) = default;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<NormalDoor>(*this); }
    // Assets carry it by this type name.
    static void RegisterType();

protected:
    void Start() override { type = DoorType::Normal; }
    // Opening turns even without animation; a close without animation puts the door shut at once.
    void RunDoorAnime(bool withAnimation) override;
    engine::GameObject* blocker() const override;
    engine::Transform* moved() const override;
    // Degrees of the opening turn about the vertical axis.
    virtual float OpenTurn(bool forward) const { return forward ? -90.0f : 90.0f; }
};
