#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/FieldDD.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/Arg.h"
#include "framework/Args.h"
#include "framework/BaseInstance.h"
#include "net/proto/Message.pb.h"
#include "scene/WalkType.h"
#include "scene/WorldHubState.h"
#include "ui/framework/RedSpotManager.h"

class GameServer;
class Timer;
class UIPointerItem;
class UIWorldHud;
class WorldFieldItem;

// Travel over the world map: the map scene with a model, a hud and (for guided fields) an off-screen pointer
// per field, the drawn path of the trip and the marker on it, the travel requests and the trip timer whose
// ticks drive the travel screens. The trip itself lives on the account; the server decides it.
class WorldManager : public BaseInstance<WorldManager> {
public:
    static constexpr const char* kScenePath = "yewai/yewai_v004.scene";

    WorldManager() = default;
    ~WorldManager();
    WorldManager(const WorldManager&) = delete;
    WorldManager& operator=(const WorldManager&) = delete;

    // Leaves the current scene for the world map.
    void EnterWorld();
    int enterWorldCount() const { return m_EnterWorldCount; }
    // The map scene has loaded: fields, huds, path, camera and windows.
    void OnLoadComplete();

    // Starts a trip from standing, or turns a walk into a run.
    void StartMoveToPoint(int mapId, WalkType moveType, int reachTime, int energy);
    // "speed_up_move": enter the field stood on, or run the rest of a walk.
    void SpeedUpMove(const Args& obj);
    // Seconds the rest of the current walk takes when run; 0 unless walking.
    int GetEnergyMoveCostSeconds() const;
    // Energy that running the rest of the current walk costs.
    int GetMoveCostEnergy() const;
    std::string GetMoveCostTimeString() const;
    // Seconds left to the reach time, never below 0.
    int GetMoveCostTime() const;
    // (Re)starts the trip timer: "update_field_info_view" each second until the account stands again.
    void StartCountingMoveTime();
    void RefreshPanelInfoTime(const Arg& data);
    bool moveTimerRunning() const;
    void ArrivedMap();
    // After a revive: standing on the home field.
    void ReviveBackToBornPlace();
    // Buys a full energy bar and runs.
    void RefillEnergyAndRun(WalkType walkType, int energy, int toMapId, int reachTime);
    // The shown field's row, or null.
    std::shared_ptr<const FieldDD> GetField(int id) const;

    // Draws the path of a trip (rebuilt when its ends change) and gives the marker its points.
    void GenerateMapMovingQuad(glm::vec3 startPos, glm::vec3 endPos, WalkType moveType);
    // Makes the marker once; a null list leaves its points.
    void GenerateMapMovingFigure(const std::vector<glm::vec3>* pointList);
    void RemoveMapMovingQuad();

    // Click on a field model.
    void OnMouseUp(const std::shared_ptr<const FieldDD>& dd);
    // "event_world_object_in_view": [off screen (bool), field id (int), the model's transform].
    void OnViewChangeHandler(const Args& args);
    // "destory_world_hud": the huds, pointers, handlers and field models go.
    void DestoryWorldHud(const Args& obj);
    void RegisterHudMessage();
    void UnregisterHudMessage();
    void DestroyFields();
    void ShowLackOfEnergyNotice(WalkType moveType, int energy, int toMapId, int reachTime);

    const std::vector<std::shared_ptr<WorldFieldItem>>& items() const { return m_Items; }
    std::shared_ptr<UIWorldHud> hud(int id) const;
    size_t hudCount() const { return m_HudDict.size(); }
    std::shared_ptr<UIPointerItem> pointer(int id) const;
    engine::GameObject* mapMovingQuad() const { return m_mapMovingQuad.get(); }
    engine::GameObject* mapMovingFigure() const { return m_mapMovingFigure.get(); }

    // The game's one badge registry; emptied at the start of every world-map load.
    RedSpotManager redSpotMgr;

private:
    void StartMoveToPointCallBack(const proto::Message::SC_MoveToMap& reply);
    void RunInMidWayCallBack(const proto::Message::SC_RunInMidWay& reply);
    void AwaitMoveToMap();
    void AwaitRunInMidWay();
    void StopAwaiting();
    void RefreshClickCheckTimer(const Arg& data);
    // A refused trip leaves the path of the trip the account still has, or none.
    void RestorePath();
    void StopMoveTimer();
    glm::vec3 FieldPosition(int id) const;
    WorldHubState FirstHudState(const FieldDD& row);
    void BuildPath(glm::vec3 startPos, glm::vec3 endPos);

    int m_EnterWorldCount = 0;
    bool m_FieldsTaken = false;
    std::vector<std::shared_ptr<const FieldDD>> m_fields;
    std::unordered_map<int, std::shared_ptr<const FieldDD>> m_fieldsDic;
    std::vector<std::shared_ptr<WorldFieldItem>> m_Items;
    std::map<int, std::shared_ptr<UIWorldHud>> m_HudDict;
    std::map<int, std::shared_ptr<UIPointerItem>> m_PointerDict;
    bool m_HudMessages = false;
    std::shared_ptr<Timer> m_moveTimer;
    std::shared_ptr<Timer> m_clickCheckTimer;
    engine::Ref<engine::GameObject> m_mapMovingQuad;
    glm::vec3 m_QuadStart{0.0f};
    glm::vec3 m_QuadEnd{0.0f};
    engine::Ref<engine::GameObject> m_mapMovingFigure;
    // The connections a travel reply is awaited on; one handler per kind of request.
    engine::Ref<GameServer> m_MoveServer;
    engine::Ref<GameServer> m_RunServer;
};
