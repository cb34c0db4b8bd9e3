/*
 * Picks a follow-up idle from the type of the action before it. SetData stores that type, Start
 * either plays a matching animation or finishes at once, and a sneak change ends the idle early.
 */
#include "entity/action/IntertialIdleAction.h"

#include "config/AnimationDD.h"
#include "entity/BasePlayer.h"
#include "entity/EntityActor.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/PlayerVO.h"

IntertialIdleAction::~IntertialIdleAction() {
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &IntertialIdleAction::OnSneakChange});
}

void IntertialIdleAction::SetData(const Args& data) {
    m_LastType = data.empty() ? ActionType::None : data[0].GetEnum<ActionType>();
}

void IntertialIdleAction::Start() {
    if (!owner) return;
    m_Player = dynamic_cast<BasePlayer*>(owner);
    // Registered ahead of the branches below: Finish may dispose this action, and a registration
    // made after that would be left behind.
    BroadcastEvent::Register(EventConst::PLAYER_CHANGE_SNEAK, {this, &IntertialIdleAction::OnSneakChange});
    EntityActor* actor = owner->actor();
    if (m_LastType == ActionType::Collect) {
        const std::string playing = owner->currentAnim();
        // Only a tool swing counts. A pick-up plays "jiandongxi", so it falls through to the next
        // test and finishes.
        isCollect = playing == "famu" || playing == "wakuang";
        if (isCollect) {
            if (actor) actor->Play("idle_shuangshou");
            return;
        }
    }
    if (m_LastType != ActionType::Attack) {
        Finish();
        return;
    }
    if (owner->isSneak()) {
        if (actor) actor->Play(owner->defaultAnim());
        return;
    }
    const auto& record = m_Player ? m_Player->playerVO() : nullptr;
    const auto row = record ? record->mainWeaponAnimation() : nullptr;
    // Without a weapon row the stance falls back to "std_kongshou".
    if (actor) actor->Play(row ? row->intertialIdle : "std_kongshou");
}

void IntertialIdleAction::OnSneakChange(const Args&) {
    if (owner) Finish();
}

void IntertialIdleAction::Dispose() {
    // Has to run before m_Player is cleared below.
    if (isCollect && m_Player) m_Player->ResetMain();
    isCollect = false;
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &IntertialIdleAction::OnSneakChange});
    m_LastType = ActionType::None;
    m_Player = nullptr;
    ActionBase::Dispose();
}
