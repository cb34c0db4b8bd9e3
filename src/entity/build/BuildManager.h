#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/input/Gestures.h"
#include "entity/build/OperateTarget.h"
#include "framework/Args.h"
#include "framework/BaseInstance.h"
#include "framework/Int2.h"
#include "framework/States.h"
#include "net/proto/Message.pb.h"
#include "scene/BuildResult.h"
#include "ui/gameplay/UIBuildHud.h"

class GameServer;

// Build mode of the own home: a state machine switched on ("prepare") and off ("disable") by the home
// scene. While it is on, the build screens' events and the player's taps on the scene pick, place, move,
// turn, upgrade, demolish and put away structures; every placement is checked against the scene's rules
// and a refusal shows a floating tip. Changes go to the local scene at once and then to the server.
class BuildManager : public BaseInstance<BuildManager> {
public:
    using OperateTarget = ::OperateTarget;

    // Pickable layers of the taps: grid, floors and buildings; grid and furniture; the grid alone while a
    // new piece is in hand.
    static constexpr int kBuildingLayers = 1792;
    static constexpr int kFurnitureLayers = 2304;
    static constexpr int kGridLayers = 256;
    // Rings of the search for a new piece's tile, and the reach of the rays into the scene.
    static constexpr int kSearchIteration = 50;
    static constexpr float kRayDistance = 9999.0f;

    // The machine in "disable", the five replies awaited.
    BuildManager();
    ~BuildManager();
    BuildManager(const BuildManager&) = delete;
    BuildManager& operator=(const BuildManager&) = delete;

    States* fsm() const { return m_Fsm.get(); }
    // The current state's name; empty before any.
    const std::string& state() const;
    // Placing an inventory item: [tab index, structure id]; build mode starts at "prepare" and the build
    // bar then starts building the structure.
    void EnterBuildImmediately(const Args& args);

    // A tile near `center` where a new piece of `id` fits, after the material and count checks.
    void BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                     BuildResult& result) const;
    // One placement of the structure `uuid` (0 for a new one); the material and count checks on request.
    void BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool checkMaterial,
                       bool checkCount, bool& canPreview, BuildResult& result) const;
    // The floating tip of a refusal (or of success); nothing for Unknow.
    void ShowTip(BuildResult result, int id) const;
    // The pickable layers of the open tab.
    void ChangeLayer() const;

    void SendBuild(int id, Int2 position, int direction);
    void SendBuildChange(int64_t uuid, Int2 position, int direction);
    void SendBuildUpgrade(int64_t uuid);
    void SendBuildPutaway(int64_t uuid);
    void SendBuildDestroy(int64_t uuid);

    // Code 0 confirms the home's cached piece; any other code drops the oldest one still waiting.
    void OnBuild(const proto::Message::SC_Build& reply);
    // The other replies only log a refusal; the local change stays.
    void OnBuildChange(const proto::Message::SC_BuildChange& reply);
    void OnBuildRecycle(const proto::Message::SC_BuildRecycle& reply);
    void OnBuildUpgrade(const proto::Message::SC_BuildUpgrade& reply);
    void OnBuildDestroy(const proto::Message::SC_BuildDestroy& reply);
    void UnregisterListener();

    // A tap on the scene while build mode is on.
    void OnSimpleTap(const engine::Gesture& gesture);

    bool isBuilding() const { return m_IsBuilding; }
    UIBuildHud* hud() const { return m_Hud.get(); }
    const OperateTarget& buildTarget() const { return m_Build; }
    const OperateTarget& upgradeTarget() const { return m_Upgrade; }
    const OperateTarget& modifyTarget() const { return m_Modify; }
    const OperateTarget& changeTarget() const { return m_Change; }

private:
    struct Listener {
        const char* name;
        void (BuildManager::*handler)(const Args&);
    };
    // The nine events handled while build mode is on.
    static const std::array<Listener, 9>& Listeners();

    void EnterDisable();
    void ExitDisable(const Arg& data);
    void EnterPrepare();
    void EnterBuild(const Arg& data);
    void EnterUpgrade(const Arg& data);
    void EnterModify(const Arg& data);
    void EnterChange();
    // The target takes the structure that owns the picked object; false when none does.
    static bool TakePicked(OperateTarget& target, const Arg& data);
    void SetState(const char* name, Arg data = {});

    void AddListener();
    void RemoveListener();
    void OnBuildingStateHandler(const Args& args);
    void OnFurnitureStateHandler(const Args& args);
    void OnConfirmHandler(const Args& args);
    void OnCancelHandler(const Args& args);
    void OnRotateHandler(const Args& args);
    void OnMoveHandler(const Args& args);
    void OnPutawayHandler(const Args& args);
    void OnUpgradeHandler(const Args& args);
    void OnDestroyHandler(const Args& args);

    void MoveBuild(const engine::GameObject& picked, glm::vec2 screen);
    void MoveChange(const engine::GameObject& picked);
    // The next facing; a piece whose rule reads its facing is checked again there.
    void Rotate(OperateTarget& target, bool checkMaterial, bool checkCount);
    void DoBuild();
    void DoChange();
    void DoPutaway();
    void DoUpgrade();
    void DoDestroy();
    void DoRotate();

    // The hud over the target with its button set; the camera aims at it.
    void ShowHud(const OperateTarget& target, UIBuildHud::BuildType type, int id = 0);
    static void Follow(const OperateTarget& target);
    static void Place(OperateTarget& target, Int2 position, int direction);

    std::unique_ptr<States> m_Fsm;
    bool m_IsBuilding = false;
    std::shared_ptr<UIBuildHud> m_Hud;
    OperateTarget m_Build{true};
    OperateTarget m_Upgrade;
    OperateTarget m_Modify;
    OperateTarget m_Change;
    bool m_Listening = false;
    engine::Gestures::ListenerId m_TapListener = 0;
    engine::Ref<GameServer> m_Server;
};
