#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "entity/Container.h"
#include "entity/IActionOwner.h"
#include "entity/action/ActionType.h"

class ActionManager;
class CharacterView;

// A scene entity that moves, fights and dies: players and monsters. It runs its behaviour as actions of its
// action manager, and turns the screens' and the AI's requests into action requests.
class Character : public Container, public IActionOwner {
public:
    using Container::Container;

    IEntityView* view() const override { return Container::view(); }
    EntityActor* actor() const override;
    // The held value once a subclass sets one, else the state the animation driver played last.
    std::string currentAnim() const override;
    void setCurrentAnim(std::string value) { m_CurrentAnim = std::move(value); }
    std::string defaultAnim() const override { return m_DefaultAnim; }
    std::string moveAnim() const override { return m_MoveAnim; }
    std::string attackAnim() const override { return m_AttackAnim; }
    float attackSpeed() const override { return m_AttackSpeed; }
    std::string animKeysName() const override { return m_AnimKeysName; }
    bool isSneak() const override { return false; }
    bool attacking() const override { return m_Attacking; }
    void DoDefaultAction() override;
    void DoAction(ActionType type, const Args& args) override;

    // The action types this kind may run; read once, at Init.
    virtual std::vector<ActionType> actionList() const;
    void Init(std::shared_ptr<IEntityVO> data) override;
    virtual void Attack(const std::shared_ptr<IEntity>& target);
    virtual void StopAttack() { m_Attacking = false; }
    virtual void BeHit() {}
    // `input` is the joystick vector.
    virtual void Move(glm::vec2 input);
    virtual void Stop();
    virtual void Die();

    // Each completed action's type, from the action manager; the token removes the handler. 0 and nothing
    // added while no manager runs.
    int AddActionCompleteEvent(std::function<void(ActionType)> handler);
    void RemoveActionCompleteEvent(int token);

    bool isMoving() const { return m_IsMoving; }
    ActionManager* actionManager() const { return m_ActionManager.get(); }
    CharacterView* characterView() const;
    void SetFriendlyMaskColor();
    void SetEnemyMaskColor();

protected:
    void CreateView() override;
    void OnDestroy() override;

    bool m_IsMoving = false;
    bool m_Attacking = false;
    // Held values a subclass may replace; the base never assigns them.
    std::string m_CurrentAnim;
    std::string m_DefaultAnim;
    std::string m_MoveAnim;
    std::string m_AttackAnim;
    std::string m_AnimKeysName;
    float m_AttackSpeed = 0.0f;

private:
    engine::Ref<ActionManager> m_ActionManager;
    // The joystick request, reused each frame.
    Args m_MoveArgs{0.0f, 0.0f, 0.0f};
};
