#pragma once

#include <cstdint>
#include <memory>

#include "config/FieldDD.h"
#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "net/proto/Message.pb.h"
#include "scene/BaseScene.h"

class GameServer;

// The one scene the player is in and the road into a scene: the entry request, the model and scene built
// from its reply, the old scene torn down, the engine scene loaded through GameScene, then generation.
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
    void setField(std::shared_ptr<const FieldDD> value) { m_Field = std::move(value); }
    // The field whose scene finished generating most recently; it changes only after generation, so the
    // player's start position follows the field the player came from.
    int m_CurrentMapId = 0;

    // Asks the server to enter the home field.
    void EnterHome();
    // Asks the server for the field's content; the scene is built when the reply arrives.
    void EnterScene(std::shared_ptr<const FieldDD> field);
    // Asks the server for a friend's home.
    void EnterFriendHome(int64_t friendUuid);
    // The old scene goes, the new one becomes current and its engine scene loads. Refused (the new scene
    // dropped) while another scene loads.
    void ChangeScene(std::unique_ptr<BaseScene> newScene);
    // The engine scene of the entry has loaded: generation, the survival meters, the camera's look.
    void OnLoadSceneComplete();
    void Update(uint32_t deltaTime);
    // Empties the window back-stack; destroys the current scene, if any; always raises "destory_world_hud".
    void DestroyCurrentScene();

private:
    void OnEnterScene(const proto::Message::SC_EnterScene& reply);
    void OnEnterFriendHome(const proto::Message::SC_EnterFriendHome& reply);
    void OnLoadSceneFailed();
    void ApplyCameraLook() const;

    std::unique_ptr<BaseScene> m_Scene;
    // A scene destroyed during a call it handles lives until the next frame.
    std::unique_ptr<BaseScene> m_Ended;
    std::shared_ptr<const FieldDD> m_Field;
    bool m_IsHome = false;
    // The connections the one-shot entry handlers wait on.
    engine::Ref<GameServer> m_SceneServer;
    engine::Ref<GameServer> m_FriendServer;
};
