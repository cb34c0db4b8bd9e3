#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Component.h"

// Marks a place of a generated scene: its index, the item placed there and the loot it may hold. Layout
// component "GenSceneItem" with {"index": 0, "id": 30001, "position": [x, y, z], "lootList": [4, 5]}.
class GenSceneItem : public engine::Component {
public:
    int32_t index = 0;
    int32_t id = 0;
    glm::vec3 position{0.0f};
    std::vector<int32_t> lootList;

    std::unique_ptr<engine::Component> Clone() const override;

    // Registers the layout component.
    static void RegisterType();
};
