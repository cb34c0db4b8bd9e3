/*
 * Drives a player character each frame and keeps its two targets, the thing to interact with and
 * the enemy. Update settles hunger and thirst, then death, and at intervals calls Explore, which
 * stores the ids of the nearest targets and raises enter and exit events. Only ids are kept:
 * visit() and enemy() look them up in the current scene on each call, so a removed entity is never
 * held alive. The Pre methods start an approach to a target, and Interact then picks the action
 * from the target's kind.
 */
#include "entity/Player.h"

#include "entity/BattleManager.h"
#include "entity/Corpse.h"
#include "entity/IVisit.h"
#include "entity/Monster.h"
#include "entity/Resource.h"
#include "entity/build/Furniture.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/Timer.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "scene/BaseScene.h"
#include "scene/Gear.h"
#include "scene/HomeboxVO.h"
#include "scene/ResourceUtil.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIReviveTip.h"
#include "ui/gameplay/UIPlayerTextTip.h"

namespace {
BaseScene* CurrentScene() {
    return SceneManager::HasInstance() ? SceneManager::Instance().scene() : nullptr;
}

// The action the target's kind asks for; None for nothing.
ActionType InteractionOf(IVisit* target) {
    // A resource without a record asks for nothing, while one with a record but no row counts as
    // collectable. Furniture opens as a box only when its record is a HomeboxVO; otherwise it
    // produces.
    if (auto* resource = dynamic_cast<Resource*>(target)) {
        const auto record = std::dynamic_pointer_cast<ResourceVO>(resource->data());
        if (!record) return ActionType::None;
        const auto& row = record->config();
        return row && ResourceUtil::IsBox(row->type) ? ActionType::OpenBox : ActionType::Collect;
    }
    if (auto* furniture = dynamic_cast<Furniture*>(target))
        return std::dynamic_pointer_cast<HomeboxVO>(furniture->data()) ? ActionType::OpenBox
                                                                       : ActionType::Produce;
    if (dynamic_cast<Monster*>(target) || dynamic_cast<Corpse*>(target)) return ActionType::OpenBox;
    if (dynamic_cast<Gear*>(target)) return ActionType::OpenGear;
    return ActionType::None;
}
}  // namespace

void Player::Init(std::shared_ptr<IEntityVO> data) {
    BasePlayer::Init(data);
    m_ExploreTime = 0;
    const auto own = Account::self();
    const auto record = playerVO();
    const int64_t mine = own && own->proto() ? own->proto()->uuid() : 0;
    const int64_t theirs = record && record->proto() ? record->proto()->uuid() : 0;
    // Two missing protos both give 0 and so count as equal; isSuper() must hold as well. A second
    // Init keeps the tip it already has.
    if (mine != theirs || !isSuper() || m_TextTip) return;
    m_TextTip = UIManager::Instance().GetPlayerTextTip();
    m_TextTip->SetPlayer(*this);
}

void Player::ShowTextTip(const std::string& text) {
    if (m_TextTip) m_TextTip->ShowTip(text);
}

std::shared_ptr<IVisit> Player::visit() {
    if (m_VisitID == -1) return nullptr;
    BaseScene* scene = CurrentScene();
    const auto entity = scene ? scene->FindEntity(m_VisitID) : nullptr;
    // The result shares ownership with the entity but points at its IVisit side, so the target
    // lives as long as the caller holds it.
    if (auto* target = dynamic_cast<IVisit*>(entity.get())) return std::shared_ptr<IVisit>(entity, target);
    // Gone from the scene: the interact button must not stay up for it (none was up before a scan).
    const bool stored = m_VisitID != 0;
    m_VisitID = -1;
    if (stored) BroadcastEvent::Dispatch(EventConst::VISIT_EXIT, Args{});
    return nullptr;
}

std::shared_ptr<Character> Player::enemy() {
    if (m_EnemyID == -1) return nullptr;
    BaseScene* scene = CurrentScene();
    auto found = std::dynamic_pointer_cast<Character>(scene ? scene->FindEntity(m_EnemyID) : nullptr);
    if (!found) m_EnemyID = -1;
    return found;
}

void Player::PreInteract() {
    collecting = true;
    const auto target = visit();
    // IVisit and IEntity are separate bases, hence the dynamic cast. With no target the action
    // receives a null entity.
    DoAction(ActionType::PrepareOperate, Args{std::dynamic_pointer_cast<IEntity>(target)});
}

void Player::Interact() {
    const auto target = visit();
    if (!target) return;
    const ActionType type = InteractionOf(target.get());
    if (type != ActionType::None) DoAction(type, Args{});
}

void Player::PreAttack() {
    m_Attacking = true;
    // Cast to IEntity because ActionBase::EntityOf accepts only an element of exactly that pointer
    // type.
    DoAction(ActionType::PrepareAttack, Args{std::static_pointer_cast<IEntity>(enemy())});
}

void Player::ClearVisit() {
    if (m_VisitID != -1) BroadcastEvent::Dispatch(EventConst::VISIT_EXIT, Args{});
    m_VisitID = -1;
}

void Player::ClearEnemy() {
    if (m_EnemyID != -1) BroadcastEvent::Dispatch(EventConst::ENEMY_VISIT_EXIT, Args{});
    m_EnemyID = -1;
}

void Player::Update(uint32_t deltaTime) {
    const auto record = playerVO();
    if (!record) return;
    for (DigestionSystem* meter : {&record->hungerSystem, &record->thirstySystem}) {
        // startDebuff makes each crossing count once. If both meters have damageNum 2 and run
        // empty, bleedHealthNum drops by 4 in total, however many frames pass; refilling one gives
        // 2 back.
        const bool zero = meter->value <= 0;
        if (zero && !meter->startDebuff) {
            meter->startDebuff = true;
            record->bleedHealthNum -= meter->damageNum;
        } else if (!zero && meter->startDebuff) {
            meter->startDebuff = false;
            record->bleedHealthNum += meter->damageNum;
        }
    }
    if (isStarving() && !record->isBleeding) record->StartBleeding();
    // isDying is set right after Die, so later frames of the same death neither repeat it nor
    // restart the timer.
    if (isDead() && !record->isDying) {
        Die();
        record->isDying = true;
        // Only the account's own record leads to the revive prompt. A later death reuses the
        // timer, reset to the full delay.
        if (record == Account::self()) {
            if (m_Timer)
                m_Timer->Reset(kReviveDelay);
            else
                m_Timer = Timer::Create(kReviveDelay, [this](const Arg& data) { DiedEnterWorld(data); });
            m_Timer->Start();
        }
    }
    if (self().get() != this) return;
    m_ExploreTime += deltaTime;
    // At 16 ms a frame the seventh frame reaches 112 and scans; the extra 12 ms are dropped, not
    // carried over.
    if (m_ExploreTime < kExploreInterval) return;
    m_ExploreTime = 0;
    Explore();
}

void Player::DiedEnterWorld(const Arg&) {
    UIManager::Instance().Do<UIReviveTip>(UICmd::Open);
}

void Player::Explore() {
    BaseScene* scene = CurrentScene();
    const auto& row = playerVO() ? playerVO()->config() : nullptr;
    if (!scene || !row) return;
    const auto closest = scene->FindClosest(*this, row->operationView);
    const auto current = visit();
    // An unchanged target raises nothing. When one target replaces another, the old one gets
    // OnVisitExit, but listeners receive only VISIT_ENTER; VISIT_EXIT is sent when nothing takes
    // its place.
    if (closest.get() != current.get()) {
        if (current) {
            // The id is cleared before the callback, so code called from OnVisitExit no longer
            // finds the old target through visit().
            m_VisitID = -1;
            current->OnVisitExit(this);
            if (!closest) BroadcastEvent::Dispatch(EventConst::VISIT_EXIT, Args{});
        }
        if (closest) {
            const auto* entity = dynamic_cast<const IEntity*>(closest.get());
            m_VisitID = entity ? entity->uuid() : -1;
            closest->OnVisitEnter(this);
            BroadcastEvent::Dispatch(EventConst::VISIT_ENTER, Args{});
        }
    }
    // The enemy scan follows the same pattern with its own range, attackView, and its own events.
    // It returns early when nothing changed, so it has to stay after the interaction scan.
    const auto found =
        std::dynamic_pointer_cast<Character>(BattleManager::Instance().FindEnemy(*this, row->attackView));
    const auto known = enemy();
    if (found == known) return;
    if (known) {
        m_EnemyID = -1;
        known->OnVisitExit(this);
        if (!found) BroadcastEvent::Dispatch(EventConst::ENEMY_VISIT_EXIT, Args{});
    }
    if (!found) return;
    m_EnemyID = found->uuid();
    found->OnVisitEnter(this);
    BroadcastEvent::Dispatch(EventConst::ENEMY_VISIT_ENTER, Args{});
}

void Player::Destroy() {
    if (m_TextTip) m_TextTip->Destroy();
    m_TextTip = nullptr;
    BasePlayer::Destroy();
}
