#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "entity/Character.h"
#include "entity/ai/BaseAI.h"

class MonsterVO;

namespace engine {
class NavMeshAgent;
}

// A monster or animal of a field: a character driven by its MonsterVO and by the behaviour its row names.
// A dead one lies where it fell and is looted like a container.
class Monster : public Character {
public:
    using Character::Character;
    using Character::Move;
    ~Monster() override;
    Monster(const Monster&) = delete;
    Monster& operator=(const Monster&) = delete;

    void Init(std::shared_ptr<IEntityVO> data) override;
    void Update(uint32_t deltaTime) override;
    void Destroy() override;

    std::string visitEffect() const override;
    std::vector<ActionType> actionList() const override;
    std::string defaultAnim() const override { return "idle"; }
    std::string moveAnim() const override { return "move"; }
    std::string attackAnim() const override { return "attack"; }
    float attackSpeed() const override { return 1.0f; }
    std::string animKeysName() const override;
    void Attack(const std::shared_ptr<IEntity>& target) override;
    void BeHit() override;
    void Die() override;

    // Walks to `position`; a walk under way only takes the new destination.
    void Move(const glm::vec3& position);

    const std::shared_ptr<MonsterVO>& monsterVO() const { return m_MonsterVO; }
    engine::NavMeshAgent* agent() const { return m_Agent.get(); }
    // Null for a dead monster or a row with no known behaviour.
    BaseAI* ai() const { return m_AI.get(); }

private:
    void onHealthChange(int amount);
    void PlayBlood(const char* path, engine::Transform* parent);
    void Unsubscribe();

    std::shared_ptr<MonsterVO> m_MonsterVO;
    engine::Ref<engine::NavMeshAgent> m_Agent;
    std::unique_ptr<BaseAI> m_AI;
    int m_HealthToken = 0;
    // The target of the running attack request: the behaviour repeats it every frame.
    std::weak_ptr<IEntity> m_AttackTarget;
};
