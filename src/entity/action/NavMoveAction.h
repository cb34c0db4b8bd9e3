#pragma once

#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "entity/action/ActionBase.h"

class Monster;
namespace engine {
class NavMeshAgent;
}

// A monster walks its navigation agent to a point; a new NavMove request only moves the point. Any request
// replaces it.
class NavMoveAction : public ActionBase {
public:
    static constexpr float kNearEnough = 1.0f;

    ActionType type() const override { return ActionType::NavMove; }
    bool isOnly() const override { return true; }
    // [destination]: a glm::vec3 object, or its three floats x, y, z (which a reused array passes without
    // allocating).
    void SetData(const Args& data) override;
    void Start() override;
    void Update(uint32_t deltaTime) override;
    bool AllowStopByType(ActionType) const override { return true; }
    void Dispose() override;

    const glm::vec3& destination() const { return m_Position; }

private:
    glm::vec3 m_Position{0.0f};
    bool m_UpdatePosition = false;
    engine::Ref<engine::NavMeshAgent> m_Agent;
    Monster* m_Monster = nullptr;
};
