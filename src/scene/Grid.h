#pragma once

#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class TileVO;

// One tile of the home's build grid: a pooled "tile.model" instance on the tile's centre, hidden until the
// grid is shown.
class Grid {
public:
    static constexpr const char* kModel = "tile.model";
    static constexpr int kPoolSize = 50;

    Grid(const TileVO& tile, engine::Transform* parent);
    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    void Show();
    void Hide();
    // Back to the pool; later calls do nothing.
    void Destroy();

    engine::GameObject* instance() const { return m_Instance.get(); }

private:
    engine::Ref<engine::GameObject> m_Instance;
};
