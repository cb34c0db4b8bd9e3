/*
 * Runs build mode as a state machine. Events from the ui and taps in the scene choose the state;
 * entering Build, Upgrade, Modify or Change works on that state's own OperateTarget and shows the
 * hud on it, and a further event turns the target into a local change and a server request.
 * Leaving Disable registers the event and tap listeners, and entering it removes them. Server
 * replies are registered separately for the manager's lifetime: a build reply settles the home
 * scene's cached piece, the others log refusals.
 */
#include "entity/build/BuildManager.h"

#include <array>
#include <climits>

#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "config/TextConfig.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "entity/build/BuildState.h"
#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "entity/build/StructureUtil.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/Layers.h"
#include "framework/StringFormat.h"
#include "game/Account.h"
#include "game/ItemManager.h"
#include "net/GameServer.h"
#include "scene/BuildingVO.h"
#include "scene/CameraManager.h"
#include "scene/HomeScene.h"
#include "scene/LocatorVO.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIBuild.h"

namespace {

// A structure id carried as a state's data; anything else is no structure.
int StructureId(const Arg& data) {
    switch (data.kind()) {
        case Arg::Kind::Int:
        case Arg::Kind::UInt:
        case Arg::Kind::Long: {
            const int64_t value = data.GetLong();
            // A value outside the int range becomes 0 instead of wrapping round to the id of
            // another structure.
            return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
        }
        default:
            return 0;
    }
}

SceneVO* CurrentModel() {
    BaseScene* scene = SceneManager::Instance().scene();
    return scene ? scene->data().get() : nullptr;
}

// The first collider any ray from the build camera through a screen point meets.
bool CastFromCamera(glm::vec2 screen, engine::RaycastHit& hit) {
    const engine::Camera* camera = CameraManager::Instance().camera();
    // A missing camera reads like a ray that met nothing, so callers have one failure to handle.
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    return engine::Physics::Raycast(ray, hit, BuildManager::kRayDistance);
}

bool IsEdgeBuilding(int id) {
    const auto row = StructureConfig::Instance().GetItem(id);
    // An id without a config row counts as no edge piece, and the callers then skip the work on
    // its facing.
    return row && StructureUtil::IsBuilding(row->type) && StructureUtil::IsEdge(row->type);
}

void LogRefusal(int code, const char* text) {
    // Code 0 is the accepted reply and logs nothing.
    if (code != 0) Debugger::LogError(text);
}

// The requests that name one structure.
template <class T>
void SendUuid(int64_t uuid) {
    // Fits request types whose one needed field is the uuid; requests with a position or facing
    // have their own senders below.
    T request;
    request.set_uuid(uuid);
    GameServer::Instance().Send(request);
}

std::string Text(const char* key) {
    return TextConfig::GetLanguangeString(key, "");
}

}  // namespace

// Adds the states, enters Disable and registers for the server replies. The exit handlers of
// Build, Upgrade, Modify and Change clear their target, so whatever is needed after a switch must
// be copied or used before SetState.
BuildManager::BuildManager() : m_Fsm(std::make_unique<States>()) {
    m_Fsm->AddState(BuildState::Disable, States::CreateState([this](const Arg&) { EnterDisable(); }, nullptr,
                                                             [this](const Arg& data) { ExitDisable(data); }));
    m_Fsm->AddState(BuildState::Prepare,
                    States::CreateState([this](const Arg&) { EnterPrepare(); }, nullptr, nullptr));
    m_Fsm->AddState(BuildState::Build, States::CreateState([this](const Arg& data) { EnterBuild(data); },
                                                           nullptr, [this](const Arg&) { m_Build.Clear(); }));
    m_Fsm->AddState(BuildState::Upgrade,
                    States::CreateState([this](const Arg& data) { EnterUpgrade(data); }, nullptr,
                                        [this](const Arg&) { m_Upgrade.Clear(); }));
    m_Fsm->AddState(BuildState::Modify,
                    States::CreateState([this](const Arg& data) { EnterModify(data); }, nullptr,
                                        [this](const Arg&) { m_Modify.Clear(); }));
    m_Fsm->AddState(BuildState::Change, States::CreateState([this](const Arg&) { EnterChange(); }, nullptr,
                                                            [this](const Arg&) { m_Change.Clear(); }));
    // Follows the AddState calls, since the machine needs the state to exist. EnterDisable
    // therefore has to cope with no hud and no listeners.
    m_Fsm->SetState(BuildState::Disable);

    GameServer& server = GameServer::Instance();
    server.Register(this, &BuildManager::OnBuild);
    server.Register(this, &BuildManager::OnBuildChange);
    server.Register(this, &BuildManager::OnBuildRecycle);
    server.Register(this, &BuildManager::OnBuildUpgrade);
    server.Register(this, &BuildManager::OnBuildDestroy);
    m_Server = engine::Ref<GameServer>(&server);
}

BuildManager::~BuildManager() {
    RemoveListener();
    UnregisterListener();
}

void BuildManager::UnregisterListener() {
    if (GameServer* server = m_Server.get()) {
        server->UnRegister(this, &BuildManager::OnBuild);
        server->UnRegister(this, &BuildManager::OnBuildChange);
        server->UnRegister(this, &BuildManager::OnBuildRecycle);
        server->UnRegister(this, &BuildManager::OnBuildUpgrade);
        server->UnRegister(this, &BuildManager::OnBuildDestroy);
    }
    // A second call, such as the destructor's after an explicit one, finds no server here and
    // unregisters nothing.
    m_Server.reset();
}

const std::string& BuildManager::state() const {
    // Static because the function returns a reference; a local string would be gone before the
    // caller could read it.
    static const std::string none;
    const States* current = m_Fsm ? m_Fsm->CurrentState() : nullptr;
    return current ? current->Name() : none;
}

void BuildManager::SetState(const char* name, Arg data) {
    if (m_Fsm) m_Fsm->SetState(name, std::move(data));
}

void BuildManager::EnterBuildImmediately(const Args& args) {
    const Arg tab = args.size() > 0 ? args[0] : Arg(0);
    SetState(BuildState::Prepare, tab);
    // Coming from Disable, ExitDisable has already opened the panel. This call adds the optional
    // second argument, and it is the one that opens the tab when build mode was on before.
    UIManager::Instance().Do<UIBuild>(UICmd::Open, Args{tab, args.size() > 1 ? args[1] : Arg()});
}

// States.

void BuildManager::EnterDisable() {
    UIManager::Instance().Do<UIBuild>(UICmd::Close);
    std::shared_ptr<UIBuildHud> hud;
    // The member is emptied before Destroy runs, so nothing called during the teardown can reach
    // the hud through m_Hud.
    hud.swap(m_Hud);
    if (hud) hud->Destroy();
    RemoveListener();
}

void BuildManager::ExitDisable(const Arg& data) {
    // Leaving Disable switches build mode on. The hud is created hidden and stays so until ShowHud
    // gives it a target.
    if (!m_Hud) {
        m_Hud = UIWidget::Create<UIBuildHud>(UIBuildHud::kPath);
        m_Hud->Hide();
    }
    AddListener();
    UIManager::Instance().Do<UIBuild>(UICmd::Open, Args{data});
}

void BuildManager::EnterPrepare() {
    if (m_Hud) m_Hud->Hide();
    // The four targets are cleared whichever state came before, so Prepare starts with neither a
    // ghost nor a selection.
    m_Build.Clear();
    m_Upgrade.Clear();
    m_Modify.Clear();
    m_Change.Clear();
    // Undoes the grid layers set by EnterBuild, so that taps pick structures again.
    ChangeLayer();
    BroadcastEvent::Dispatch(EventConst::BUILD_PREPARE_STATE);
}

void BuildManager::EnterBuild(const Arg& data) {
    const int id = StructureId(data);
    // Choosing the structure already being placed keeps the present ghost with its position and
    // facing.
    if (id == m_Build.id) return;
    m_Build.Clear();
    m_Build.id = id;
    // While a ghost is being placed, taps have to find tiles: Grid is the one layer OnSimpleTap
    // acts on in Build.
    engine::Gestures::setPickableLayers(kGridLayers);

    engine::RaycastHit hit;
    // The search starts from whatever lies under the middle of the screen: at 1920 by 1080 the ray
    // goes through (960, 540).
    const glm::vec2 centre(static_cast<float>(engine::Screen::width()) * 0.5f,
                           static_cast<float>(engine::Screen::height()) * 0.5f);
    if (!CastFromCamera(centre, hit)) {
        // Prepare clears m_Build, so each failure in this method returns right after the switch.
        SetState(BuildState::Prepare);
        return;
    }
    Int2 position;
    int direction = 0;
    bool canPreview = false;
    BuildResult result = BuildResult::Unknow;
    // Materials, count limit and place are checked before a ghost is created, so a refusal costs
    // just a tip and leaves nothing to remove.
    BuildSearch(id, SceneUtil::GetIndex(hit.point), position, direction, canPreview, result);
    if (result != BuildResult::Success) {
        ShowTip(result, id);
        SetState(BuildState::Prepare);
        return;
    }

    const auto row = StructureConfig::Instance().GetItem(id);
    const bool building = row && StructureUtil::IsBuilding(row->type);
    std::shared_ptr<Structure> ghost;
    if (building) {
        auto record = std::make_shared<proto::BuildingProto>();
        // The ghost's record carries just the structure id. Its place and facing come from Place
        // below.
        record->set_id(id);
        auto piece = Entity::Create<Building>();
        piece->Init(std::make_shared<BuildingVO>(record));
        ghost = piece;
    } else {
        auto record = std::make_shared<proto::FurnitureProto>();
        record->set_id(id);
        ghost = StructureUtil::CreateEntity(StructureUtil::Create(record));
    }
    // Furniture comes from StructureUtil::CreateEntity, and an empty result ends the attempt here,
    // before Place would use it.
    if (!ghost) {
        SetState(BuildState::Prepare);
        return;
    }
    m_Build.structure = ghost;
    Place(m_Build, position, direction);
    ShowHud(m_Build, building ? UIBuildHud::BuildType::Build : UIBuildHud::BuildType::BuildWithRotate);
}

bool BuildManager::TakePicked(OperateTarget& target, const Arg& data) {
    const auto* picked = data.As<engine::Ref<engine::GameObject>>();
    std::shared_ptr<Structure> structure = SceneUtil::FindStructure(picked ? picked->get() : nullptr);
    const auto record = structure ? std::dynamic_pointer_cast<LocatorVO>(structure->data()) : nullptr;
    // A pick without a structure or a locator record leaves the target as it was, and the caller
    // then leaves the hud alone.
    if (!record) return false;
    target.Clear();
    target.structure = std::move(structure);
    target.id = record->id();
    // Position and facing come from the record, so an operation starts from the structure's stored
    // place.
    target.position = record->position();
    target.direction = record->direction();
    return true;
}

void BuildManager::EnterUpgrade(const Arg& data) {
    if (TakePicked(m_Upgrade, data)) ShowHud(m_Upgrade, UIBuildHud::BuildType::Upgrade, m_Upgrade.id);
}

void BuildManager::EnterModify(const Arg& data) {
    if (TakePicked(m_Modify, data)) ShowHud(m_Modify, UIBuildHud::BuildType::Modify);
}

void BuildManager::EnterChange() {
    // OnMoveHandler fills in the structure and the id before the switch; position and facing are
    // read afresh from the record, so the move starts where the furniture stands.
    if (!m_Change.structure) return;
    if (const auto record = std::dynamic_pointer_cast<LocatorVO>(m_Change.structure->data())) {
        m_Change.position = record->position();
        m_Change.direction = record->direction();
    }
    ShowHud(m_Change, UIBuildHud::BuildType::BuildWithRotate);
}

// Placement checks.

void BuildManager::BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                               BuildResult& result) const {
    // Checks run in the order materials, config row, count, place, and the first failure decides
    // the tip. The early returns leave direction and canPreview untouched, so the caller has to
    // initialise them.
    position = center;
    if (!ItemManager::Instance().CanBuild(id)) {
        result = BuildResult::FailMaterial;
        return;
    }
    const auto row = StructureConfig::Instance().GetItem(id);
    if (!row) {
        result = BuildResult::Unknow;
        return;
    }
    const SceneVO* model = CurrentModel();
    // With a max of 3, a count of 3 is refused and 2 goes on. A max of 0 means no limit, and
    // without a scene the count is not tested.
    if (row->max > 0 && model && model->GetStructureCount(id, 0) >= row->max) {
        result = BuildResult::FailCount;
        return;
    }
    SceneUtil::BuildSearch(id, center, position, direction, canPreview, result, kSearchIteration);
}

void BuildManager::BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool checkMaterial,
                                 bool checkCount, bool& canPreview, BuildResult& result) const {
    // The two flags separate new pieces from placed ones: MoveBuild asks for materials and count,
    // MoveChange for neither, because moving furniture adds no piece.
    if (checkMaterial && !ItemManager::Instance().CanBuild(id)) {
        canPreview = false;
        result = BuildResult::FailMaterial;
        return;
    }
    const auto row = StructureConfig::Instance().GetItem(id);
    if (!row) {
        canPreview = false;
        result = BuildResult::Unknow;
        return;
    }
    const SceneVO* model = CurrentModel();
    if (checkCount && row->max > 0 && model && model->GetStructureCount(id, uuid) >= row->max) {
        // canPreview keeps the caller's value on this path, which is why the callers start it at
        // false.
        result = BuildResult::FailCount;
        return;
    }
    SceneUtil::BuildValidate(uuid, id, position, direction, canPreview, result);
}

void BuildManager::ShowTip(BuildResult result, int id) const {
    std::string tip;
    switch (result) {
        case BuildResult::Success:
            tip = Text("BUILD_DONE");
            break;
        case BuildResult::FailMaterial: {
            const auto prop =
                PropConfig::Instance().GetItem(ItemManager::Instance().GetFailBuildMaterialID(id));
            // Without a config row there is no name to put into the text, so no tip appears.
            if (!prop) return;
            tip = StringFormat::Format(Text("NOT_ENOUGH_RESOURCE"), prop->name);
            break;
        }
        case BuildResult::FailCount:
            tip = StringFormat::Format(Text("BUILD_COUNT_MAX"), SceneUtil::GetSturctureCount(id));
            break;
        case BuildResult::FailGround:
            tip = Text("BUILD_NEED_GROUND");
            break;
        case BuildResult::FailFloor: {
            const auto row = StructureConfig::Instance().GetItem(id);
            if (!row) return;
            // The text is completed with the floor level that the structure's own row asks for.
            tip = StringFormat::Format(Text("BUILD_NEED_FLOOR_LVL"), row->placeGround);
            break;
        }
        case BuildResult::FailPosition:
            tip = Text("BUILD_BUILD_FAIL");
            break;
        case BuildResult::FailFurniture:
            tip = Text("BUILD_HAVE_OTHER_THING");
            break;
        case BuildResult::Unknow:
        default:
            // Unknow has no text of its own and stays silent.
            return;
    }
    UIManager::Instance().ShowFloatTip(tip);
}

void BuildManager::ChangeLayer() const {
    // m_IsBuilding holds the kind being edited, so Prepare can restore the matching layers after a
    // placement.
    engine::Gestures::setPickableLayers(m_IsBuilding ? kBuildingLayers : kFurnitureLayers);
}

// Listeners while build mode is on: registered once however often it is switched on.

const std::array<BuildManager::Listener, 9>& BuildManager::Listeners() {
    // Adding and removing walk the same table, so an entry here is registered and unregistered as
    // a pair. The array size is part of the declared type and has to grow with it.
    static const std::array<Listener, 9> listeners{{
        {EventConst::BUILD_BUILDING_STATE, &BuildManager::OnBuildingStateHandler},
        {EventConst::BUILD_FURNITURE_STATE, &BuildManager::OnFurnitureStateHandler},
        {EventConst::BUILD_CONFIRM, &BuildManager::OnConfirmHandler},
        {EventConst::BUILD_CANCEL, &BuildManager::OnCancelHandler},
        {EventConst::BUILD_ROTATE, &BuildManager::OnRotateHandler},
        {EventConst::BUILD_MOVE, &BuildManager::OnMoveHandler},
        {EventConst::BUILD_PUTAWAY, &BuildManager::OnPutawayHandler},
        {EventConst::BUILD_UPGRADE, &BuildManager::OnUpgradeHandler},
        {EventConst::BUILD_DESTROY, &BuildManager::OnDestroyHandler},
    }};
    return listeners;
}

void BuildManager::AddListener() {
    if (m_Listening) return;
    m_Listening = true;
    for (const Listener& l : Listeners()) BroadcastEvent::Register(l.name, {this, l.handler});
    m_TapListener = engine::Gestures::Add(engine::Gesture::Type::SimpleTap,
                                          [this](const engine::Gesture& gesture) { OnSimpleTap(gesture); });
}

void BuildManager::RemoveListener() {
    // Both EnterDisable and the destructor come here, and the first EnterDisable runs before
    // anything was registered; the flag makes such calls do nothing.
    if (!m_Listening) return;
    m_Listening = false;
    for (const Listener& l : Listeners()) BroadcastEvent::Unregister(l.name, {this, l.handler});
    engine::Gestures::Remove(m_TapListener);
    m_TapListener = 0;
}

void BuildManager::OnBuildingStateHandler(const Args&) {
    m_IsBuilding = true;
    // Needed when Prepare is already current, since it is then not entered again. In the other
    // states EnterPrepare sets the layers too, and it reads the flag set just above.
    ChangeLayer();
    if (state() != BuildState::Prepare) SetState(BuildState::Prepare);
}

void BuildManager::OnFurnitureStateHandler(const Args&) {
    m_IsBuilding = false;
    // As for buildings: the flag first, then the layers, then the switch that drops an operation
    // under way.
    ChangeLayer();
    if (state() != BuildState::Prepare) SetState(BuildState::Prepare);
}

void BuildManager::OnCancelHandler(const Args&) {
    SetState(BuildState::Prepare);
}

void BuildManager::OnConfirmHandler(const Args&) {
    const std::string& current = state();
    if (current == BuildState::Build) {
        if (!m_Build.structure) return;
        // A refused place shows its tip and keeps the state, so the player can move or turn the
        // ghost and confirm again.
        if (m_Build.result != BuildResult::Success) {
            ShowTip(m_Build.result, m_Build.id);
            return;
        }
        // Walls and floors are laid one after another: a new ghost is searched at once.
        const int id = m_Build.id;
        const auto row = StructureConfig::Instance().GetItem(id);
        // Asked before DoBuild updates the items, so it does not count the piece being confirmed.
        // If that was the last affordable wall, EnterBuild checks CanBuild again, shows the tip
        // and returns to Prepare.
        const bool again =
            row && StructureUtil::IsBuilding(row->type) && ItemManager::Instance().CanBuild(id);
        DoBuild();
        if (again)
            SetState(BuildState::Build, id);
        else
            SetState(BuildState::Prepare);
        return;
    }
    if (current == BuildState::Change) {
        if (!m_Change.structure) return;
        if (m_Change.result != BuildResult::Success) {
            ShowTip(m_Change.result, m_Change.id);
            return;
        }
        // Sent before the switch, because leaving Change clears m_Change.
        DoChange();
        SetState(BuildState::Prepare);
    }
}

void BuildManager::OnRotateHandler(const Args&) {
    const std::string& current = state();
    // A new piece is checked for materials and count when it turns, a piece being moved is not. In
    // Modify the furniture is turned in place and sent at once, without a confirmation.
    if (current == BuildState::Build)
        Rotate(m_Build, true, true);
    else if (current == BuildState::Change)
        Rotate(m_Change, false, false);
    else if (current == BuildState::Modify)
        DoRotate();
}

void BuildManager::OnMoveHandler(const Args&) {
    if (state() != BuildState::Modify) return;
    // Copied before the switch, because leaving Modify clears m_Modify. The position is left out,
    // as EnterChange reads it from the record.
    m_Change.id = m_Modify.id;
    m_Change.structure = m_Modify.structure;
    SetState(BuildState::Change);
}

void BuildManager::OnPutawayHandler(const Args&) {
    if (state() != BuildState::Modify) return;
    // The operation reads m_Modify, so it has to run before the switch to Prepare clears it.
    DoPutaway();
    SetState(BuildState::Prepare);
}

void BuildManager::OnUpgradeHandler(const Args&) {
    if (state() != BuildState::Upgrade) return;
    // Runs before the switch for the same reason: m_Upgrade is cleared on leaving the state.
    DoUpgrade();
    SetState(BuildState::Prepare);
}

void BuildManager::OnDestroyHandler(const Args&) {
    if (state() != BuildState::Upgrade) return;
    // Upgrade and destroy share one state and one target, m_Upgrade.
    DoDestroy();
    SetState(BuildState::Prepare);
}

// Taps.

void BuildManager::OnSimpleTap(const engine::Gesture& gesture) {
    const engine::GameObject* picked = gesture.pickedObject.get();
    // A tap on the gui is ignored, so pressing a hud button does not also select what lies behind
    // it.
    if (!picked || gesture.isOverGui) return;
    const int layer = picked->layer();
    const std::string& current = state();
    // Wraps the picked object as the engine::Ref that TakePicked unwraps; another type would be
    // read as no pick.
    const auto pickedArg = [&gesture] { return Arg::Object(gesture.pickedObject); };
    if (current == BuildState::Prepare) {
        if (layer == Layers::Floor || layer == Layers::Building)
            SetState(BuildState::Upgrade, pickedArg());
        else if (layer == Layers::Furniture)
            SetState(BuildState::Modify, pickedArg());
    } else if (current == BuildState::Build) {
        if (layer == Layers::Grid && m_Build.structure) MoveBuild(*picked, gesture.position);
    } else if (current == BuildState::Upgrade || current == BuildState::Modify) {
        // A tap on the bare grid drops the selection, while a tap on something else passes it to
        // the current state as the new pick.
        if (layer == Layers::Grid)
            SetState(BuildState::Prepare);
        else
            SetState(current == BuildState::Upgrade ? BuildState::Upgrade : BuildState::Modify, pickedArg());
    } else if (current == BuildState::Change) {
        if (layer == Layers::Grid && m_Change.structure) MoveChange(*picked);
    }
}

void BuildManager::MoveBuild(const engine::GameObject& picked, glm::vec2 screen) {
    const Int2 position = SceneUtil::GetIndex(picked.transform().position());
    int direction = m_Build.direction;
    // The tile alone does not say which of its edges a wall belongs to, so the exact point under
    // the finger is cast for and turned into a facing. Other structures keep the facing they have.
    if (IsEdgeBuilding(m_Build.id)) {
        engine::RaycastHit hit;
        if (!CastFromCamera(screen, hit)) return;
        direction = SceneUtil::GetEdgeDirection(position, hit.point);
    }
    bool canPreview = false;
    BuildResult result = BuildResult::Unknow;
    BuildValidate(m_Build.uuid(), m_Build.id, position, direction, true, true, canPreview, result);
    // On a refusal the ghost stays at its last place, together with the result held for that
    // place.
    if (result != BuildResult::Success) {
        ShowTip(result, m_Build.id);
        return;
    }
    m_Build.result = BuildResult::Success;
    if (!canPreview) return;
    Place(m_Build, position, direction);
    Follow(m_Build);
}

void BuildManager::MoveChange(const engine::GameObject& picked) {
    const Int2 position = SceneUtil::GetIndex(picked.transform().position());
    bool canPreview = false;
    BuildResult result = BuildResult::Unknow;
    // The piece's own uuid goes along to identify it, its facing is kept, and the material and
    // count checks are off because it is already owned.
    BuildValidate(m_Change.uuid(), m_Change.id, position, m_Change.direction, false, false, canPreview,
                  result);
    if (result != BuildResult::Success) {
        ShowTip(result, m_Change.id);
        return;
    }
    m_Change.result = BuildResult::Success;
    if (!canPreview) return;
    Place(m_Change, position, m_Change.direction);
    Follow(m_Change);
}

// Only walls, doors and windows read their facing: a floor or furniture fits the same whichever way it
// faces, and a bare-ground furniture checked again on its own tile would be refused by its own footprint.
void BuildManager::Rotate(OperateTarget& target, bool checkMaterial, bool checkCount) {
    if (!target.structure) return;
    // Facings run from 0 to 3 and wrap round: 3 becomes (3 + 1) % 4 = 0.
    const int direction = (target.direction + 1) % 4;
    // The ghost turns before the check, so a wall can be shown in a refused facing; the failed
    // result stored below then stops OnConfirmHandler.
    Place(target, target.position, direction);
    if (!IsEdgeBuilding(target.id)) return;
    bool canPreview = false;
    BuildValidate(target.uuid(), target.id, target.position, direction, checkMaterial, checkCount, canPreview,
                  target.result);
    if (target.result != BuildResult::Success) ShowTip(target.result, target.id);
}

// Operations.

void BuildManager::DoBuild() {
    if (!m_Build.structure || !ItemManager::Instance().CanBuild(m_Build.id)) return;
    // Copied before Cache works on m_Build, so the item update and the request do not depend on
    // what is left in the target.
    const int id = m_Build.id;
    const Int2 position = m_Build.position;
    const int direction = m_Build.direction;
    m_Build.Cache();
    ItemManager::Instance().Build(id);
    SendBuild(id, position, direction);
}

void BuildManager::DoChange() {
    SceneVO* model = CurrentModel();
    if (!m_Change.structure || !model) return;
    const int64_t uuid = m_Change.uuid();
    // The local model changes at once, without waiting for the reply, so the furniture's new place
    // counts from here on.
    model->UpdateFurniture(uuid, m_Change.position, m_Change.direction);
    SendBuildChange(uuid, m_Change.position, m_Change.direction);
}

void BuildManager::DoPutaway() {
    SceneVO* model = CurrentModel();
    // Everything is checked before the first change, so a refusal leaves furniture and items as
    // they were. The handler returns to Prepare in both cases.
    if (!m_Modify.structure || !model || !ItemManager::Instance().CanBuildPutaway(m_Modify.id)) return;
    const int64_t uuid = m_Modify.uuid();
    model->RemoveFurniture(uuid);
    ItemManager::Instance().BuildPutaway(m_Modify.id);
    SendBuildPutaway(uuid);
    BroadcastEvent::Dispatch(EventConst::BUILD_PUTAWAY_SUCCESS);
}

void BuildManager::DoUpgrade() {
    if (!m_Upgrade.structure || !ItemManager::Instance().CanBuildUpgrade(m_Upgrade.id)) return;
    const auto row = StructureConfig::Instance().GetItem(m_Upgrade.id);
    const int id = m_Upgrade.id;
    const int64_t uuid = m_Upgrade.uuid();
    const Int2 position = m_Upgrade.position;
    const int direction = m_Upgrade.direction;
    // The values are copied above because this empties the target, and it comes before
    // RemoveBuilding so that the target no longer refers to the building being replaced.
    m_Upgrade.Clear();
    // The model is touched just in the player's own scene; elsewhere the item update and the
    // request still follow.
    if (SceneVO* model = SceneUtil::CurrentIsSelf() ? CurrentModel() : nullptr) {
        model->RemoveBuilding(uuid);
        // An upgrade is a removal and an addition: a building with id 101 and nextId 102 returns
        // as 102 under the same uuid, position and facing.
        auto record = std::make_shared<proto::BuildingProto>();
        record->set_uuid(uuid);
        record->set_id(row->nextId);
        *record->mutable_position() = position.ToProto();
        record->set_direction(direction);
        model->AddBuilding(record, true);
    }
    // Takes the old id, the same one CanBuildUpgrade was asked about.
    ItemManager::Instance().BuildUpgrade(id);
    SendBuildUpgrade(uuid);
}

void BuildManager::DoDestroy() {
    SceneVO* model = CurrentModel();
    if (!m_Upgrade.structure || !model) return;
    const int64_t uuid = m_Upgrade.uuid();
    // The uuid is read first, since the target can no longer supply it after this.
    m_Upgrade.Clear();
    model->RemoveBuilding(uuid);
    SendBuildDestroy(uuid);
}

void BuildManager::DoRotate() {
    SceneVO* model = CurrentModel();
    if (!m_Modify.structure || !model) return;
    // The state stays Modify, so the new facing is kept in the target and repeated presses go on
    // from it: 2, 3, 0, 1.
    m_Modify.direction = (m_Modify.direction + 1) % 4;
    const int64_t uuid = m_Modify.uuid();
    model->UpdateFurniture(uuid, m_Modify.position, m_Modify.direction);
    // Turning reuses the change request with the position unchanged.
    SendBuildChange(uuid, m_Modify.position, m_Modify.direction);
}

void BuildManager::Place(OperateTarget& target, Int2 position, int direction) {
    // The target and its entity are updated together, so the values sent on confirmation match
    // what is shown. The structure must not be null here, which the callers check.
    target.position = position;
    target.direction = direction;
    target.structure->UpdatePosition(position.x, position.y);
    target.structure->UpdateDirection(direction);
}

void BuildManager::ShowHud(const OperateTarget& target, UIBuildHud::BuildType type, int id) {
    if (m_Hud) {
        const IEntityView* view = target.structure ? target.structure->view() : nullptr;
        m_Hud->setTarget(view ? view->transform() : nullptr);
        m_Hud->setBuildType(type);
        // The id matters to the Upgrade hud alone; the other calls leave it at its default.
        if (type == UIBuildHud::BuildType::Upgrade) m_Hud->setId(id);
        m_Hud->Show();
    }
    // The camera moves to the target even when there is no hud.
    Follow(target);
}

void BuildManager::Follow(const OperateTarget& target) {
    const IEntityView* view = target.structure ? target.structure->view() : nullptr;
    // A structure without a view leaves the camera where it is.
    if (const engine::Transform* root = view ? view->transform() : nullptr)
        CameraManager::Instance().setLocation(root->position());
}

// Requests and replies.

void BuildManager::SendBuild(int id, Int2 position, int direction) {
    // No uuid is sent for a new piece: the reply brings it, and OnBuild passes it on.
    proto::Message::CS_Build request;
    *request.mutable_position() = position.ToProto();
    request.set_modelid(id);
    request.set_direction(direction);
    GameServer::Instance().Send(request);
}

void BuildManager::SendBuildChange(int64_t uuid, Int2 position, int direction) {
    proto::Message::CS_BuildChange request;
    request.set_uuid(uuid);
    *request.mutable_position() = position.ToProto();
    request.set_direction(direction);
    GameServer::Instance().Send(request);
}

void BuildManager::SendBuildUpgrade(int64_t uuid) {
    SendUuid<proto::Message::CS_BuildUpgrade>(uuid);
}

void BuildManager::SendBuildPutaway(int64_t uuid) {
    // Putting furniture away is called recycling in the protocol, so its reply arrives in
    // OnBuildRecycle.
    SendUuid<proto::Message::CS_BuildRecycle>(uuid);
}

void BuildManager::SendBuildDestroy(int64_t uuid) {
    SendUuid<proto::Message::CS_BuildDestroy>(uuid);
}

void BuildManager::OnBuild(const proto::Message::SC_Build& reply) {
    // Null when the current scene is not a home scene, for instance because the player left before
    // the reply came; the cache steps are then skipped.
    auto* home = dynamic_cast<HomeScene*>(SceneManager::Instance().scene());
    if (reply.code() != 0) {
        Debugger::LogError("建造出错");
        // The piece was cached when the request went out, so a refusal has to take it back.
        if (home) home->DropBuildedCache();
        return;
    }
    Account::Instance().ResetNew();
    // Passes the server's uuid and placement to the cached piece. A reply without a position gives
    // ConvertProto a null pointer.
    if (home)
        home->SyncBuildedCache(reply.uuid(), reply.id(),
                               Int2::ConvertProto(reply.has_position() ? &reply.position() : nullptr),
                               reply.direction());
}

void BuildManager::OnBuildChange(const proto::Message::SC_BuildChange& reply) {
    // DoChange and DoRotate updated the model before sending, so an accepted reply needs no work.
    LogRefusal(reply.code(), "改变建筑出错");
}

void BuildManager::OnBuildRecycle(const proto::Message::SC_BuildRecycle& reply) {
    // The furniture left the model in DoPutaway, before the request was sent.
    LogRefusal(reply.code(), "回收家具出错");
}

void BuildManager::OnBuildUpgrade(const proto::Message::SC_BuildUpgrade& reply) {
    // DoUpgrade has already swapped the building in the player's own scene, so an accepted reply
    // changes nothing here.
    LogRefusal(reply.code(), "升级建筑出错");
}

void BuildManager::OnBuildDestroy(const proto::Message::SC_BuildDestroy& reply) {
    // DoDestroy removed the building beforehand, so acceptance is silent here as well.
    LogRefusal(reply.code(), "销毁建筑出错");
}
