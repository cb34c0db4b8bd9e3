#pragma once

#include <memory>

#include "scene/NormalDoor.h"

// A swinging gate of bars: it turns the other way round from a plain door, and its blocker is its parent.
class IronBarDoor : public NormalDoor {
public:
    IronBarDoor() = default;
    IronBarDoor(const IronBarDoor&) = default;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<IronBarDoor>(*this); }
    // Assets carry it by this type name.
    static void RegisterType();

protected:
    engine::GameObject* blocker() const override;
    float OpenTurn(bool forward) const override { return forward ? 90.0f : -90.0f; }
};
