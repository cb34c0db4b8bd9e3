/*
 * Makes the player gather the resource it is visiting. Start checks the visit and the table row,
 * then either picks the resource up with a single request or equips a tool and swings through
 * Collect. Each finished tool animation reaches OnToolCollectComplete, which can swing again,
 * while a pick-up goes straight to OnCollectComplete. The player, target and record found in Start
 * are used by all later steps until Dispose drops them.
 */
#include "entity/action/CollectAction.h"

#include <string>

#include "config/ResourceDD.h"
#include "config/TextConfig.h"
#include "engine/Transform.h"
#include "entity/EntityActor.h"
#include "entity/Hoster.h"
#include "entity/Player.h"
#include "entity/Resource.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/EquipVO.h"
#include "game/InventoryManager.h"
#include "scene/BaseScene.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"

CollectAction::~CollectAction() {
    Unsubscribe();
}

void CollectAction::Start() {
    m_AnimComplete = false;
    m_Player = dynamic_cast<Player*>(owner);
    const auto visit = m_Player ? m_Player->visit() : nullptr;
    auto resource = std::dynamic_pointer_cast<Resource>(visit);
    // Covers an owner that is not a Player, no visit at all and a visit to something else. Finish
    // may dispose this action, so Start returns right after it.
    if (!resource) {
        Finish();
        return;
    }
    m_Player->SetState(BasePlayer::State::Normal);
    // Shared ownership keeps the resource usable here even after CheckExhausted has removed it
    // from the scene.
    m_Target = std::move(resource);
    m_TargetVO = std::dynamic_pointer_cast<ResourceVO>(m_Target->data());
    const engine::Transform* at = m_Target->view() ? m_Target->view()->transform() : nullptr;
    if (at && m_Player->view()) m_Player->view()->LookAt(at->position());
    const auto& row = m_TargetVO ? m_TargetVO->config() : nullptr;
    if (!row) {
        Debugger::LogWarning("[CollectAction] the resource has no table row: uuid = " +
                             std::to_string(m_Target->uuid()));
        Finish();
        return;
    }
    if (row->needPropId == 0) {
        PickUp();
        return;
    }
    const auto tool =
        std::dynamic_pointer_cast<EquipVO>(InventoryManager::Instance().FindCollectTool(row->needPropId));
    // Ending before SwitchMain leaves m_AnimComplete false, so Dispose has no main item to reset.
    if (!tool) {
        m_Player->ShowTextTip(
            row->type == "tree"
                ? TextConfig::GetLanguangeString("TIP_TOOL_FOR_WOOD1", "You need to build a Hatchet")
                : TextConfig::GetLanguangeString("TIP_TOOL_FOR_STONE1", "You need to build a Pickaxe"));
        Finish();
        return;
    }
    m_Player->SwitchMain(tool);
    if (row->type == "tree") {
        m_State = ToolState::Famu;
    } else if (row->type == "bourock") {
        m_State = ToolState::Wakuang;
    } else {
        // Any other type that needs a tool gets it in hand but is gathered once, with the pick-up
        // animation.
        PickUp();
        return;
    }
    if (EntityActor* actor = m_Player->actor()) {
        m_Actor = engine::Ref<EntityActor>(actor);
        m_CompleteToken =
            actor->onComplete.Add([this](const std::string& name) { OnToolCollectComplete(name); });
    }
    Collect();
}

void CollectAction::PickUp() {
    if (EntityActor* actor = m_Player->actor()) {
        m_Actor = engine::Ref<EntityActor>(actor);
        m_CompleteToken = actor->onComplete.Add([this](const std::string& name) { OnCollectComplete(name); });
        actor->Play("jiandongxi");
    }
    // Sent as the animation starts, so stopping the action later does not take the request back.
    Account::Instance().hoster().Collect(m_Target->uuid());
}

void CollectAction::Collect() {
    // Start lets only Famu and Wakuang get this far, so whatever is not Wakuang is a famu swing.
    if (EntityActor* actor = m_Player->actor())
        actor->Play(m_State == ToolState::Wakuang ? "wakuang" : "famu");
    Account::Instance().hoster().Collect(m_Target->uuid());
    m_Target->DoCollectOnce();
}

void CollectAction::OnToolCollectComplete(const std::string& name) {
    if (!owner) return;
    const bool visiting = std::dynamic_pointer_cast<Resource>(m_Player->visit()) != nullptr;
    // Tested between swings, so letting go of the button ends the work after a whole animation.
    if (!visiting || !m_Player->collecting) {
        OnCollectComplete(name);
        return;
    }
    if (CheckExhausted()) return;
    Collect();
}

bool CollectAction::CheckExhausted() {
    if (m_Exhausted) return true;
    // Without a record the resource never counts as used up; with one, step 1 still allows a swing
    // and step 0 removes it.
    if (!m_TargetVO || m_TargetVO->step > 0) return false;
    m_Exhausted = true;
    m_Target->setInteractive(false);
    const int64_t uuid = m_Target->uuid();
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{uuid, 2});
    BaseScene* scene = SceneManager::HasInstance() ? SceneManager::Instance().scene() : nullptr;
    if (scene && scene->data()) scene->data()->RemoveEntity(uuid);
    return true;
}

void CollectAction::OnCollectComplete(const std::string&) {
    if (!owner) return;
    // The last swing may have used the resource up. This has to precede Finish, since Dispose
    // clears the target.
    CheckExhausted();
    // Set before Finish, because Dispose may run inside it and reads the flag to decide on
    // ResetMain.
    m_AnimComplete = true;
    Finish();
}

void CollectAction::Unsubscribe() {
    if (EntityActor* actor = m_Actor.get()) actor->onComplete.Remove(m_CompleteToken);
    m_Actor = engine::Ref<EntityActor>();
    m_CompleteToken = 0;
}

void CollectAction::Dispose() {
    // A death in mid-swing leaves the flag false, so the main item is not reset.
    if (m_AnimComplete && m_Player) m_Player->ResetMain();
    Unsubscribe();
    m_Target = nullptr;
    m_TargetVO = nullptr;
    m_Player = nullptr;
    m_AnimComplete = m_Exhausted = false;
    m_State = ToolState::None;
    ActionBase::Dispose();
}
