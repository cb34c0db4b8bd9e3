/*
 * Swaps the current scene for the world map, fills it with field models and huds, and runs trips
 * between fields. EnterWorld starts the scene change and OnLoadComplete, its callback, builds the
 * map from the config rows and the trip on the account. A trip is put on the account as soon as
 * its request is sent; an accepting reply changes nothing in it, a refusal leads to a new login.
 * Model clicks pass through OnMouseUp, and a click on the current field reaches SpeedUpMove by
 * broadcast.
 */
#include "scene/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "config/FieldConfig.h"
#include "engine/Random.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/Tags.h"
#include "framework/TimeUtil.h"
#include "framework/Timer.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "scene/CameraManager.h"
#include "scene/GameScene.h"
#include "scene/MapMoveConst.h"
#include "scene/SceneManager.h"
#include "scene/WorldFieldItem.h"
#include "startup/GameManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIFieldInfo.h"
#include "ui/meta/UIMapMoving.h"
#include "ui/meta/UIPointerItem.h"
#include "ui/meta/UIStart.h"
#include "ui/meta/UIWorld.h"
#include "ui/meta/UIWorldHud.h"

namespace {
constexpr int kHomeField = 100;
constexpr int kGuardSeconds = 5;
constexpr float kMarkerHeight = 15.0f;
constexpr float kPathHalfWidth = 5.0f;
constexpr float kPathBend = 30.0f;

bool IsWalk(WalkType type) {
    return type == WalkType::WALK || type == WalkType::MOTORWALK;
}
bool IsRun(WalkType type) {
    return type == WalkType::RUN || type == WalkType::MOTORRUN;
}
int32_t Now() {
    return static_cast<int32_t>(TimeUtil::currentLocalTime());
}
}  // namespace

// The reply handlers, both timers and the broadcast handlers point back to this object, so each
// has to be withdrawn here; a late call would reach a dead manager.
WorldManager::~WorldManager() {
    StopAwaiting();
    if (m_moveTimer) m_moveTimer->Destroy();
    if (m_clickCheckTimer) m_clickCheckTimer->Destroy();
    UnregisterHudMessage();
}

void WorldManager::EnterWorld() {
    ++m_EnterWorldCount;
    BroadcastEvent::Dispatch("player_died", nullptr);
    SceneManager::Instance().DestroyCurrentScene();
    if (!m_FieldsTaken) {
        m_fields = FieldConfig::Instance().fields();
        m_FieldsTaken = true;
    }
    // Bunker floors are not on the map and have no model.
    std::vector<std::string> preload;
    preload.reserve(m_fields.size());
    for (const auto& row : m_fields)
        if (row && !row->model.empty()) preload.push_back(row->model);
    GameScene::Instance().ChangeScene(kScenePath, std::move(preload), nullptr, [this] { OnLoadComplete(); });
    SceneManager::Instance().isFromStart = false;
}

void WorldManager::OnLoadComplete() {
    glm::vec3 cameraPoint(0.0f);
    redSpotMgr.Clear();
    // The old huds must go before the loop: an id still in m_HudDict would be skipped below and
    // keep a hud aimed at the previous map's model. This also drops the broadcast handlers, which
    // the loop registers again.
    DestoryWorldHud(nullptr);
    const Account& account = Account::Instance();
    for (const auto& row : m_fields) {
        if (!row || !row->inWorld) continue;
        m_fieldsDic.try_emplace(row->id, row);
        RegisterHudMessage();
        // Read before the model check, so the camera still finds the current field if its model is
        // missing; with no match the point stays at the origin.
        if (row->id == account.currentMapId) cameraPoint = row->GetPosition();
        // A row without a model stays off the map (logged).
        auto item = std::make_shared<WorldFieldItem>(row);
        if (!item->Init()) continue;
        item->ClickHandler = [this](const std::shared_ptr<const FieldDD>& dd) { OnMouseUp(dd); };
        m_Items.push_back(item);
        if (m_HudDict.count(row->id)) continue;
        // FirstHudState also draws the path or places the marker, so rows skipped above contribute
        // neither.
        auto hud = UIWidget::Create<UIWorldHud>(UIWorldHud::kPath, FirstHudState(*row), row->id);
        hud->setTarget(item->transform());
        m_HudDict.emplace(row->id, std::move(hud));
    }
    if (States* fsm = CameraManager::Instance().fsm())
        fsm->SetState("camera_movement", Arg::Object(cameraPoint + glm::vec3(0.0f, 0.0f, 400.0f)));
    UIManager& ui = UIManager::Instance();
    ui.Do<UIStart>(UICmd::Close);
    ui.Do<UIWorld>(UICmd::Open);
}

// The first look of a field's hud, and the path and marker of the trip, as the account has it.
WorldHubState WorldManager::FirstHudState(const FieldDD& row) {
    const Account& account = Account::Instance();
    const WalkType type = account.moveType;
    const bool destination = row.id == account.toMapId;
    // After ArrivedMap both ids are equal, so with currentMapId and toMapId at 7, field 7 gets the
    // marker and WORLDHUBARRIVED, the others WORLDHUBHIDE.
    if (type == WalkType::STAY) {
        if (row.id == account.currentMapId) {
            const glm::vec3 at = row.GetPosition();
            const std::vector<glm::vec3> here{glm::vec3(at.x, kMarkerHeight, at.z)};
            GenerateMapMovingFigure(&here);
        }
        RemoveMapMovingQuad();
        return destination ? WorldHubState::WORLDHUBARRIVED : WorldHubState::WORLDHUBHIDE;
    }
    // Only the destination's row draws the trip, so the path is not built again for the other
    // fields.
    if (!destination) return WorldHubState::WORLDHUBHIDE;
    if (IsWalk(type)) {
        GenerateMapMovingQuad(FieldPosition(account.currentMapId), row.GetPosition(), type);
        return WorldHubState::WORLDHUBSHOWWALK;
    }
    // A run is drawn from its destination.
    GenerateMapMovingQuad(row.GetPosition(), FieldPosition(account.currentMapId), type);
    return WorldHubState::WORLDHUBSHOWRUN;
}

// Searches m_fields and not m_fieldsDic, so rows that are off the map are found too; an unknown id
// yields the origin.
glm::vec3 WorldManager::FieldPosition(int id) const {
    for (const auto& row : m_fields)
        if (row && row->id == id) return row->GetPosition();
    return glm::vec3(0.0f);
}

// Draws first, then checks energy, then sends, then writes the trip to the account. The returns on
// too little energy come before the account's trip changes, which is what lets RestorePath put the
// old path back. Walking from standing costs no energy; a run, or turning a walk into one, takes
// it at once.
void WorldManager::StartMoveToPoint(int mapId, WalkType moveType, int reachTime, int energy) {
    // currentMapId stays at the starting field until arrival, so running the rest of a walk to the
    // same destination keeps the curve and changes only its look.
    GenerateMapMovingQuad(FieldPosition(Account::Instance().currentMapId), FieldPosition(mapId), moveType);
    Account& account = Account::Instance();
    GameServer& server = GameServer::Instance();
    if (account.moveType == WalkType::STAY) {
        proto::Message::CS_MoveToMap request;
        request.set_movetype(static_cast<int32_t>(moveType));
        request.set_tomapid(mapId);
        if (IsRun(moveType)) {
            if (account.energy < energy) {
                RestorePath();
                ShowLackOfEnergyNotice(moveType, energy, mapId, reachTime);
                return;
            }
            account.StartAddEnergy(-energy);
        }
        // Registered before the send, so the reply cannot come in ahead of its handler.
        AwaitMoveToMap();
        server.Send(request);
    } else if (IsWalk(account.moveType)) {
        if (account.energy < energy) {
            RestorePath();
            ShowLackOfEnergyNotice(moveType, energy, mapId, reachTime);
            return;
        }
        account.StartAddEnergy(-energy);
        AwaitRunInMidWay();
        server.Send(proto::Message::CS_RunInMidWay());
    } else {
        return;
    }
    // The trip must be on the account before StartCountingMoveTime, whose broadcast goes out at
    // once and whose ticks stop the timer on STAY.
    account.moveType = moveType;
    account.toMapId = mapId;
    account.reachTime = reachTime;
    StartCountingMoveTime();
}

void WorldManager::RestorePath() {
    const Account& account = Account::Instance();
    if (account.moveType == WalkType::STAY) {
        RemoveMapMovingQuad();
        return;
    }
    GenerateMapMovingQuad(FieldPosition(account.currentMapId), FieldPosition(account.toMapId),
                          account.moveType);
}

// Remembers which server holds the handler, so a second request before the reply does not register
// it twice, and a different server instance gets its own registration.
void WorldManager::AwaitMoveToMap() {
    GameServer& server = GameServer::Instance();
    if (m_MoveServer.get() == &server) return;
    server.Register(this, &WorldManager::StartMoveToPointCallBack);
    m_MoveServer = engine::Ref<GameServer>(&server);
}

void WorldManager::AwaitRunInMidWay() {
    GameServer& server = GameServer::Instance();
    if (m_RunServer.get() == &server) return;
    server.Register(this, &WorldManager::RunInMidWayCallBack);
    m_RunServer = engine::Ref<GameServer>(&server);
}

void WorldManager::StopAwaiting() {
    if (GameServer* server = m_MoveServer.get())
        server->UnRegister(this, &WorldManager::StartMoveToPointCallBack);
    if (GameServer* server = m_RunServer.get()) server->UnRegister(this, &WorldManager::RunInMidWayCallBack);
    m_MoveServer.reset();
    m_RunServer.reset();
}

// A refused trip ends in a new login; the local trip stays until then.
void WorldManager::StartMoveToPointCallBack(const proto::Message::SC_MoveToMap& reply) {
    // The handler serves one reply: it goes before the code is read, and resetting m_MoveServer
    // lets the next AwaitMoveToMap register again.
    if (GameServer* server = m_MoveServer.get())
        server->UnRegister(this, &WorldManager::StartMoveToPointCallBack);
    m_MoveServer.reset();
    if (reply.code() == 0) return;
    Debugger::LogWarningFormat("WorldManager: the trip was refused (code {0})", reply.code());
    RemoveMapMovingQuad();
    GameManager::Instance().Relogin();
}

void WorldManager::RunInMidWayCallBack(const proto::Message::SC_RunInMidWay& reply) {
    // The two kinds of reply are tracked apart, so this leaves the handler of a pending move
    // request alone.
    if (GameServer* server = m_RunServer.get()) server->UnRegister(this, &WorldManager::RunInMidWayCallBack);
    m_RunServer.reset();
    if (reply.code() == 0) return;
    Debugger::LogWarningFormat("WorldManager: running the rest of the walk was refused (code {0})",
                               reply.code());
    RemoveMapMovingQuad();
    GameManager::Instance().Relogin();
}

void WorldManager::SpeedUpMove(const Args&) {
    // The timer's existence is the lock. It is set before the checks below, so a call that ends up
    // doing nothing also blocks the next ones for five seconds.
    if (m_clickCheckTimer) return;
    m_clickCheckTimer =
        Timer::Create(kGuardSeconds, [this](const Arg& data) { RefreshClickCheckTimer(data); });
    m_clickCheckTimer->Start();
    const Account& account = Account::Instance();
    if (account.moveType == WalkType::STAY) {
        const auto it = m_fieldsDic.find(account.currentMapId);
        if (it == m_fieldsDic.end()) {
            Debugger::Log("m_fieldDic里面没有 " + std::to_string(account.currentMapId) + " !");
            return;
        }
        SceneManager::Instance().EnterScene(it->second);
        return;
    }
    // Both values come from the walk's remaining time and are worked out before StartMoveToPoint
    // overwrites the account. The reach time is absolute: 40 run seconds at time 1000 give 1040. A
    // trip that is already a run is left as it is.
    if (IsWalk(account.moveType))
        StartMoveToPoint(account.toMapId, WalkType::RUN, GetEnergyMoveCostSeconds() + Now(),
                         GetMoveCostEnergy());
}

void WorldManager::RefreshClickCheckTimer(const Arg&) {
    // Moving the pointer out empties the member, which opens SpeedUpMove again, while the local
    // keeps the timer alive during Destroy, called here from its own callback.
    const std::shared_ptr<Timer> guard = std::move(m_clickCheckTimer);
    if (guard) guard->Destroy();
}

// A passed reach time counts as none left: 1040 at time 1050 is -10 and returns 0, as does the
// reachTime of 0 that ArrivedMap sets.
int WorldManager::GetMoveCostTime() const {
    return std::max(0, Account::Instance().reachTime - Now());
}

std::string WorldManager::GetMoveCostTimeString() const {
    return TimeUtil::getDateText(GetMoveCostTime());
}

int WorldManager::GetMoveCostEnergy() const {
    return MapMoveConst::RunRestEnergy(GetMoveCostTime());
}

int WorldManager::GetEnergyMoveCostSeconds() const {
    if (!IsWalk(Account::Instance().moveType)) {
        Debugger::Log("当前没有在跑步");
        return 0;
    }
    // Derived from the energy and not directly from the time left, so run time and price in
    // SpeedUpMove rest on the same figure.
    return MapMoveConst::RunSeconds(GetMoveCostEnergy());
}

void WorldManager::StartCountingMoveTime() {
    if (!m_moveTimer) {
        m_moveTimer = Timer::Create(
            1, [this](const Arg& data) { RefreshPanelInfoTime(data); }, {}, true);
    }
    m_moveTimer->Reset(1);
    m_moveTimer->Start();
    BroadcastEvent::Dispatch(EventConst::REFRESH_MAP_MOVING_FIGURE, Args{});
}

// The screens see the tick first: the hud that finds the reach time passed ends the trip, and the timer
// stops with it.
void WorldManager::RefreshPanelInfoTime(const Arg&) {
    BroadcastEvent::Dispatch(EventConst::UPDATE_MOVE_TIME, nullptr);
    if (Account::Instance().moveType == WalkType::STAY) StopMoveTimer();
}

void WorldManager::StopMoveTimer() {
    if (m_moveTimer) m_moveTimer->Stop();
}

bool WorldManager::moveTimerRunning() const {
    return m_moveTimer && m_moveTimer->isRunning();
}

// Keeps toMapId, so it equals currentMapId afterwards, the state FirstHudState shows as arrived.
// The drawn path is left in place here; FirstHudState removes it on the next map load.
void WorldManager::ArrivedMap() {
    Account& account = Account::Instance();
    account.reachTime = 0;
    account.moveType = WalkType::STAY;
    account.currentMapId = account.toMapId;
    StopMoveTimer();
}

void WorldManager::ReviveBackToBornPlace() {
    Account& account = Account::Instance();
    account.moveType = WalkType::STAY;
    account.currentMapId = kHomeField;
    account.toMapId = kHomeField;
    account.reachTime = 0;
    StopMoveTimer();
}

// walkType is how the player moves at the time of the call: WALK turns the trip into a run, STAY
// asks for a new one. Too few coins returns before anything is changed or sent.
void WorldManager::RefillEnergyAndRun(WalkType walkType, int energy, int toMapId, int reachTime) {
    Account& account = Account::Instance();
    if (account.coin < Account::fullEnergyCostCoin) {
        Debugger::Log("金币不够！！！");
        return;
    }
    account.StartAddEnergy(account.fullEnergy - energy);
    account.AddCoin(1, -Account::fullEnergyCostCoin);
    if (walkType == WalkType::WALK) {
        AwaitRunInMidWay();
        GameServer::Instance().Send(proto::Message::CS_RunInMidWay());
    } else if (walkType == WalkType::STAY) {
        proto::Message::CS_MoveToMap request;
        request.set_movetype(static_cast<int32_t>(WalkType::RUN));
        request.set_tomapid(toMapId);
        AwaitMoveToMap();
        GameServer::Instance().Send(request);
    }
    account.moveType = WalkType::RUN;
    account.toMapId = toMapId;
    account.reachTime = reachTime;
    StartCountingMoveTime();
}

// The map's rows stay known after DestoryWorldHud, which does not clear m_fieldsDic, and a field
// whose model failed is found too.
std::shared_ptr<const FieldDD> WorldManager::GetField(int id) const {
    const auto it = m_fieldsDic.find(id);
    return it == m_fieldsDic.end() ? nullptr : it->second;
}

void WorldManager::GenerateMapMovingQuad(glm::vec3 startPos, glm::vec3 endPos, WalkType moveType) {
    // Exact comparison works because the ends come from the same stored rows. Their order counts:
    // the same two fields swapped are a new path.
    if (m_mapMovingQuad && (startPos != m_QuadStart || endPos != m_QuadEnd)) RemoveMapMovingQuad();
    if (!m_mapMovingQuad) BuildPath(startPos, endPos);
    engine::GameObject* quad = m_mapMovingQuad.get();
    if (!quad) return;
    const bool run = moveType == WalkType::RUN;
    if (!run && moveType != WalkType::WALK) return;
    // A run differs from a walk by its texture and a scroll speed of 4 instead of 1; the mesh
    // stays.
    auto material = std::make_shared<engine::Material>("mapmoving", "Ulit/mapmoving");
    material->SetTexture("_MainTex", engine::Resources::Load<engine::Texture2D>(
                                         run ? "mapmoving/map_run" : "mapmoving/map_normal"));
    material->SetFloat("_YScrollSpeed1", run ? 4.0f : 1.0f);
    if (auto* renderer = quad->GetComponent<engine::MeshRenderer>())
        renderer->setMaterial(std::move(material));
}

// A curve from start to end, bent sideways at random, cut into pieces of about four units; the marker gets
// the pieces' starting points.
void WorldManager::BuildPath(glm::vec3 startPos, glm::vec3 endPos) {
    const float distance = glm::distance(startPos, endPos);
    const glm::vec3 step = (endPos - startPos) / 3.0f;
    glm::vec3 p1 = startPos + step;
    glm::vec3 p2 = startPos + step * 2.0f;
    p1.z += engine::Random::Range(-kPathBend, kPathBend);
    p2.z += engine::Random::Range(-kPathBend, kPathBend);
    // A distance of 103.7 gives 103 / 4 = 25 pieces; below 4 it gives 0, and the marker keeps its
    // old points.
    const int n = static_cast<int>(std::trunc(distance)) / 4;
    if (n <= 0) {
        Debugger::Log("number of quad equals to zero!!! return!!!");
        return;
    }
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // t stops short of 1: with 25 pieces it runs from 0 to 0.96. endPos is therefore not among
        // the points and is added below as the end of the last piece.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // Repeated mixing evaluates a cubic Bezier curve with control points startPos, p1, p2 and
        // endPos; the inner two bend it without having to lie on it.
        const glm::vec3 a = glm::mix(startPos, p1, t);
        const glm::vec3 b = glm::mix(p1, p2, t);
        const glm::vec3 c = glm::mix(p2, endPos, t);
        points.push_back(glm::mix(glm::mix(a, b, t), glm::mix(b, c, t), t));
    }
    GenerateMapMovingFigure(&points);

    std::vector<engine::CombineInstance> pieces;
    pieces.reserve(points.size());
    glm::vec3 previousThird(0.0f);
    for (int i = 0; i < n; ++i) {
        const glm::vec3 a = points[static_cast<size_t>(i)];
        const glm::vec3 b = i + 1 < n ? points[static_cast<size_t>(i) + 1] : endPos;
        const glm::vec3 s = b - a;
        // The segment turned by a right angle in the ground plane: s = (4, 0, 0) gives side (0, 0,
        // -4), length 4 and w = (0, 0, -5).
        const glm::vec3 side(s.z, s.y, -s.x);
        const float length = glm::length(side);
        // A zero-length segment would divide by zero, so it gets no width.
        const glm::vec3 w = length > 0.0f ? side / length * kPathHalfWidth : glm::vec3(0.0f);
        // Reusing the previous piece's outer corner joins the pieces without gaps where the curve
        // turns.
        const glm::vec3 fourth = i == 0 ? a + w : previousThird;
        auto piece = std::make_shared<engine::Mesh>("mapmovingpiece");
        piece->setVertices({b, a, b + w, fourth});
        // Corners 0 to 3 are b, a, b + w and fourth; both triangles wind the same way, so they
        // face the same side.
        piece->setTriangles({0, 2, 1, 2, 3, 1});
        pieces.push_back({std::move(piece), glm::mat4(1.0f)});
        previousThird = b + w;
    }
    auto mesh = std::make_shared<engine::Mesh>("mapmovingquad");
    mesh->CombineMeshes(pieces);
    engine::GameObject& quad = engine::GameObject::Create("MapMovingQuad");
    quad.setTag(Tags::MapMoving);
    quad.transform().setLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    quad.AddComponent<engine::MeshFilter>().setMesh(std::move(mesh));
    quad.AddComponent<engine::MeshRenderer>();
    m_mapMovingQuad = engine::Ref<engine::GameObject>(&quad);
    // Recorded only for a path really built; GenerateMapMovingQuad compares the next ends with
    // these.
    m_QuadStart = startPos;
    m_QuadEnd = endPos;
}

void WorldManager::GenerateMapMovingFigure(const std::vector<glm::vec3>* pointList) {
    if (!m_mapMovingFigure) {
        engine::GameObject& figure = engine::GameObject::Create("MapMovingFigure");
        figure.AddComponent<engine::MeshFilter>().setSharedMesh(engine::Mesh::Plane());
        auto material = std::make_shared<engine::Material>("playerpos", "Legacy Shaders/Transparent/Diffuse");
        material->SetTexture("_MainTex", engine::Resources::Load<engine::Texture2D>("mapmoving/playerpos"));
        figure.AddComponent<engine::MeshRenderer>().setMaterial(std::move(material));
        figure.AddComponent<UIMapMoving>();
        m_mapMovingFigure = engine::Ref<engine::GameObject>(&figure);
    }
    if (!pointList) return;
    if (auto* moving = m_mapMovingFigure->GetComponent<UIMapMoving>()) moving->points = *pointList;
}

void WorldManager::RemoveMapMovingQuad() {
    if (engine::GameObject* quad = m_mapMovingQuad.get()) engine::Destroy(*quad);
    // Reset at once, so a caller can build a new path in the same call.
    m_mapMovingQuad.reset();
}

void WorldManager::OnMouseUp(const std::shared_ptr<const FieldDD>& dd) {
    if (!dd || !CameraManager::Instance().isAbleToOpenUI()) return;
    const Account& account = Account::Instance();
    if (account.moveType != WalkType::STAY) {
        Debugger::Log("正在行进中！！！");
        return;
    }
    // moveType is STAY here, so the broadcast makes SpeedUpMove enter the field, under its
    // five-second guard.
    if (dd->id == account.currentMapId) {
        BroadcastEvent::Dispatch(EventConst::SPEED_UP_OR_ENTER, Args{});
        return;
    }
    UIManager::Instance().Do<UIFieldInfo>(UICmd::Open, Args{Arg(dd)});
}

void WorldManager::OnViewChangeHandler(const Args& args) {
    const auto* target = args.size() >= 3 && args[0].kind() == Arg::Kind::Bool &&
                                 args[1].kind() == Arg::Kind::Int &&
                                 args[2].Is<engine::Ref<engine::Transform>>()
                             ? args[2].As<engine::Ref<engine::Transform>>()
                             : nullptr;
    if (!target) {
        Debugger::LogWarning(
            "WorldManager: \"event_world_object_in_view\" needs [bool, int, transform]; dropped");
        return;
    }
    const bool off = args[0].GetBool();
    const int id = args[1].GetInt();
    // A pointer is made at a field's first report and keeps its target; later reports only show or
    // hide it. DestoryWorldHud drops it before a new map brings new transforms.
    auto it = m_PointerDict.find(id);
    if (it == m_PointerDict.end()) {
        auto pointer = UIWidget::Create<UIPointerItem>(UIPointerItem::kPath);
        pointer->target = *target;
        it = m_PointerDict.emplace(id, std::move(pointer)).first;
    }
    if (off)
        it->second->Show();
    else
        it->second->Hide();
}

// Huds and pointers follow the models' transforms, so they go before DestroyFields hands the
// models back. The path, the marker and m_fieldsDic stay.
void WorldManager::DestoryWorldHud(const Args&) {
    for (auto& [id, hud] : m_HudDict) {
        hud->Hide();
        hud->Destroy();
    }
    m_HudDict.clear();
    for (auto& [id, pointer] : m_PointerDict) {
        pointer->Hide();
        pointer->Destroy();
    }
    m_PointerDict.clear();
    UnregisterHudMessage();
    DestroyFields();
}

void WorldManager::RegisterHudMessage() {
    if (m_HudMessages) return;
    m_HudMessages = true;
    BroadcastEvent::Register(EventConst::DESTORY_WORLD_HUD,
                             BroadcastEventHandler(this, &WorldManager::DestoryWorldHud));
    BroadcastEvent::Register(EventConst::SPEED_UP_OR_ENTER,
                             BroadcastEventHandler(this, &WorldManager::SpeedUpMove));
    BroadcastEvent::Register(EventConst::WORLD_OBJECT_IN_VIEW,
                             BroadcastEventHandler(this, &WorldManager::OnViewChangeHandler));
}

void WorldManager::UnregisterHudMessage() {
    if (!m_HudMessages) return;
    m_HudMessages = false;
    // A fresh handler stands for the registered one, so object and method must match the pairs in
    // RegisterHudMessage.
    BroadcastEvent::Unregister(EventConst::DESTORY_WORLD_HUD,
                               BroadcastEventHandler(this, &WorldManager::DestoryWorldHud));
    BroadcastEvent::Unregister(EventConst::SPEED_UP_OR_ENTER,
                               BroadcastEventHandler(this, &WorldManager::SpeedUpMove));
    BroadcastEvent::Unregister(EventConst::WORLD_OBJECT_IN_VIEW,
                               BroadcastEventHandler(this, &WorldManager::OnViewChangeHandler));
}

void WorldManager::DestroyFields() {
    for (const auto& item : m_Items) item->Destroy();
    m_Items.clear();
}

void WorldManager::ShowLackOfEnergyNotice(WalkType, int, int, int) {
    Account::Instance().ShowShareTip();
}

std::shared_ptr<UIWorldHud> WorldManager::hud(int id) const {
    const auto it = m_HudDict.find(id);
    return it == m_HudDict.end() ? nullptr : it->second;
}

std::shared_ptr<UIPointerItem> WorldManager::pointer(int id) const {
    // Null until a view report for the field has come in.
    const auto it = m_PointerDict.find(id);
    return it == m_PointerDict.end() ? nullptr : it->second;
}
