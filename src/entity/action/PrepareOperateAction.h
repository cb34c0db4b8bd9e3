#pragma once

#include "entity/action/PrepareBaseAction.h"

// Walks to the point in reach of the visited target on the line towards the player, then interacts with it.
class PrepareOperateAction : public PrepareBaseAction {
public:
    ActionType type() const override { return ActionType::PrepareOperate; }
    bool CheckComplete() override;
    glm::vec3 GetTargetPosition() override;
    void Complete() override;

private:
    // The target is a resource whose row asks for a tool.
    bool NeedsTool() const;
    // The visit ring's reach, one less beyond 2.
    float Reach() const;
};
