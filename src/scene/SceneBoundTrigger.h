#pragma once

#include <memory>

#include "engine/Component.h"

// On a trigger volume at a field's edge: the player walking into it raises "event_scene_trigger_bound",
// and the current scene decides whether the player leaves.
class SceneBoundTrigger : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SceneBoundTrigger>(*this);
    }
    // Scene assets carry it by this type name.
    static void RegisterType();

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
