/*
 * Keeps the player's live state and applies time, food and damage to it. Hunger and thirst share
 * one path: StartMeter runs a timer, TickMeter counts down, sends the request and hands a locally
 * built reply to the OnConsume handler, which lowers the meter through AddHunger or AddThirsty.
 * Bleeding has its own timer and ends in AddHealth. Health lives in the record and the meters
 * outside it. The Add methods apply limits, while the Sync methods set a value outright.
 */
#include "game/PlayerVO.h"

#include <algorithm>

#include "config/FeedConfig.h"
#include "config/PlayerConfig.h"
#include "engine/Transform.h"
#include "entity/IEntity.h"
#include "entity/IEntityView.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/Timer.h"
#include "framework/Vector3Ex.h"
#include "game/Account.h"
#include "game/EquipVO.h"
#include "game/InventoryManager.h"
#include "net/GameServer.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"
#include "scene/WorldManager.h"

PlayerVO::PlayerVO(std::shared_ptr<proto::PlayerProto> proto) : m_Proto(std::move(proto)) {
    if (!m_Proto) m_Proto = std::make_shared<proto::PlayerProto>();
    m_Config = PlayerConfig::Instance().GetItem(m_Proto->id());
    m_BodyPartDict = BodyPartDict(m_Config.get());
    // A missing row is replaced by a default PlayerDD, so the meter setup below needs no null
    // checks.
    const PlayerDD row = m_Config ? *m_Config : PlayerDD{};
    // consumeTime is the full period and currentTime the countdown within it, so both start equal.
    hungerSystem.currentTime = hungerSystem.consumeTime = row.hungerSpeed;
    hungerSystem.value = m_Proto->hunger();
    hungerSystem.damageNum = row.hungerDamage;
    thirstySystem.currentTime = thirstySystem.consumeTime = row.thirstSpeed;
    thirstySystem.value = m_Proto->thirst();
    thirstySystem.damageNum = row.thirstDamage;
    bleedInterval = currentBleedTime = row.bleedSpeed;

    // The equipment bag shares the player record's own equipment record.
    std::shared_ptr<proto::BagProto> equips;
    // This shared_ptr points at the nested message but shares ownership of the whole player
    // record, so the equipment record stays valid after Destroy lets go of m_Proto.
    if (m_Proto->has_equips()) equips = std::shared_ptr<proto::BagProto>(m_Proto, m_Proto->mutable_equips());
    m_Equips = std::make_shared<EquipsVO>(std::move(equips));
    m_Equips->onChange.Add([this](int index) { onEquipChange(index); });
    RegisterMsg();
}

PlayerVO::~PlayerVO() {
    Dispose();
}

void PlayerVO::RegisterMsg() {
    GameServer& server = GameServer::Instance();
    server.Register(this, &PlayerVO::OnGetReviveMsg);
    m_Server = engine::Ref<GameServer>(&server);
}

// The destructor calls this again after an explicit Dispose, so every step has to bear a second
// run: DestroyTimer skips null pointers, and m_Server is reset to an empty reference.
void PlayerVO::Dispose() {
    DestroyTimer(hungerSystem.timer);
    DestroyTimer(thirstySystem.timer);
    DestroyTimer(m_bleedTimer);
    DestroyTimer(m_periodMoveSpeedTimer);
    if (GameServer* server = m_Server.get()) server->UnRegister(this, &PlayerVO::OnGetReviveMsg);
    m_Server = engine::Ref<GameServer>();
}

// Takes the pointer by reference so that the member itself becomes null, which lets the `if
// (!timer)` checks elsewhere create a new timer.
void PlayerVO::DestroyTimer(std::shared_ptr<Timer>& timer) {
    if (!timer) return;
    timer->Destroy();
    timer = nullptr;
}

// Once the record is gone AddHealth returns early, but the hunger and thirst values can still
// change.
void PlayerVO::Destroy() {
    onEquipChange.Clear();
    m_Proto = nullptr;
    m_Config = nullptr;
}

// A main-hand item that is not an EquipVO gives null, just like an empty hand, and the callers
// then use their defaults.
std::shared_ptr<EquipVO> PlayerVO::mainWeapon() const {
    return m_Equips ? std::dynamic_pointer_cast<EquipVO>(m_Equips->FindByPart(EquipPart::Main)) : nullptr;
}

std::shared_ptr<PropVO> PlayerVO::assistProp() const {
    return m_Equips ? m_Equips->FindByPart(EquipPart::Assist) : nullptr;
}

std::shared_ptr<const AnimationDD> PlayerVO::mainWeaponAnimation() const {
    const auto weapon = mainWeapon();
    return weapon && weapon->equipData() ? weapon->equipData()->animationDD : nullptr;
}

// The weapon's range replaces the player's own instead of adding to it; attack() follows the same
// rule.
float PlayerVO::range() const {
    const auto weapon = mainWeapon();
    if (weapon && weapon->equipData()) return weapon->equipData()->range;
    return m_Config ? static_cast<float>(m_Config->range) : 0.0f;
}

int PlayerVO::attack() const {
    const auto weapon = mainWeapon();
    if (weapon && weapon->equipData()) return weapon->equipData()->attack;
    return m_Config ? m_Config->attack : 0;
}

// Unlike range and attack, the equipment's defense is added to the player's own.
int PlayerVO::defense() const {
    const int own = m_Config ? m_Config->defense : 0;
    return own + (m_Equips ? m_Equips->defense() : 0);
}

float PlayerVO::attackSpeed() const {
    const auto weapon = mainWeapon();
    return weapon && weapon->equipData() ? weapon->equipData()->attackSpeed : 1.0f;
}

int PlayerVO::moveSpeed() const {
    const int own = m_Config ? m_Config->moveSpeed : 0;
    // The higher of the two speeds counts, not their sum. The 64-bit type keeps the multiplication
    // by the percentage from overflowing.
    const int64_t speed = std::max(own, m_Equips ? m_Equips->moveSpeed() : 0);
    // Integer division drops the fraction: speed 5 with a cut of 30 gives 350 / 100 = 3.
    return static_cast<int>(speed * (100 - m_periodMoveSpeed) / 100);
}

std::string PlayerVO::GetBodyAssetPath(EquipPart key) const {
    return m_BodyPartDict.Get(key);
}

void PlayerVO::AdddPeriodMoveSpeed(int speed, int dalyTime) {
    // An equal cut passes and restarts the time. After a cut of 30, a cut of 20 is ignored and one
    // of 50 replaces it.
    if (speed < m_periodMoveSpeed) return;
    m_periodMoveSpeed = speed;
    // One timer per player: each accepted cut restarts it, so an earlier cut's timer cannot end a later one.
    if (!m_periodMoveSpeedTimer) {
        m_periodMoveSpeedTimer = Timer::Create(dalyTime, [this](const Arg&) { m_periodMoveSpeed = 0; });
    }
    // A reused timer was created with an earlier duration, so the new one has to be set here.
    m_periodMoveSpeedTimer->Reset(dalyTime);
    m_periodMoveSpeedTimer->Start();
}

// --- Hunger and thirst ---

void PlayerVO::StartDigestion() {
    StartHungerTimer();
    StartThirstyTimer();
}

// The timers are stopped but kept. A later start begins a full countdown instead of resuming the
// old one, because StartMeter resets currentTime.
void PlayerVO::StopDigestion() {
    StopHungerTimer();
    StopThirstyTimer();
}

void PlayerVO::StopDigestionAndBleed(const Args&) {
    StopDigestion();
    StopBleeding();
}

void PlayerVO::StartMeter(DigestionSystem& meter, void (PlayerVO::*tick)()) {
    // An empty meter has nothing left to lose, so its timer is not started.
    if (meter.value <= 0) return;
    // The timer is created on the first start and reused afterwards. tick selects the hunger or
    // the thirst check that it runs.
    if (!meter.timer)
        meter.timer = Timer::Create(
            1, [this, tick](const Arg&) { (this->*tick)(); }, {}, true);
    meter.timer->Reset(1);
    meter.timer->Start();
    meter.currentTime = meter.consumeTime;
}

void PlayerVO::StartHungerTimer() {
    StartMeter(hungerSystem, &PlayerVO::CheckConsumeHunger);
}
void PlayerVO::StartThirstyTimer() {
    StartMeter(thirstySystem, &PlayerVO::CheckConsumeThirsty);
}

void PlayerVO::StopHungerTimer() {
    if (hungerSystem.timer) hungerSystem.timer->Stop();
}

void PlayerVO::StopThirstyTimer() {
    if (thirstySystem.timer) thirstySystem.timer->Stop();
}

namespace {

// One second of a hunger or thirst meter: when its countdown runs out the meter loses its share, told to the
// server and applied at once through the reply handler as the server would answer; an empty meter stops.
template <class Request, class Reply, class Apply>
void TickMeter(DigestionSystem& meter, const Apply& apply, const char* event) {
    // With a consumeTime of 30 the thirtieth tick takes the share. With 0, every tick does.
    if (--meter.currentTime <= 0) {
        if (meter.value - meter.lossNum < 0) {
            meter.value = 0;
        } else {
            // The request carries the change with its sign, so a loss is sent as a negative value.
            Request request;
            request.set_value(-meter.lossNum);
            GameServer::Instance().Send(request);
            // Code 0 lets the reply pass the handler's error check, so the loss is applied without
            // waiting for the network.
            Reply reply;
            reply.set_code(0);
            apply(reply);
        }
        // apply has changed this same meter through its handler, so the value must be tested after
        // it, not before.
        if (meter.value <= 0 && meter.timer) meter.timer->Stop();
        meter.currentTime = meter.consumeTime;
    }
    // Sent on every tick, not just on a loss, so listeners can follow the countdown.
    BroadcastEvent::Dispatch(event, Args{});
}

}  // namespace

void PlayerVO::CheckConsumeHunger() {
    TickMeter<proto::Message::CS_ConsumeHunger, proto::Message::SC_ConsumeHunger>(
        hungerSystem, [this](const auto& reply) { OnConsumeHunger(reply); },
        EventConst::UPDATE_CONSUME_HUNGER_TIME);
}

void PlayerVO::CheckConsumeThirsty() {
    TickMeter<proto::Message::CS_ConsumeThirsty, proto::Message::SC_ConsumeThirsty>(
        thirstySystem, [this](const auto& reply) { OnConsumeThirsty(reply); },
        EventConst::UPDATE_CONSUME_THIRSTY_TIME);
}

// RegisterMsg does not register this handler; it is reached from CheckConsumeHunger with the reply
// built in TickMeter.
void PlayerVO::OnConsumeHunger(const proto::Message::SC_ConsumeHunger& msg) {
    if (msg.code() != 0) {
        Debugger::LogError("Message.SC_ConsumeHunger 返回错误!");
        return;
    }
    AddHunger(-hungerSystem.lossNum);
}

void PlayerVO::OnConsumeThirsty(const proto::Message::SC_ConsumeThirsty& msg) {
    if (msg.code() != 0) {
        Debugger::LogError("Message.SC_ConsumeThirsty 返回错误!");
        return;
    }
    AddThirsty(-thirstySystem.lossNum);
}

void PlayerVO::SetMeter(DigestionSystem& meter, int64_t value) {
    // The sum arrives in 64 bits, so it cannot overflow before the clamp. 95 + 20 ends at 100, and
    // 10 - 25 ends at 0.
    meter.value = static_cast<int>(std::clamp<int64_t>(value, 0, 100));
}

// Changes the value only: a timer that TickMeter stopped at 0 stays stopped until StartHungerTimer
// runs.
void PlayerVO::AddHunger(int value) {
    SetMeter(hungerSystem, static_cast<int64_t>(hungerSystem.value) + value);
    BroadcastEvent::Dispatch(EventConst::UPDATE_HUNGER, Args{});
    BroadcastEvent::Dispatch(EventConst::PLAYER_UPDATE_HEADTIP, Args{});
}

void PlayerVO::AddThirsty(int value) {
    SetMeter(thirstySystem, static_cast<int64_t>(thirstySystem.value) + value);
    BroadcastEvent::Dispatch(EventConst::UPDATE_THIRSTY, Args{});
    BroadcastEvent::Dispatch(EventConst::PLAYER_UPDATE_HEADTIP, Args{});
}

// Stores the value without the 0 to 100 clamp and raises UPDATE_HUNGER but not
// PLAYER_UPDATE_HEADTIP.
void PlayerVO::SyncHunger(int value) {
    hungerSystem.value = value;
    BroadcastEvent::Dispatch(EventConst::UPDATE_HUNGER, Args{});
}

void PlayerVO::SyncThirsty(int value) {
    thirstySystem.value = value;
    BroadcastEvent::Dispatch(EventConst::UPDATE_THIRSTY, Args{});
}

// --- Health and bleeding ---

void PlayerVO::RaiseHealth() {
    BroadcastEvent::Dispatch(EventConst::UPDATE_CHAR_HEALTH, Args{Arg(weak_from_this().lock())});
}

// Subscribers get the signed change that really took place, before the record is written. With
// health 90 of 100, a value of 25 reports 10 and a value of -120 reports -90. A change of 0 skips
// them, but the broadcast still goes out.
void PlayerVO::AddHealth(int value) {
    if (!m_Proto) return;
    const int64_t current = m_Proto->health();
    const int64_t most = m_Proto->maxhealth();
    int64_t change = value;
    if (change <= 0) {
        if (change + current < 0) change = -current;
        if (change != 0) onHealthChange(static_cast<int>(change));
    } else if (current + change > most) {
        change = most - current;
        if (change != 0) onHealthChange(static_cast<int>(change));
    } else {
        onHealthChange(static_cast<int>(change));
    }
    int64_t result = current + change;
    if (result <= 0) {
        result = 0;
    } else {
        // The loss branch above does not compare with the maximum, so a health that SyncHealth set
        // higher is capped here.
        result = std::min(result, most);
        // Any call that leaves health above 0 ends the dying state, even one that took health
        // away.
        isDying = false;
    }
    m_Proto->set_health(static_cast<int32_t>(result));
    RaiseHealth();
}

// Bypasses the limits, onHealthChange and isDying; only the broadcast tells listeners about the
// new value.
void PlayerVO::SyncHealth(int value) {
    if (m_Proto) m_Proto->set_health(value);
    RaiseHealth();
}

void PlayerVO::StartBleeding() {
    // Bleeding needs at least one empty meter. While both are above 0, calling this ends any
    // bleeding instead.
    if (hungerSystem.value > 0 && thirstySystem.value > 0) {
        StopBleeding();
        return;
    }
    isBleeding = true;
    // A row without a bleed speed must not make a timer that fires every frame.
    const int delay = std::max(1, bleedInterval);
    if (!m_bleedTimer)
        m_bleedTimer = Timer::Create(
            delay, [this](const Arg&) { CheckBleeding(); }, {}, true);
    m_bleedTimer->Reset(delay);
    m_bleedTimer->Start();
    // Each call that gets this far restarts the countdown, even when the player was already
    // bleeding.
    currentBleedTime = bleedInterval;
}

void PlayerVO::StopBleeding() {
    isBleeding = false;
    if (m_bleedTimer) m_bleedTimer->Stop();
}

void PlayerVO::CheckBleeding() {
    if (--currentBleedTime <= 0) {
        proto::Message::CS_ConsumeHealth request;
        request.set_value(0);
        // Without a scene or a player entity the report goes out without a position.
        BaseScene* scene = SceneManager::Instance().scene();
        // The lookup may end at the scene, the entity, its view or the transform, and each null is
        // passed along to the final check.
        const auto entity = scene ? scene->FindEntity(uuid()) : nullptr;
        const IEntityView* view = entity ? entity->view() : nullptr;
        if (engine::Transform* transform = view ? view->transform() : nullptr) {
            *request.mutable_pos() = Vector3Ex::ConvertToProto(transform->position());
        }
        GameServer::Instance().Send(request);
        // bleedHealthNum goes in with its own sign, so health drops only while that number is
        // negative.
        AddHealth(bleedHealthNum);
        currentBleedTime = bleedInterval;
    }
    BroadcastEvent::Dispatch(EventConst::UPDATE_CONSUME_THIRSTY_TIME, Args{});
}

// --- Food, revive and level-up ---

void PlayerVO::AddFeedBuff(int id) {
    // An unknown id changes nothing. For a known one, each of the three calls limits its own
    // result and raises its own events.
    const auto feed = FeedConfig::Instance().GetItem(id);
    if (!feed) return;
    AddHunger(feed->hunger);
    AddThirsty(feed->thirsty);
    AddHealth(feed->health);
}

void PlayerVO::Revive() {
    // The local revive does not wait for the server: OnGetReviveMsg only logs when the reply
    // comes.
    GameServer::Instance().Send(proto::Message::CS_Revive());
    // Health is added to what is left and capped at the maximum, and a result above 0 also clears
    // isDying. Hunger and thirst below are replaced outright.
    AddHealth(m_reviveData.health);
    SyncHunger(m_reviveData.hunger);
    SyncThirsty(m_reviveData.thirsty);
    InventoryManager::Instance().Clear();
    WorldManager::Instance().ReviveBackToBornPlace();
    isBleeding = false;
}

void PlayerVO::OnGetReviveMsg(const proto::Message::SC_Revive&) {
    Debugger::Log("重生成功！");
}

void PlayerVO::Upgrade() {
    // The Sync methods set the levels directly, so onHealthChange subscribers are not told about
    // this refill.
    SyncHealth(100);
    SyncHunger(100);
    SyncThirsty(100);
    UpgradeSkillPoint();
    BroadcastEvent::Dispatch(EventConst::BLUEPRINTS_REFRESH, Args{});
}

void PlayerVO::UpgradeSkillPoint() {
    Account::Instance().AddSkillPoint();
}
