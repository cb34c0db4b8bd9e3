/*
 * Runs the player's home on a two-state machine, default and build, switched by broadcast events.
 * Entering build shows the grid and the build camera and closes the main screen; leaving it hides
 * the grid and disables the build manager's machine. A placed piece goes through BuildedCache into
 * m_List, then either SyncBuildedCache makes it an entity under its uuid or DropBuildedCache
 * removes it. Update events carry only a uuid, and the entity is then moved to where its record
 * says.
 */
#include "scene/HomeScene.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "entity/build/BuildManager.h"
#include "entity/build/BuildState.h"
#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "entity/build/StructureView.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/Layers.h"
#include "game/Account.h"
#include "scene/CameraManager.h"
#include "scene/SceneState.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITutorialImage.h"

namespace {
// An event without arguments gives uuid 0.
int64_t EventUuid(const Args& args) {
    return args.size() > 0 ? args[0].GetLong() : 0;
}

// The structure's view holds the picked object.
bool Shows(const Structure& structure, const engine::GameObject& picked) {
    const StructureView* view = structure.structureView();
    return view && view->Contains(picked);
}

// Copies position and direction from the record to its entity, so the record must be changed
// before the event is sent. Nothing happens when either the record or the entity is unknown.
template <class Record, class Entity>
void FollowRecord(const UuidTable<Record>& records,
                  const std::unordered_map<int64_t, std::shared_ptr<Entity>>& entities, int64_t uuid) {
    const auto record = records.Find(uuid);
    const auto it = entities.find(uuid);
    if (!record || it == entities.end()) return;
    const Int2 at = record->position();
    it->second->UpdatePosition(at.x, at.y);
    it->second->UpdateDirection(record->direction());
}
}  // namespace

HomeScene::HomeScene(std::shared_ptr<SceneVO> data)
    : BaseScene(std::move(data)), m_MapGrid(std::make_unique<MapGrid>()), m_Fsm(std::make_unique<States>()) {
    // The default state's entry step opens the main screen, so leaving build mode for it brings
    // back the screen that EnterBuildState closed.
    m_Fsm->AddState(
        SceneState::Default,
        States::CreateState([](const Arg&) { ShowPlayScreen(SceneType::HomeSelf); }, nullptr, nullptr));
    m_Fsm->AddState(SceneState::Build, States::CreateState([this](const Arg&) { EnterBuildState(); }, nullptr,
                                                           [this](const Arg&) { ExitBuildState(); }));
}

HomeScene::~HomeScene() {
    // The registrations point at this object, so they must be gone before it is. Each one made in
    // AddEvent needs its counterpart in RemoveEvent.
    HomeScene::RemoveEvent();
}

void HomeScene::AddEvent() {
    BaseScene::AddEvent();
    BroadcastEvent::Register(EventConst::SCENE_UPDATE_BUILDING, {this, &HomeScene::OnUpdateBuildingHandler});
    BroadcastEvent::Register(EventConst::SCENE_UPDATE_FURNITURE,
                             {this, &HomeScene::OnUpdateFurnitureHandler});
    BroadcastEvent::Register(EventConst::HOME_ENTER_DEFAULT, {this, &HomeScene::OnEnterDefaultHandler});
    BroadcastEvent::Register(EventConst::HOME_ENTER_BUILD, {this, &HomeScene::OnEnterBuildHandler});
}

void HomeScene::RemoveEvent() {
    BaseScene::RemoveEvent();
    BroadcastEvent::Unregister(EventConst::SCENE_UPDATE_BUILDING,
                               {this, &HomeScene::OnUpdateBuildingHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_UPDATE_FURNITURE,
                               {this, &HomeScene::OnUpdateFurnitureHandler});
    BroadcastEvent::Unregister(EventConst::HOME_ENTER_DEFAULT, {this, &HomeScene::OnEnterDefaultHandler});
    BroadcastEvent::Unregister(EventConst::HOME_ENTER_BUILD, {this, &HomeScene::OnEnterBuildHandler});
}

void HomeScene::Generate() {
    if (m_MapGrid && data()) m_MapGrid->Generate(*data());
    BaseScene::Generate();
}

void HomeScene::Update(uint32_t deltaTime) {
    BaseScene::Update(deltaTime);
    if (m_Fsm) m_Fsm->Update(deltaTime);
}

void HomeScene::OnGenerated() {
    BaseScene::OnGenerated();
    if (!Account::Instance().isNew || engine::PlayerPrefs::HasKey(kTutorialKey)) return;
    // The key is saved before the window opens, so the pictures do not return even if the game
    // ends while they are showing.
    engine::PlayerPrefs::SetInt(kTutorialKey, 1);
    engine::PlayerPrefs::Save();
    UIManager::Instance().Do<UITutorialImage>(UICmd::Open);
}

void HomeScene::EnterBuildState() {
    if (m_MapGrid) m_MapGrid->ShowGrid();
    if (States* cameras = CameraManager::Instance().fsm()) cameras->SetState("camera_build");
    ClosePlayScreen();
}

void HomeScene::ExitBuildState() {
    if (m_MapGrid) m_MapGrid->HideGrid();
    if (States* build = BuildManager::Instance().fsm()) build->SetState(BuildState::Disable);
}

void HomeScene::Destroy() {
    if (m_Fsm) {
        // Only the build state has an exit step; the default state's entry would reopen the main screen.
        States* current = m_Fsm->CurrentState();
        // The exit step runs while the grid and the machine still exist, because ExitBuildState
        // uses the grid. Disposing of either one first would leave the grid step without its
        // object.
        if (current && !current->IsExit()) m_Fsm->ExitCurrentState();
        m_Fsm->Dispose();
        m_Fsm = nullptr;
    }
    if (m_MapGrid) {
        m_MapGrid->Destroy();
        m_MapGrid = nullptr;
    }
    // Waiting pieces are in no entity list: their views go here.
    std::vector<std::shared_ptr<Structure>> cached;
    // The list is emptied into a local first, so m_List no longer holds pieces that are being
    // destroyed.
    cached.swap(m_List);
    for (const auto& structure : cached) structure->Destroy();
    ClosePlayScreen();
    BaseScene::Destroy();
}

void HomeScene::OnUpdateBuildingHandler(const Args& args) {
    if (data()) FollowRecord(data()->buildings(), m_BuildingDict, EventUuid(args));
}

void HomeScene::OnUpdateFurnitureHandler(const Args& args) {
    if (data()) FollowRecord(data()->furnitures(), m_FurnitureDict, EventUuid(args));
}

void HomeScene::OnEnterDefaultHandler(const Args&) {
    if (m_Fsm) m_Fsm->SetState(SceneState::Default);
}

void HomeScene::OnEnterBuildHandler(const Args& args) {
    if (m_Fsm) m_Fsm->SetState(SceneState::Build);
    BuildManager& build = BuildManager::Instance();
    // The argument count picks the way in. Two or more go straight into building with all of them;
    // one goes to the Prepare state as its argument; none enters Prepare with 0.
    if (args.size() > 1) {
        build.EnterBuildImmediately(args);
        return;
    }
    if (States* machine = build.fsm())
        machine->SetState(BuildState::Prepare, args.size() == 1 ? args[0] : Arg(0));
}

// Goes from the tile's record by uuid to the entity, then checks that the entity's view holds the
// picked object. A tile alone is not enough, since a floor and several walls can share it. Pieces
// still waiting in m_List join the dictionaries only in SyncBuildedCache.
std::shared_ptr<Structure> HomeScene::FindStructure(Int2 position,
                                                    const engine::GameObject& pickedObject) const {
    const TileVO* tile = data() ? data()->GetTile(position) : nullptr;
    if (!tile) return nullptr;
    if (pickedObject.layer() == Layers::Furniture) {
        // An object on the furniture layer never falls back to the floor or walls, even when the
        // tile has no furniture.
        if (!tile->m_Furniture) return nullptr;
        const auto it = m_FurnitureDict.find(tile->m_Furniture->uuid());
        return it != m_FurnitureDict.end() && Shows(*it->second, pickedObject) ? it->second : nullptr;
    }
    const auto building = [&](const std::shared_ptr<BuildingVO>& record) -> std::shared_ptr<Structure> {
        if (!record) return nullptr;
        const auto it = m_BuildingDict.find(record->uuid());
        return it != m_BuildingDict.end() && Shows(*it->second, pickedObject) ? it->second : nullptr;
    };
    if (auto floor = building(tile->m_Floor)) return floor;
    for (const auto& wall : tile->m_Walls)
        if (auto found = building(wall)) return found;
    return nullptr;
}

// Position and direction are written before the record is added, so it is entered at its new
// place. A structure whose data is not the matching record type is ignored and not cached. New
// pieces go to the back, which keeps m_List in placing order.
void HomeScene::BuildedCache(const std::shared_ptr<Structure>& structure, Int2 position, int direction) {
    if (!structure || !data()) return;
    if (std::dynamic_pointer_cast<Building>(structure)) {
        const auto record = std::dynamic_pointer_cast<BuildingVO>(structure->data());
        if (!record) return;
        record->setPosition(position);
        record->setDirection(direction);
        data()->AddBuilding(record, false);
        m_List.push_back(structure);
        return;
    }
    const auto record = std::dynamic_pointer_cast<FurnitureVO>(structure->data());
    if (!record) return;
    record->setPosition(position);
    record->setDirection(direction);
    data()->AddFurniture(record, false);
    m_List.push_back(structure);
}

// The waiting piece has no uuid to match on, so id, position and direction together identify it.
// If two waiting pieces agree in all three, the older one is taken. A reply that matches nothing
// changes nothing.
void HomeScene::SyncBuildedCache(int64_t uuid, int id, Int2 position, int direction) {
    if (!data()) return;
    for (auto it = m_List.begin(); it != m_List.end(); ++it) {
        // A copy of the pointer, not a reference into the list, so the piece outlives the erase
        // below.
        const std::shared_ptr<Structure> structure = *it;
        const auto record = std::dynamic_pointer_cast<LocatorVO>(structure->data());
        if (!record || record->id() != id || record->position() != position ||
            record->direction() != direction)
            continue;
        if (const auto building = std::dynamic_pointer_cast<Building>(structure)) {
            const auto buildingRecord = std::dynamic_pointer_cast<BuildingVO>(record);
            if (buildingRecord) {
                // The uuid is set before the record is added again, so that this time it is
                // entered under its real uuid. The same uuid then keys the entity dictionary,
                // which is how FindStructure and the update events reach the piece.
                buildingRecord->setUuid(uuid);
                data()->AddBuilding(buildingRecord, false);
                AddEntity(structure);
                m_BuildingDict[uuid] = building;
            }
        } else if (const auto furniture = std::dynamic_pointer_cast<Furniture>(structure)) {
            const auto furnitureRecord = std::dynamic_pointer_cast<FurnitureVO>(record);
            if (furnitureRecord) {
                furnitureRecord->setUuid(uuid);
                data()->AddFurniture(furnitureRecord, false);
                AddEntity(structure);
                m_FurnitureDict[uuid] = furniture;
            }
        }
        // The erase invalidates the iterator, so the loop must end here; one reply settles one
        // piece.
        m_List.erase(it);
        return;
    }
}

// The refusal names no piece, so the front of the list is taken: with A placed before B, A goes
// and B becomes the oldest. An empty list is left alone.
void HomeScene::DropBuildedCache() {
    if (m_List.empty()) return;
    const std::shared_ptr<Structure> oldest = m_List.front();
    m_List.erase(m_List.begin());
    // The tiles are freed before the structure is destroyed, while its record can still be had
    // from it. Without this step the refused piece would go on occupying them.
    if (const auto record = std::dynamic_pointer_cast<LocatorVO>(oldest->data()); record && data())
        data()->TileRemove(record);
    oldest->Destroy();
}
