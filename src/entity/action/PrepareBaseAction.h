#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/Ref.h"
#include "entity/action/ActionBase.h"

class IEntity;
class Player;
namespace engine {
class NavMeshAgent;
}

// The local player walks its navigation agent into reach of a target, then does what the subclass does
// there. Any request replaces it.
class PrepareBaseAction : public ActionBase {
public:
    ~PrepareBaseAction() override;

    bool isOnly() const override { return true; }
    // [target IEntity].
    void SetData(const Args& data) override;
    void Start() override;
    void Update(uint32_t deltaTime) override;
    bool AllowStopByType(ActionType) const override { return true; }
    void Dispose() override;
    // In reach: nothing more to walk.
    virtual bool CheckComplete();
    virtual glm::vec3 GetTargetPosition();
    virtual void Complete();

    const std::shared_ptr<IEntity>& target() const { return m_Target; }

protected:
    std::shared_ptr<IEntity> m_Target;
    engine::Ref<engine::NavMeshAgent> m_Agent;
    Player* m_Player = nullptr;
    // The most recent destination given to the agent.
    glm::vec3 m_TargetPosition{0.0f};

private:
    void OnSneakChange(const Args& args);
};
