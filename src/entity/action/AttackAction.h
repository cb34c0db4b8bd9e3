#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "entity/action/ActionBase.h"

class EntityActor;
class IEntity;

// Swings at a target and hits it at the swing's key time; swings again while the owner keeps attacking. A
// new Attack request only changes the target. A death or a walk stops it.
class AttackAction : public ActionBase {
public:
    ~AttackAction() override;

    ActionType type() const override { return ActionType::Attack; }
    bool isOnly() const override { return true; }
    // [target IEntity, may be null].
    void SetData(const Args& data) override;
    void Start() override;
    void Update(uint32_t deltaTime) override;
    bool AllowStopByType(ActionType type) const override {
        return type == ActionType::Die || type == ActionType::Move;
    }
    void Dispose() override;

    const std::shared_ptr<IEntity>& target() const { return m_Target; }
    // Milliseconds from the swing's start to its hit.
    uint32_t keys() const { return m_Keys; }

private:
    void StartAttack();
    void LookAtTarget() const;
    void ResetPlayerState();
    void OnPlayComplete(const std::string& name);
    void Unsubscribe();

    std::shared_ptr<IEntity> m_Target;
    std::string m_AnimName;
    uint32_t m_Keys = 0;
    uint32_t m_CurrentTime = 0;
    bool m_Hited = false;
    bool m_IsSneak = false;
    engine::Ref<EntityActor> m_Actor;
    int m_PlayToken = 0;
};
