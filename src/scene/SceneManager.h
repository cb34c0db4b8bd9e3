#pragma once

#include <cstdint>
#include <memory>

#include "config/FieldDD.h"
#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "net/proto/Message.pb.h"
#include "scene/BaseScene.h"

class GameServer;

// The current game scene and the road into a scene.
class SceneManager : public BaseInstance<SceneManager> {
public:
    // Registers the scene's layout components.
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Null before the first scene is entered and after DestroyCurrentScene.
    BaseScene* scene() const { return m_Scene.get(); }
    // Replaces the current scene; only DestroyCurrentScene runs the old scene's Destroy.
    void setScene(std::unique_ptr<BaseScene> scene) { m_Scene = std::move(scene); }
    // While true, the next scene change opens no loading window (the start window shows the progress).
    bool isFromStart = false;
    // The field being entered or shown.
    const std::shared_ptr<const FieldDD>& field() const { return m_Field; }

    // Asks the server to enter the home field.
    void EnterHome();
    // Asks the server for the field's content; the scene is built when the reply arrives.
    void EnterScene(std::shared_ptr<const FieldDD> field);
    // The engine scene of the entry has loaded.
    void OnLoadSceneComplete();
    void Update(uint32_t deltaTime);
    // Empties the window back-stack; destroys the current scene, if any; always raises "destory_world_hud".
    void DestroyCurrentScene();

private:
    void OnEnterScene(const proto::Message::SC_EnterScene& reply);

    std::unique_ptr<BaseScene> m_Scene;
    std::shared_ptr<const FieldDD> m_Field;
    bool m_IsHome = false;
    // The connection the one-shot entry handler waits on.
    engine::Ref<GameServer> m_EntryServer;
};
