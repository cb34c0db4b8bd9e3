#include "scene/WorldManager.h"

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/Timer.h"
#include "game/Account.h"
#include "scene/SceneManager.h"
#include "scene/WalkType.h"

namespace {
constexpr int kHomeField = 100;
}

WorldManager::~WorldManager() {
    if (m_moveTimer) m_moveTimer->Destroy();
}

void WorldManager::EnterWorld() {
    ++m_EnterWorldCount;
    BroadcastEvent::Dispatch("player_died", nullptr);
    SceneManager::Instance().DestroyCurrentScene();
    Debugger::Log("WorldManager: entering the world map");
}

void WorldManager::StartCountingMoveTime() {
    if (!m_moveTimer) {
        m_moveTimer = Timer::Create(
            1, [this](const Arg& data) { RefreshPanelInfoTime(data); }, {}, true);
    }
    m_moveTimer->Reset(0);
    m_moveTimer->Start();
    BroadcastEvent::Dispatch(EventConst::REFRESH_MAP_MOVING_FIGURE, Args{});
}

void WorldManager::RefreshPanelInfoTime(const Arg&) {
    BroadcastEvent::Dispatch(EventConst::UPDATE_MOVE_TIME, nullptr);
}

bool WorldManager::moveTimerRunning() const {
    return m_moveTimer && m_moveTimer->isRunning();
}

void WorldManager::ReviveBackToBornPlace() {
    Account& account = Account::Instance();
    account.moveType = WalkType::STAY;
    account.currentMapId = kHomeField;
    account.toMapId = kHomeField;
    account.reachTime = 0;
}
