#include "entity/build/BuildManager.h"

#include "entity/build/BuildState.h"
#include "framework/Debugger.h"
#include "framework/Int2.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "scene/HomeScene.h"
#include "scene/SceneManager.h"

BuildManager::BuildManager() : m_Fsm(std::make_unique<States>()) {
    for (const char* name : {BuildState::Disable, BuildState::Prepare, BuildState::Build, BuildState::Upgrade,
                             BuildState::Modify, BuildState::Change})
        m_Fsm->AddState(name, States::CreateState(nullptr, nullptr, nullptr));
    m_Fsm->SetState(BuildState::Disable);
    GameServer& server = GameServer::Instance();
    server.Register(this, &BuildManager::OnBuild);
    m_Server = engine::Ref<GameServer>(&server);
}

BuildManager::~BuildManager() {
    UnregisterListener();
}

void BuildManager::UnregisterListener() {
    if (GameServer* server = m_Server.get()) server->UnRegister(this, &BuildManager::OnBuild);
    m_Server.reset();
}

void BuildManager::EnterBuildImmediately(const Args& args) {
    m_Fsm->SetState(BuildState::Prepare, args.size() > 0 ? args[0] : Arg(0));
}

void BuildManager::OnBuild(const proto::Message::SC_Build& reply) {
    auto* home = dynamic_cast<HomeScene*>(SceneManager::Instance().scene());
    if (reply.code() != 0) {
        Debugger::LogError("建造出错");
        if (home) home->DropBuildedCache();
        return;
    }
    Account::Instance().ResetNew();
    if (home)
        home->SyncBuildedCache(reply.uuid(), reply.id(),
                               Int2::ConvertProto(reply.has_position() ? &reply.position() : nullptr),
                               reply.direction());
}
