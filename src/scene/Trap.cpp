/*
 * Turns what lies nearest to the local player into timed damage. A scan tries the step trap at the
 * short reach first and goes on to the area check only when that finds none. Both rules deal their
 * hits through HealthChange, which alters the local health and sends the attack to the server.
 * Their timers are separate, so a step trap's remaining hits can run beside an area trap's damage.
 */
#include "scene/Trap.h"

#include <algorithm>

#include "engine/Transform.h"
#include "entity/BasePlayer.h"
#include "entity/BattleManager.h"
#include "entity/IEntity.h"
#include "entity/IEntityView.h"
#include "entity/IVisit.h"
#include "entity/Player.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/Timer.h"
#include "game/Account.h"
#include "game/IEntityVO.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "net/proto/Message.pb.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"

namespace {
constexpr float kStepReach = 0.8f;
constexpr float kAreaReach = 1.5f;
// Negative because it is added to the health: the three hits of a step trap take 30 in all.
constexpr int kTrapDamage = -10;
constexpr int kAreaPeriodSeconds = 2;
constexpr int kStepPeriodSeconds = 2;
constexpr int kStepHits = 3;
constexpr int kSlowPercent = 50;
constexpr int kSlowSeconds = 10;

int TableId(const IEntity& entity) {
    // An entity without data gets 0, which matches neither trap id.
    const auto data = entity.data();
    return data ? data->id() : 0;
}
}  // namespace

Trap::Trap() {
    BroadcastEvent::Register(EventConst::PLAYER_STOP_BODY_STATE, {this, &Trap::OnPlayerDied});
}

Trap::~Trap() {
    BroadcastEvent::Unregister(EventConst::PLAYER_STOP_BODY_STATE, {this, &Trap::OnPlayerDied});
    // Both timer callbacks capture this object, so the timers have to end with it.
    StopHoldHurt();
    StopHoldHealthChange();
}

std::shared_ptr<IEntity> Trap::FindNear(float distance) {
    const BaseScene* scene = SceneManager::Instance().scene();
    const auto player = BasePlayer::self();
    if (!scene || !player) return nullptr;
    const auto visit = scene->FindClosest(*player, distance);
    auto* entity = dynamic_cast<IEntity*>(visit.get());
    // Points at the entity but shares ownership with the visit, so the found object stays alive
    // while the caller uses it.
    return entity ? std::shared_ptr<IEntity>(visit, entity) : nullptr;
}

void Trap::ScanTrap() {
    const auto near = FindNear(kStepReach);
    if (!near || TableId(*near) != kStepTrapId) {
        AreaTrap();
        return;
    }
    const int64_t uuid = near->uuid();
    // The timer keeps its own copy of the uuid, so the later hits still name this trap after it
    // has left the scene.
    HoldHealthChange(kTrapDamage, kStepPeriodSeconds, kStepHits, uuid);
    if (const auto self = Account::self()) self->AdddPeriodMoveSpeed(kSlowPercent, kSlowSeconds);
    RemoveTrap(uuid);
}

// The damage runs only while the area trap is the nearest thing found: stepping next to anything else, or
// away from everything, stops it.
void Trap::AreaTrap() {
    const auto near = FindNear(kAreaReach);
    if (near && TableId(*near) == kAreaTrapId) {
        const int64_t uuid = near->uuid();
        // Still the same trap: its timer keeps running, and repeated scans add no extra hits.
        if (uuid == m_nowTrap_uuid) return;
        m_nowTrap_uuid = uuid;
        HealthChange(kTrapDamage, uuid);
        StopHoldHurt();
        m_HoldHurtTimer = Timer::Create(
            kAreaPeriodSeconds, [this, uuid](const Arg&) { HealthChange(kTrapDamage, uuid); }, {}, true);
        m_HoldHurtTimer->Start();
        return;
    }
    if (m_nowTrap_uuid == -1) return;
    m_nowTrap_uuid = -1;
    StopHoldHurt();
}

void Trap::HoldHealthChange(int val, int time, int count, int64_t attackerUuid) {
    HealthChange(val, attackerUuid);
    // A new series replaces the one still running, whose remaining hits are dropped.
    StopHoldHealthChange();
    // The hit above is already spent: a count of 3 leaves 2 repeats, at 2 and 4 seconds when the
    // time is 2. A count of 1 or less starts no timer.
    m_HoldNum.num = std::max(0, count - 1);
    if (m_HoldNum.num <= 0) return;
    m_HoldHealthChangeTimer = Timer::Create(
        time,
        [this, val, attackerUuid](const Arg&) {
            --m_HoldNum.num;
            // Stopped before the hit: the hit may end the player, whose death clears the timers.
            if (m_HoldNum.num <= 0) StopHoldHealthChange();
            HealthChange(val, attackerUuid);
        },
        {}, true);
    m_HoldHealthChangeTimer->Start();
}

void Trap::HealthChange(int val, int64_t attackerUuid) {
    const auto record = Account::self();
    const auto player = BasePlayer::self();
    const engine::Transform* at = player && player->view() ? player->view()->transform() : nullptr;
    // Checked before the health changes, so a hit that cannot be reported with a position is not
    // applied locally either.
    if (!record || !at) {
        Debugger::LogWarning("Trap: no local player to hurt");
        return;
    }
    record->AddHealth(val);
    proto::Vector2Proto position;
    position.set_x(at->position().x);
    // The wire position is two-dimensional and lies on the ground plane, so world z travels as y.
    position.set_y(at->position().z);
    BattleManager::Instance().SendAttack(attackerUuid, record->uuid(), position, 0);
}

void Trap::RemoveTrap(int64_t uuid) {
    if (const BaseScene* scene = SceneManager::Instance().scene(); scene && scene->data())
        scene->data()->RemoveEntity(uuid);
    proto::Message::CS_BuildDestroy request;
    request.set_uuid(uuid);
    GameServer::Instance().Send(request);
}

void Trap::StopHoldHurt() {
    if (m_HoldHurtTimer) m_HoldHurtTimer->Destroy();
    m_HoldHurtTimer = nullptr;
}

void Trap::StopHoldHealthChange() {
    if (m_HoldHealthChangeTimer) m_HoldHealthChangeTimer->Destroy();
    m_HoldHealthChangeTimer = nullptr;
}

void Trap::OnPlayerDied(const Args&) {
    // With -1 the same area trap counts as new at the next scan and can start its damage again.
    m_nowTrap_uuid = -1;
    m_HoldNum.num = 0;
    StopHoldHurt();
    StopHoldHealthChange();
}
