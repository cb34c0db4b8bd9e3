/*
 * Sets up a dead body as a visitable entity whose action manager knows a single action, Die. Init
 * places it where the death happened and starts that action, which is also its default. The
 * manager is disposed by OnDestroy or, failing that, by the destructor.
 */
#include "entity/Corpse.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entity/CorpseView.h"
#include "entity/action/ActionManager.h"
#include "game/CorpseVO.h"

Corpse::~Corpse() {
    DisposeActions();
}

void Corpse::CreateView() {
    SetView(std::make_unique<CorpseView>(id()));
}

void Corpse::Init(std::shared_ptr<IEntityVO> data) {
    Container::Init(std::move(data));
    engine::GameObject* root = view() ? view()->gameObject() : nullptr;
    // A second Init keeps the existing manager instead of adding another to the root.
    if (root && !m_ActionManager.get()) {
        m_ActionManager = engine::Ref<ActionManager>(&root->AddComponent<ActionManager>());
        m_ActionManager->Init(this, {ActionType::Die});
    }
    // Data of another type leaves the previous record in place.
    if (auto record = std::dynamic_pointer_cast<CorpseVO>(m_Data)) m_Vo = std::move(record);
    if (root && m_Vo) root->transform().setPosition(m_Vo->deathPositioin());
    setInteractive(true);
    DoDefaultAction();
}

EntityActor* Corpse::actor() const {
    const auto* body = dynamic_cast<const CorpseView*>(view());
    return body ? body->actor() : nullptr;
}

void Corpse::DoDefaultAction() {
    DoAction(ActionType::Die, Args{});
}

void Corpse::DoAction(ActionType type, const Args& args) {
    if (ActionManager* manager = m_ActionManager.get()) manager->SetAction(type, args);
}

void Corpse::OnDestroy() {
    Container::OnDestroy();
    DisposeActions();
    m_Vo = nullptr;
}

void Corpse::DisposeActions() {
    if (ActionManager* manager = m_ActionManager.get()) manager->Dispose();
    // Emptying the reference makes a second call harmless, as when the destructor follows
    // OnDestroy.
    m_ActionManager = engine::Ref<ActionManager>();
}
