#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "entity/Container.h"
#include "entity/IActionOwner.h"
#include "game/ChangeHandler.h"

class ActionManager;
class CorpseVO;

// A dead player's body that can be looted: dressed in its record's body parts, it falls with its die
// animation where the player died.
class Corpse : public Container, public IActionOwner {
public:
    using Container::Container;
    ~Corpse() override;

    // Loads the body, puts an action manager that allows only dying on the root, stands at the death
    // position, becomes lootable and falls.
    void Init(std::shared_ptr<IEntityVO> data) override;

    IEntityView* view() const override { return Container::view(); }
    EntityActor* actor() const override;
    // Nothing assigns them: a corpse only falls.
    std::string currentAnim() const override { return {}; }
    std::string defaultAnim() const override { return {}; }
    std::string moveAnim() const override { return {}; }
    std::string attackAnim() const override { return {}; }
    float attackSpeed() const override { return 0.0f; }
    std::string animKeysName() const override { return {}; }
    bool isSneak() const override { return false; }
    bool attacking() const override { return false; }
    bool isMoving() const { return false; }
    // Dies.
    void DoDefaultAction() override;
    void DoAction(ActionType type, const Args& args) override;

    const std::shared_ptr<CorpseVO>& vo() const { return m_Vo; }
    ActionManager* actionManager() const { return m_ActionManager.get(); }
    // Nothing raises it.
    ChangeHandler<const std::string&> OnPlayComplete;

protected:
    void CreateView() override;
    // The action manager is disposed with the body.
    void OnDestroy() override;

private:
    void DisposeActions();

    std::shared_ptr<CorpseVO> m_Vo;
    engine::Ref<ActionManager> m_ActionManager;
};
