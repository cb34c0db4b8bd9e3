/*
 * Opens the container the local player is visiting. Start asks OpeningTime for a delay: a negative
 * answer requests the opening from the hoster at once, while zero or more shows the progress hud,
 * whose callback OnOpened makes the same request. Dispose hides the hud again.
 */
#include "entity/action/OpenBoxAction.h"

#include "config/BagConfig.h"
#include "config/ResourceDD.h"
#include "entity/EntityActor.h"
#include "entity/Hoster.h"
#include "entity/Player.h"
#include "entity/Resource.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "scene/ResourceUtil.h"
#include "scene/ResourceVO.h"

namespace {
// The opening time of a closed box with a bag, in seconds; negative for anything opened at once.
float OpeningTime(const IVisit& visit) {
    const auto* resource = dynamic_cast<const Resource*>(&visit);
    const auto record = resource ? std::dynamic_pointer_cast<ResourceVO>(resource->data()) : nullptr;
    const auto& row = record ? record->config() : nullptr;
    // A missing row, a row that is no box and a box without a bag all give -1, as does a bag id
    // with no config entry further down.
    if (!row || !ResourceUtil::IsBox(row->type) || row->bagid == 0) return -1.0f;
    if (record->proto() && record->proto()->isopened() != 0) return -1.0f;
    const auto bag = BagConfig::Instance().GetItem(row->bagid);
    return bag ? static_cast<float>(bag->opentime) : -1.0f;
}
}  // namespace

void OpenBoxAction::Start() {
    m_Player = dynamic_cast<Player*>(owner);
    const auto visit = m_Player ? m_Player->visit() : nullptr;
    if (!visit) {
        m_Player = nullptr;
        Finish();
        return;
    }
    // Kept weakly, so a container that disappears while the hud fills is not held alive; OnOpened
    // then finds nothing to lock and stops.
    m_Visit = visit;
    const float seconds = OpeningTime(*visit);
    if (seconds < 0.0f) {
        Account::Instance().hoster().OpenBox(visit);
        return;
    }
    if (EntityActor* actor = m_Player->actor()) actor->Play("caiji");
    m_Player->ShowOpenHud(seconds, [this] { OnOpened(); });
}

void OpenBoxAction::OnOpened() {
    const auto visit = m_Visit.lock();
    if (!owner || !visit) return;
    Account::Instance().hoster().OpenBox(visit);
    if (const auto* entity = dynamic_cast<const IEntity*>(visit.get()))
        BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_VISIBLE, Args{entity->uuid(), 0, 3});
}

void OpenBoxAction::Dispose() {
    if (m_Player) m_Player->HideOpenHud();
    m_Player = nullptr;
    m_Visit.reset();
    ActionBase::Dispose();
}
