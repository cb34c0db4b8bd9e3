/*
 * Builds and steps the state machine behind a monster's behaviour. Init creates the machine, lets
 * InitState add the states and enters the search; FindTarget_Update then looks for a living player
 * within view and switches to MoveState, where the subclass takes over. The target is held weakly,
 * so it has to be locked again at each use.
 */
#include "entity/ai/BaseAI.h"

#include "entity/BattleManager.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "game/MonsterVO.h"

void BaseAI::Init(Monster& monster) {
    m_Monster = &monster;
    m_States = std::make_unique<States>();
    // Virtual, so a subclass can add its own states; m_States must exist by now, because the
    // overrides write to it.
    InitState();
    SetState(FindTargetState);
}

void BaseAI::InitState() {
    m_States->AddState(
        FindTargetState,
        States::CreateState(
            nullptr, [this](uint32_t dt, const Arg& data) { FindTarget_Update(dt, data); }, nullptr));
    m_States->AddState(MoveState,
                       States::CreateState([this](const Arg& data) { Move_Enter(data); },
                                           [this](uint32_t dt, const Arg& data) { Move_Update(dt, data); },
                                           [this](const Arg& data) { Move_Exit(data); }));
}

void BaseAI::Update(uint32_t deltaTime) {
    if (m_States) m_States->Update(deltaTime);
}

void BaseAI::FindTarget_Update(uint32_t, const Arg&) {
    const auto& record = m_Monster ? m_Monster->monsterVO() : nullptr;
    if (!record) return;
    const auto found = BattleManager::Instance().FindEnemy(*m_Monster, static_cast<float>(record->view()));
    auto player = std::dynamic_pointer_cast<Player>(found);
    if (!player || player->isDead()) return;
    m_Target = player;
    SetState(MoveState);
}

std::shared_ptr<Player> BaseAI::LiveTarget() const {
    auto player = m_Target.lock();
    // Unlike target(), this filters out a dead player who is still in the scene.
    return player && !player->isDead() ? player : nullptr;
}

std::shared_ptr<Player> BaseAI::target() const {
    return m_Target.lock();
}

const std::string* BaseAI::currentState() const {
    const States* current = m_States ? m_States->CurrentState() : nullptr;
    return current ? &current->Name() : nullptr;
}

void BaseAI::Destroy() {
    if (m_States) m_States->Dispose();
    // With the machine gone, Update and currentState take their null paths.
    m_States.reset();
    m_Monster = nullptr;
    m_Target.reset();
}
