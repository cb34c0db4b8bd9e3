#pragma once

#include <memory>

#include "scene/DoorBehavior.h"

// One leaf of a bunker's sliding door: it slides one unit along its own x axis, the left leaf to the left,
// the right one to the right; the doorway's blocker is its parent.
class FortressDoor : public DoorBehavior {
public:
    FortressDoor() = default;
    FortressDoor(const FortressDoor&) = default;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<FortressDoor>(*this);
    }
    // Assets carry it by this type name.
    static void RegisterType();

protected:
    void Start() override { type = DoorType::Fortress; }
    // Without animation the leaf is put in place and the move ends at once.
    void RunDoorAnime(bool withAnimation) override;
    engine::GameObject* blocker() const override;
    engine::Transform* moved() const override { return &transform(); }
};
