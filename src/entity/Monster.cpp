/*
 * Runs a field creature from its record. Init either lays a dead one down as loot or places a
 * living one and gives it a nav agent, a health listener and a behaviour. The dead branch returns
 * before those exist, so the other methods test for each before using it. While health is above
 * zero, Update drives the behaviour; health changes come back from the record as floating text.
 * Destroy takes the parts down in dependency order and then hands over to Character.
 */
#include "entity/Monster.h"

#include "config/TextConfig.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "entity/CharacterView.h"
#include "entity/action/ActionManager.h"
#include "entity/ai/AIType.h"
#include "entity/ai/MonsterAI.h"
#include "entity/ai/PreyAI.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EffectConst.h"
#include "framework/EventConst.h"
#include "framework/StringFormat.h"
#include "game/MonsterVO.h"
#include "scene/ParticleEffect.h"
#include "scene/SceneUtil.h"
#include "ui/framework/UIManager.h"

Monster::~Monster() {
    // The health handler captures this monster while the record is shared and may live longer, so
    // the handler must come off even if Destroy was not called. After Destroy the token is 0 and
    // this does nothing.
    Unsubscribe();
}

void Monster::Init(std::shared_ptr<IEntityVO> data) {
    Character::Init(data);
    m_MonsterVO = std::dynamic_pointer_cast<MonsterVO>(data);
    engine::Transform* root = view() ? view()->transform() : nullptr;
    if (!m_MonsterVO || !root) {
        Debugger::LogError("Monster.Init: no monster record or view");
        return;
    }
    if (m_MonsterVO->isDead()) {
        // Killed before the player came: it lies where it fell, to be looted.
        DoAction(ActionType::Die, Args{});
        setInteractive(true);
        root->setPosition(m_MonsterVO->deathPositioin());
        root->setLocalEulerAngles({0.0f, m_MonsterVO->angle(), 0.0f});
        return;
    }
    DoDefaultAction();
    // A record with an offset stands at that exact spot in its tile; without one the tile alone
    // decides.
    const auto& offset = m_MonsterVO->offset();
    root->setPosition(offset ? SceneUtil::GetSpecificPostion(m_MonsterVO->position(), *offset)
                             : SceneUtil::GetPostion(m_MonsterVO->position(), 1));
    root->setLocalEulerAngles({0.0f, m_MonsterVO->angle(), 0.0f});

    auto& agent = root->gameObject().AddComponent<engine::NavMeshAgent>();
    // The root is already placed, and the agent stays off while its speeds are set, so it starts
    // with both in force. A missing row gives speed 0.
    agent.setEnabled(false);
    agent.angularSpeed = 1000.0f;
    const auto& row = m_MonsterVO->config();
    agent.speed = row ? static_cast<float>(row->moveSpeed) : 0.0f;
    agent.setEnabled(true);
    m_Agent = engine::Ref<engine::NavMeshAgent>(&agent);

    m_HealthToken = m_MonsterVO->onHealthChange.Add([this](int amount) { onHealthChange(amount); });

    // An aiType that matches neither kind leaves m_AI null, and Update then has nothing to drive.
    const int32_t kind = row ? row->aiType : -1;
    if (kind == AIType::Monster)
        m_AI = std::make_unique<MonsterAI>();
    else if (kind == AIType::Prey)
        m_AI = std::make_unique<PreyAI>();
    // Comes last because the behaviour receives this monster, whose agent() and record are ready
    // by now.
    if (m_AI) m_AI->Init(*this);
}

void Monster::Update(uint32_t deltaTime) {
    if (m_AI && m_MonsterVO && m_MonsterVO->health() > 0) m_AI->Update(deltaTime);
}

std::string Monster::visitEffect() const {
    // At zero health the enemy mark gives way to the container's own, since the body is now
    // something to loot.
    if (m_MonsterVO && m_MonsterVO->health() > 0) return EffectConst::VISIT_ENEMY;
    return Container::visitEffect();
}

std::vector<ActionType> Monster::actionList() const {
    std::vector<ActionType> list{ActionType::NavMove};
    const auto common = Character::actionList();
    list.insert(list.end(), common.begin(), common.end());
    return list;
}

std::string Monster::animKeysName() const {
    const auto& row = m_MonsterVO ? m_MonsterVO->config() : nullptr;
    return row ? row->animKeysName : std::string();
}

void Monster::Move(const glm::vec3& position) {
    DoAction(ActionType::NavMove, Args{Arg::Object(position)});
}

void Monster::Attack(const std::shared_ptr<IEntity>& target) {
    // The behaviour asks every frame; a swing under way at the same target has nothing to take.
    const ActionManager* manager = actionManager();
    // Each condition matters: a new target, a finished swing or a null target falls through to
    // Character::Attack. The weak pointer keeps no target alive, and an expired one never equals a
    // live target.
    if (m_Attacking && manager && manager->currentType() == ActionType::Attack && target &&
        m_AttackTarget.lock() == target)
        return;
    m_AttackTarget = target;
    Character::Attack(target);
}

void Monster::BeHit() {
    // Only a MonsterAI is told of the hit; a PreyAI or a missing behaviour is passed over.
    if (auto* hunter = dynamic_cast<MonsterAI*>(m_AI.get())) hunter->BeAttacked();
    const CharacterView* shown = characterView();
    PlayBlood(EffectConst::HIT_BLOOD_1, shown ? shown->FindBoneByName("hit") : nullptr);
    PlayBlood(EffectConst::HIT_BLOOD_2, view() ? view()->transform() : nullptr);
}

void Monster::PlayBlood(const char* path, engine::Transform* parent) {
    ParticleEffect* effect = ParticleEffect::Create(path, 1);
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->SetParent(parent);
    effect->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    effect->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    effect->Play();
}

void Monster::Die() {
    // The agent is stopped before the death action, so it no longer moves the body while that
    // plays.
    if (engine::NavMeshAgent* walker = m_Agent.get(); walker && walker->isActiveAndEnabled())
        walker->setEnabled(false);
    setInteractive(false);
    DoAction(ActionType::Die, Args{});
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{uuid(), 2});
}

void Monster::onHealthChange(int amount) {
    // With the fallback pattern "- {0}", an amount of 12 shows as "- 12".
    const std::string text =
        StringFormat::Format(TextConfig::GetLanguangeString("TIP_HP_DOWN_MONSTER", "- {0}"), amount);
    UIManager::Instance().ShowMonsterTextBlood(text, view() ? view()->transform() : nullptr);
}

void Monster::Unsubscribe() {
    if (m_MonsterVO && m_HealthToken != 0) m_MonsterVO->onHealthChange.Remove(m_HealthToken);
    m_HealthToken = 0;
}

void Monster::Destroy() {
    // The behaviour goes first because it was set up on this monster and its agent. Unsubscribe
    // needs the record, so it runs before m_MonsterVO is cleared.
    if (m_AI) m_AI->Destroy();
    m_AI.reset();
    if (engine::NavMeshAgent* walker = m_Agent.get()) engine::Destroy(*walker);
    m_Agent = engine::Ref<engine::NavMeshAgent>();
    Unsubscribe();
    m_MonsterVO = nullptr;
    m_AttackTarget.reset();
    Character::Destroy();
}
