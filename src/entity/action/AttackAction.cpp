/*
 * Plays an attack animation, lands one hit when the key time has passed, and swings again if the
 * owner is still attacking when the animation ends. StartAttack settles the target, speed and key
 * time, Update counts milliseconds and hands the hit to BattleManager, and OnPlayComplete chooses
 * between another swing and Finish. The actor subscription made in Start carries that loop until
 * Dispose removes it.
 */
#include "entity/action/AttackAction.h"

#include "config/AnimationKeysConfig.h"
#include "engine/Transform.h"
#include "entity/BattleManager.h"
#include "entity/EntityActor.h"
#include "entity/IEntityView.h"
#include "entity/Player.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/ICharacterVO.h"

namespace {
constexpr double kFrontCone = 60.0;

engine::Transform* RootOf(const IEntity& entity) {
    const IEntityView* shown = entity.view();
    return shown ? shown->transform() : nullptr;
}

}  // namespace

AttackAction::~AttackAction() {
    Unsubscribe();
}

void AttackAction::SetData(const Args& data) {
    // A missing argument or one of another type gives null, which makes StartAttack look for an
    // enemy itself.
    m_Target =
        !data.empty() && data[0].Is<std::shared_ptr<IEntity>>() ? data[0].GetObject<IEntity>() : nullptr;
}

void AttackAction::Start() {
    if (!owner) return;
    if (EntityActor* actor = owner->actor()) {
        m_Actor = engine::Ref<EntityActor>(actor);
        m_PlayToken = actor->onComplete.Add([this](const std::string& name) { OnPlayComplete(name); });
    }
    // Read once per action, not per swing: Update clears it at the first hit, so the following
    // swings are ordinary ones.
    if (dynamic_cast<Player*>(owner)) m_IsSneak = owner->isSneak();
    StartAttack();
}

void AttackAction::StartAttack() {
    auto* character = dynamic_cast<Character*>(owner);
    // A target already held is kept from swing to swing; the search runs only without one, with
    // range 0 if there is no record.
    if (!m_Target && character) {
        const auto record = std::dynamic_pointer_cast<ICharacterVO>(character->data());
        m_Target = BattleManager::Instance().FindEnemy(*character, record ? record->range() : 0.0f);
    }
    engine::Transform* target = m_Target ? RootOf(*m_Target) : nullptr;
    engine::Transform* self = owner->view() ? owner->view()->transform() : nullptr;
    if (target && self) {
        LookAtTarget();
        if (character && character == BasePlayer::self().get())
            BroadcastEvent::Dispatch(EventConst::UPDATE_CHAR_HEALTH, Args{m_Target->data()});
        // Only a character has a facing to be behind; the turn comes from its forward vector, since Euler
        // angles fold it into ±90.
        const auto* victim = dynamic_cast<const Character*>(m_Target.get());
        if (m_IsSneak && victim && character) {
            const double a = BattleManager::GetAngle(*victim, *character);
            // Both limits are excluded: 180 keeps the sneak hit, while 30, 60 and 330 cancel it.
            m_IsSneak = a > kFrontCone && a < 360.0 - kFrontCone;
        }
    }
    float speed = owner->attackSpeed();
    // Keeps the division below from meeting zero or a negative speed.
    if (speed <= 0.0f) speed = 1.0f;
    m_AnimName = owner->attackAnim();
    if (auto* player = dynamic_cast<Player*>(owner)) player->PlayAtlEffect();
    if (EntityActor* actor = owner->actor()) actor->Play(m_AnimName, speed);
    const auto row = AnimationKeysConfig::Instance().GetKeys(owner->animKeysName());
    if (row) {
        // The key time shrinks with the playback speed so the hit stays on the same pose: 500 at
        // speed 2 gives 250 ms.
        m_Keys = static_cast<uint32_t>(static_cast<float>(row->keys) / speed);
    } else {
        // With a key time of 0 the hit lands on the next Update.
        m_Keys = 0;
        Debugger::LogError("[AttackAction] 缺少打击点的关键帧! animName = " + m_AnimName);
    }
    m_CurrentTime = 0;
    m_Hited = false;
}

void AttackAction::LookAtTarget() const {
    engine::Transform* target = m_Target ? RootOf(*m_Target) : nullptr;
    IEntityView* shown = owner ? owner->view() : nullptr;
    if (target && shown) shown->LookAt(target->position());
}

void AttackAction::Update(uint32_t deltaTime) {
    // One hit per swing; StartAttack clears the flag for the next.
    if (m_Hited || !owner) return;
    LookAtTarget();
    m_CurrentTime += deltaTime;
    if (m_CurrentTime < m_Keys) return;
    m_Hited = true;
    m_CurrentTime = 0;
    // The hit may end this action (a death, say): only plain fields are touched after it.
    const bool sneak = m_IsSneak;
    m_IsSneak = false;
    if (m_Target) BattleManager::Instance().AttackEnemy(dynamic_cast<Character*>(owner), m_Target, sneak);
    ResetPlayerState();
}

void AttackAction::ResetPlayerState() {
    auto* player = dynamic_cast<Player*>(owner);
    if (player && player->isSneak()) player->SetState(BasePlayer::State::Normal);
}

void AttackAction::OnPlayComplete(const std::string& name) {
    // The actor reports other animations too, and those must not end the swing.
    if (!owner || name != m_AnimName) return;
    ResetPlayerState();
    // The owner is tested again in case the state change above ended this action.
    if (owner && owner->attacking()) {
        StartAttack();
        return;
    }
    Finish();
}

void AttackAction::Unsubscribe() {
    // Dispose and the destructor both come here; the second call finds an empty Ref and removes
    // nothing.
    if (EntityActor* actor = m_Actor.get()) actor->onComplete.Remove(m_PlayToken);
    m_Actor = engine::Ref<EntityActor>();
    m_PlayToken = 0;
}

void AttackAction::Dispose() {
    Unsubscribe();
    m_Target = nullptr;
    m_AnimName.clear();
    m_Keys = m_CurrentTime = 0;
    m_Hited = m_IsSneak = false;
    ActionBase::Dispose();
}
