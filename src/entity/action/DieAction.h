#pragma once

#include "entity/action/ActionBase.h"
#include "entity/action/DamageType.h"

// Falling dead: "die" after a blow, "die3" when the body gave out. Nothing replaces it and it never ends.
class DieAction : public ActionBase {
public:
    ActionType type() const override { return ActionType::Die; }
    bool isOnly() const override { return true; }
    // Optional [DamageType]; Attack without one.
    void SetData(const Args& data) override;
    void Start() override;
    void Dispose() override;

    DamageType damageType() const { return m_DamageType; }

private:
    DamageType m_DamageType = DamageType::Attack;
};
