#include "entity/Player.h"

#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"

void Player::ClearVisit() {
    if (!m_Visit) return;
    BroadcastEvent::Dispatch(EventConst::VISIT_EXIT, Args{});
    m_Visit = nullptr;
}
