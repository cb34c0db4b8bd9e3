#include "scene/SceneManager.h"

#include "config/FieldConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "scene/GenSceneItem.h"
#include "ui/framework/UIManager.h"

SceneManager::SceneManager() {
    GenSceneItem::RegisterType();
}

SceneManager::~SceneManager() {
    if (GameServer* server = m_EntryServer.get()) server->UnRegister(this, &SceneManager::OnEnterScene);
}

void SceneManager::EnterHome() {
    isFromStart = false;
    const auto& home = FieldConfig::Instance().homeField();
    if (!home) {
        Debugger::LogError("SceneManager: the field table has no home field; cannot enter the home");
        return;
    }
    EnterScene(home);
}

void SceneManager::EnterScene(std::shared_ptr<const FieldDD> field) {
    if (!field) return;
    m_Field = std::move(field);
    m_IsHome = m_Field->isHome;
    GameServer& server = GameServer::Instance();
    // One reply per entry: a request made while one is pending waits on the same handler.
    if (m_EntryServer.get() != &server) {
        server.Register(this, &SceneManager::OnEnterScene);
        m_EntryServer = engine::Ref<GameServer>(&server);
    }
    proto::Message::CS_EnterScene request;
    request.set_mapid(m_Field->id);
    request.set_ishome(m_IsHome);
    server.Send(request);
}

void SceneManager::OnEnterScene(const proto::Message::SC_EnterScene& reply) {
    if (GameServer* server = m_EntryServer.get()) server->UnRegister(this, &SceneManager::OnEnterScene);
    m_EntryServer = engine::Ref<GameServer>();
    // The scene model and its loading come with the scenes themselves.
    Debugger::LogFormat("SceneManager: entered field {0} ({1} resources, {2} monsters)",
                        m_Field ? m_Field->id : 0, reply.resources_size(), reply.monsters_size());
}

void SceneManager::OnLoadSceneComplete() {
    // Generating the scene's content comes with the scenes themselves; the survival meters restart a full
    // period after every load.
    if (const auto self = Account::self()) self->StartDigestion();
}

void SceneManager::Update(uint32_t deltaTime) {
    if (m_Scene) m_Scene->Update(deltaTime);
}

void SceneManager::DestroyCurrentScene() {
    UIManager::Instance().ClearStack();
    if (m_Scene) {
        std::unique_ptr<BaseScene> ending = std::move(m_Scene);
        ending->Destroy();
    }
    BroadcastEvent::Dispatch("destory_world_hud", Args{});
}
