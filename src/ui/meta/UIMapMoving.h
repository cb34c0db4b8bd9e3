#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Component.h"

// On the player's marker on the world map: the points of the drawn trip still ahead of it.
class UIMapMoving : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIMapMoving>(*this); }

    std::vector<glm::vec3> points;
};
