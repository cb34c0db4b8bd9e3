/*
 * Carries the player from one scene to the next. An entry request records the target field, waits
 * with a one-shot handler and is sent; the accepted reply becomes a model and a scene, which
 * ChangeScene swaps in before the engine scene loads. The load then ends in generation, or in a
 * return to the world map. The field and the home flag are shared between request and reply, so
 * they must be set before the request goes out.
 */
#include "scene/SceneManager.h"

#include "config/FieldConfig.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/GlobalFog.h"
#include "engine/render/RenderTypes.h"
#include "entity/BattleManager.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "scene/CombineMesh.h"
#include "scene/CrowAnimController.h"
#include "scene/DarkRoom.h"
#include "scene/DisapearObject.h"
#include "scene/FieldScene.h"
#include "scene/FortressDoor.h"
#include "scene/FortressManager.h"
#include "scene/FriendScene.h"
#include "scene/FriendSceneVO.h"
#include "scene/GameScene.h"
#include "scene/GenSceneItem.h"
#include "scene/HomeScene.h"
#include "scene/IronBarDoor.h"
#include "scene/NormalDoor.h"
#include "scene/ParticleEffect.h"
#include "scene/SceneBoundTrigger.h"
#include "scene/WorldManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIWorld.h"

namespace {
// Each record is copied to the heap, because the reply is only borrowed for the handler's run
// while the model keeps its records longer.
template <class T>
std::vector<std::shared_ptr<T>> Shared(const google::protobuf::RepeatedPtrField<T>& records) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(static_cast<size_t>(records.size()));
    for (const T& record : records) out.push_back(std::make_shared<T>(record));
    return out;
}

// Registers the one-shot handler on the current connection unless it already waits there.
template <class Reply>
void Await(engine::Ref<GameServer>& waiting, SceneManager* manager,
           void (SceneManager::*handler)(const Reply&)) {
    GameServer& server = GameServer::Instance();
    // The remembered connection is compared with the current one, so a handler left on another
    // GameServer object does not stop a new registration here.
    if (waiting.get() == &server) return;
    server.Register(manager, handler);
    waiting = engine::Ref<GameServer>(&server);
}

// With nothing waiting, or the connection gone, there is nothing to unregister. The reference is
// cleared in either case, so the next Await registers again.
template <class Reply>
void StopAwaiting(engine::Ref<GameServer>& waiting, SceneManager* manager,
                  void (SceneManager::*handler)(const Reply&)) {
    if (GameServer* server = waiting.get()) server->UnRegister(manager, handler);
    waiting = engine::Ref<GameServer>();
}
}  // namespace

// Done at construction, so the types are known before this manager loads its first scene.
SceneManager::SceneManager() {
    GenSceneItem::RegisterType();
    SceneBoundTrigger::RegisterType();
    NormalDoor::RegisterType();
    IronBarDoor::RegisterType();
    FortressDoor::RegisterType();
    DarkRoom::RegisterType();
    CombineMesh::RegisterType();
    CrowAnimController::RegisterType();
    DisapearObject::RegisterType();
    ParticleEffect::RegisterType();
    engine::PhysicsTypes::Register();
    engine::RenderTypes::Register();
    engine::AnimationTypes::Register();
    engine::NavigationTypes::Register();
}

// The registrations hold a plain pointer to this manager, so they must not outlive it.
SceneManager::~SceneManager() {
    StopAwaiting(m_SceneServer, this, &SceneManager::OnEnterScene);
    StopAwaiting(m_FriendServer, this, &SceneManager::OnEnterFriendHome);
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
    // OnEnterScene reads both values later: the map id and scene path come from the field, the
    // scene class from the flag.
    m_Field = std::move(field);
    m_IsHome = m_Field->isHome;
    // One reply per entry: a request made while one is pending waits on the same handler.
    Await(m_SceneServer, this, &SceneManager::OnEnterScene);
    proto::Message::CS_EnterScene request;
    request.set_mapid(m_Field->id);
    request.set_ishome(m_IsHome);
    GameServer::Instance().Send(request);
}

void SceneManager::EnterFriendHome(int64_t friendUuid) {
    const auto& home = FieldConfig::Instance().homeField();
    if (!home) {
        Debugger::LogError("SceneManager: the field table has no home field; cannot visit a friend");
        return;
    }
    // A friend's home uses the same field row as the own home, but it is not the own home, so the
    // flag is cleared.
    m_Field = home;
    m_IsHome = false;
    Await(m_FriendServer, this, &SceneManager::OnEnterFriendHome);
    proto::Message::CS_EnterFriendHome request;
    request.set_frienduuid(friendUuid);
    GameServer::Instance().Send(request);
}

// A refused entry builds and destroys nothing: the player stays where he is.
void SceneManager::OnEnterScene(const proto::Message::SC_EnterScene& reply) {
    // Taken off before the code is looked at, so a refused entry also leaves the way free for the
    // next request.
    StopAwaiting(m_SceneServer, this, &SceneManager::OnEnterScene);
    if (reply.code() != 0 || !m_Field) {
        Debugger::LogWarningFormat("SceneManager: the entry to field {0} was refused (code {1})",
                                   m_Field ? m_Field->id : 0, reply.code());
        return;
    }
    SceneProto proto;
    proto.id = m_Field->id;
    proto.resources = Shared(reply.resources());
    proto.buildings = Shared(reply.buildings());
    proto.furnitures = Shared(reply.furnitures());
    proto.monsters = Shared(reply.monsters());
    proto.corpses = Shared(reply.corpses());
    proto.gears = Shared(reply.gears());

    // The gears go to the fortress here because the model takes over the whole SceneProto below,
    // which leaves this local one moved from.
    FortressManager& fortress = FortressManager::Instance();
    fortress.RefreshGearDictInfo(proto.gears);
    fortress.ClearRoomList();
    for (const auto& gear : proto.gears) fortress.InitGearProtoInfo(gear);

    auto model = std::make_shared<SceneVO>(std::move(proto));
    if (m_IsHome)
        ChangeScene(BaseScene::Create<HomeScene>(std::move(model)));
    else
        ChangeScene(BaseScene::Create<FieldScene>(std::move(model)));
    UIManager::Instance().Do<UIWorld>(UICmd::Close);
}

void SceneManager::OnEnterFriendHome(const proto::Message::SC_EnterFriendHome& reply) {
    StopAwaiting(m_FriendServer, this, &SceneManager::OnEnterFriendHome);
    if (reply.code() != 0 || !m_Field) {
        Debugger::LogWarningFormat("SceneManager: the visit to friend {0} was refused (code {1})",
                                   reply.frienduuid(), reply.code());
        return;
    }
    // Monsters stay unset, which differs from an empty list, and gears stay empty; the reply is
    // not read for either.
    SceneProto proto;
    proto.id = m_Field->id;
    proto.resources = Shared(reply.resources());
    proto.buildings = Shared(reply.buildings());
    proto.furnitures = Shared(reply.furnitures());
    proto.corpses = Shared(reply.corpses());
    auto model = std::make_shared<FriendSceneVO>(std::move(proto), reply.helpcount(), reply.friendhelpcount(),
                                                 reply.frienduuid());
    ChangeScene(BaseScene::Create<FriendScene>(std::move(model)));
    UIManager::Instance().Do<UIWorld>(UICmd::Close);
}

void SceneManager::ChangeScene(std::unique_ptr<BaseScene> newScene) {
    if (!newScene) return;
    GameScene& loader = GameScene::Instance();
    // Checked before anything is torn down, so a refusal destroys the new scene and leaves the
    // current one running.
    if (loader.loading()) {
        Debugger::LogWarning("SceneManager: a scene is still loading; the new scene is dropped");
        newScene->Destroy();
        return;
    }
    DestroyCurrentScene();
    m_Scene = std::move(newScene);
    // The answers concern this scene only: one destroyed meanwhile is neither generated nor dropped again.
    const BaseScene* loading = m_Scene.get();
    // The scene is already current at this point, since both callbacks compare it with the
    // captured pointer. That pointer is only compared, never followed, so it may outlive its
    // scene.
    loader.ChangeScene(
        m_Field ? m_Field->scenePath : std::string(), m_Scene->GetPreLoadList(), nullptr,
        [this, loading] {
            if (m_Scene.get() == loading) OnLoadSceneComplete();
        },
        [this, loading] {
            if (m_Scene.get() == loading) OnLoadSceneFailed();
        });
}

// Generation runs while m_CurrentMapId still names the previous field: going from field 5 to field
// 7, it reads 5 during Generate and 7 only after the last line.
void SceneManager::OnLoadSceneComplete() {
    if (m_Scene) m_Scene->Generate();
    if (const auto self = Account::self()) self->StartDigestion();
    if (dynamic_cast<HomeScene*>(m_Scene.get()))
        BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT, Args{});
    ApplyCameraLook();
    if (m_Field) m_CurrentMapId = m_Field->id;
}

// The new scene goes and the player is taken back to the world map.
void SceneManager::OnLoadSceneFailed() {
    Debugger::LogErrorFormat("SceneManager: the scene of field {0} cannot be loaded; back to the world map",
                             m_Field ? m_Field->id : 0);
    DestroyCurrentScene();
    WorldManager::Instance().EnterWorld();
}

// Fields on the world map are open air under the sky; the others (bunker floors) are dark and fogged.
void SceneManager::ApplyCameraLook() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !m_Field) return;
    // The fog component is added at the first dark field and afterwards only switched on and off,
    // so the camera does not collect a second one.
    auto* fog = camera->gameObject().GetComponent<engine::GlobalFog>();
    if (m_Field->inWorld) {
        if (fog) fog->setEnabled(false);
        camera->setBackgroundColor({49.0f, 77.0f, 121.0f, 0.0f});
        camera->setClearFlags(engine::CameraClearFlags::Skybox);
        return;
    }
    if (!fog) fog = &camera->gameObject().AddComponent<engine::GlobalFog>();
    fog->setEnabled(true);
    camera->setBackgroundColor({0.0f, 0.0f, 0.0f, 255.0f});
    camera->setClearFlags(engine::CameraClearFlags::SolidColor);
}

void SceneManager::Update(uint32_t deltaTime) {
    // The scene ended since the last update is freed here, before the current scene runs. If the
    // current scene ends itself inside its own Update, m_Ended keeps the object alive until the
    // next call.
    m_Ended = nullptr;
    if (m_Scene) m_Scene->Update(deltaTime);
}

void SceneManager::DestroyCurrentScene() {
    UIManager::Instance().ClearStack();
    if (m_Scene) {
        BattleManager::Destroy();
        // Ownership moves before Destroy runs, so scene() already answers null to whatever Destroy
        // calls, while the object itself stays valid.
        m_Ended = std::move(m_Scene);
        m_Ended->Destroy();
    }
    BroadcastEvent::Dispatch(EventConst::DESTORY_WORLD_HUD, Args{});
}
