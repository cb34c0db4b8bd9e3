#pragma once

#include "entity/action/PrepareBaseAction.h"

// Walks into weapon range of the enemy, then attacks it: one swing when the attack button was released on
// the way.
class PrepareAttackAction : public PrepareBaseAction {
public:
    ActionType type() const override { return ActionType::PrepareAttack; }
    bool CheckComplete() override;
    glm::vec3 GetTargetPosition() override;
    void Complete() override;

private:
    bool TargetDead() const;
};
