#pragma once

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// On a guided field's model on the world map: tells "event_world_object_in_view" whenever the model goes off
// screen or comes back, so that the map can point at it from the screen's edge.
class WorldObjectViewListener : public engine::Component {
public:
    // What the map sets belongs to the map: a copy starts blank.
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<WorldObjectViewListener>();
    }

    // True when the object lies outside the camera's view; false without a camera.
    bool IsVisible() const;

    engine::Ref<engine::Camera> camera;
    int id = 0;
    std::string fieldName;

protected:
    void Update() override;

private:
    // The off-screen flag most recently reported.
    bool m_Visible = false;
};
