/*
 * Turns requests such as attack, move and die into actions of an ActionManager that Init adds to
 * the view's root object. Every request passes through DoAction, which drops it while there is no
 * manager, so Init has to come first. The moving and attacking flags are kept here, apart from the
 * actions, and change even when a request is dropped.
 */
#include "entity/Character.h"

#include "engine/GameObject.h"
#include "entity/CharacterView.h"
#include "entity/EntityActor.h"
#include "entity/action/ActionManager.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"

EntityActor* Character::actor() const {
    const CharacterView* shown = characterView();
    return shown ? shown->actor() : nullptr;
}

std::string Character::currentAnim() const {
    if (!m_CurrentAnim.empty()) return m_CurrentAnim;
    const EntityActor* driver = actor();
    return driver ? driver->animName() : std::string();
}

CharacterView* Character::characterView() const {
    return dynamic_cast<CharacterView*>(view());
}

void Character::CreateView() {
    SetView(std::make_unique<CharacterView>(id()));
}

std::vector<ActionType> Character::actionList() const {
    return {ActionType::Default, ActionType::Attack, ActionType::Die,
            ActionType::Hurt,    ActionType::Move,   ActionType::Dead};
}

void Character::Init(std::shared_ptr<IEntityVO> data) {
    Container::Init(std::move(data));
    CharacterView* shown = characterView();
    engine::GameObject* root = shown ? shown->gameObject() : nullptr;
    // With no CharacterView or root object the character stays without a manager, and later action
    // requests do nothing.
    if (!root) return;
    ActionManager& manager = root->AddComponent<ActionManager>();
    m_ActionManager = engine::Ref<ActionManager>(&manager);
    manager.Init(this, actionList());
}

void Character::DoAction(ActionType type, const Args& args) {
    if (ActionManager* manager = m_ActionManager.get()) manager->SetAction(type, args);
}

void Character::DoDefaultAction() {
    DoAction(ActionType::Default, Args{});
}

void Character::Attack(const std::shared_ptr<IEntity>& target) {
    // Stays set until StopAttack or OnDestroy; the end of the attack action does not clear it
    // here.
    m_Attacking = true;
    DoAction(ActionType::Attack, Args{target});
}

void Character::Move(glm::vec2 input) {
    m_IsMoving = true;
    // Slot 0 holds the squared length, which avoids a square root: input (0.3, 0.4) is stored as
    // 0.25, 0.3, 0.4. The move action must read the slots in this order.
    m_MoveArgs.Set(0, input.x * input.x + input.y * input.y);
    m_MoveArgs.Set(1, input.x);
    m_MoveArgs.Set(2, input.y);
    DoAction(ActionType::Move, m_MoveArgs);
}

void Character::Stop() {
    m_IsMoving = false;
    DoDefaultAction();
}

void Character::Die() {
    // The body can be visited from now on; ReceiveAttack later confirms this for a monster or
    // removes it.
    setInteractive(true);
    DoAction(ActionType::Die, Args{});
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{uuid(), 1});
}

int Character::AddActionCompleteEvent(std::function<void(ActionType)> handler) {
    ActionManager* manager = m_ActionManager.get();
    return manager ? manager->onComplete.Add(std::move(handler)) : 0;
}

void Character::RemoveActionCompleteEvent(int token) {
    if (ActionManager* manager = m_ActionManager.get()) manager->onComplete.Remove(token);
}

void Character::SetFriendlyMaskColor() {
    if (CharacterView* shown = characterView()) shown->SetFriendlyMaskColor();
}

void Character::SetEnemyMaskColor() {
    if (CharacterView* shown = characterView()) shown->SetEnemyMaskColor();
}

void Character::OnDestroy() {
    Container::OnDestroy();
    m_CurrentAnim.clear();
    m_IsMoving = false;
    m_Attacking = false;
    // Disposed before the reference is emptied, since the manager can't be reached afterwards;
    // requests that come later are then ignored.
    if (ActionManager* manager = m_ActionManager.get()) manager->Dispose();
    m_ActionManager = engine::Ref<ActionManager>();
}
