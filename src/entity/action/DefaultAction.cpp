/*
 * Plays the owner's default animation and refreshes it through UpdateAnim on a repeated request or
 * a sneak change, from Start until Dispose.
 */
#include "entity/action/DefaultAction.h"

#include "entity/EntityActor.h"
#include "entity/IActionOwner.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"

DefaultAction::~DefaultAction() {
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &DefaultAction::OnSneakChange});
}

void DefaultAction::SetData(const Args&) {
    // Arguments also arrive before Start, when another action may still be playing, so nothing is
    // played yet.
    if (m_IsStart) UpdateAnim();
}

void DefaultAction::Start() {
    m_IsStart = true;
    UpdateAnim();
    BroadcastEvent::Register(EventConst::PLAYER_CHANGE_SNEAK, {this, &DefaultAction::OnSneakChange});
}

void DefaultAction::UpdateAnim() {
    if (!owner) return;
    m_Anim = owner->defaultAnim();
    // Playing the same animation again would restart it.
    if (owner->currentAnim() == m_Anim) return;
    if (EntityActor* actor = owner->actor()) actor->Play(m_Anim);
}

void DefaultAction::OnSneakChange(const Args&) {
    UpdateAnim();
}

void DefaultAction::Dispose() {
    BroadcastEvent::Unregister(EventConst::PLAYER_CHANGE_SNEAK, {this, &DefaultAction::OnSneakChange});
    m_Anim.clear();
    m_IsStart = false;
    ActionBase::Dispose();
}
