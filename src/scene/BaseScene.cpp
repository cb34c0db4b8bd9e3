/*
 * Turns a scene's data records into live entities, updates them each frame and takes them down
 * again. Generate walks the records and feeds their uuids to the same handlers that the scene
 * events call, so both paths share one duplicate check. An entity sits in an ordered list with a
 * parallel list of keys, in a map by uuid and, for resources, buildings, furniture and gears, also
 * in a table of its kind. Code that changes the list calls KeepWalk first, because the change may
 * come from inside an entity's Update. Destroy ends the scene: events first, then entities, then
 * the data.
 */
#include "scene/BaseScene.h"

#include <algorithm>
#include <unordered_set>

#include "config/MonsterConfig.h"
#include "config/TextConfig.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "entity/BattleManager.h"
#include "entity/Corpse.h"
#include "entity/IEntity.h"
#include "entity/IEntityView.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "entity/Resource.h"
#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "entity/build/StructureUtil.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/Tags.h"
#include "game/Account.h"
#include "game/BagVO.h"
#include "game/CorpseVO.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "scene/CameraManager.h"
#include "scene/Gear.h"
#include "scene/SceneManager.h"
#include "scene/WorldManager.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIScene.h"

namespace {
// The uuid of a scene event; 0 for an argument array without one.
int64_t EventUuid(const Args& args) {
    return args.size() > 0 ? args[0].GetLong() : 0;
}

// Null when the entity has no view; callers must test it, since such an entity has no position to
// measure from.
engine::Transform* ViewOf(const IEntity& entity) {
    const IEntityView* view = entity.view();
    return view ? view->transform() : nullptr;
}
}  // namespace

BaseScene::BaseScene(std::shared_ptr<SceneVO> data) : m_Data(std::move(data)) {}

BaseScene::~BaseScene() {
    // The registrations hold a raw pointer to this object, so they must be gone before it is. Only
    // this class's handlers are dropped here, because the derived part is already destroyed.
    BaseScene::RemoveEvent();
}

// The virtual OnTriggerBound runs through this one handler.
void BaseScene::AddEvent() {
    BroadcastEvent::Register(EventConst::SCENE_TRIGGER_BOUND, {this, &BaseScene::OnTriggerBound});
    BroadcastEvent::Register(EventConst::SCENE_ADD_RESOURCE, {this, &BaseScene::OnAddResourceHandler});
    BroadcastEvent::Register(EventConst::SCENE_REMOVE_RESOURCE, {this, &BaseScene::OnRemoveResourceHandler});
    BroadcastEvent::Register(EventConst::SCENE_ADD_BUILDING, {this, &BaseScene::OnAddBuildingHandler});
    BroadcastEvent::Register(EventConst::SCENE_REMOVE_BUILDING, {this, &BaseScene::OnRemoveBuildingHandler});
    BroadcastEvent::Register(EventConst::SCENE_ADD_FURNITURE, {this, &BaseScene::OnAddFurnitureHandler});
    BroadcastEvent::Register(EventConst::SCENE_REMOVE_FURNITURE,
                             {this, &BaseScene::OnRemoveFurnitureHandler});
    BroadcastEvent::Register(EventConst::SCENE_ADD_GEAR, {this, &BaseScene::OnAddGearHandler});
    BroadcastEvent::Register(EventConst::SCENE_REMOVE_GEAR, {this, &BaseScene::OnRemoveGearHandler});
}

// Mirrors AddEvent pair by pair: an event added there needs the same event and method here, or its
// registration outlives the scene.
void BaseScene::RemoveEvent() {
    BroadcastEvent::Unregister(EventConst::SCENE_TRIGGER_BOUND, {this, &BaseScene::OnTriggerBound});
    BroadcastEvent::Unregister(EventConst::SCENE_ADD_RESOURCE, {this, &BaseScene::OnAddResourceHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_REMOVE_RESOURCE,
                               {this, &BaseScene::OnRemoveResourceHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_ADD_BUILDING, {this, &BaseScene::OnAddBuildingHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_REMOVE_BUILDING,
                               {this, &BaseScene::OnRemoveBuildingHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_ADD_FURNITURE, {this, &BaseScene::OnAddFurnitureHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_REMOVE_FURNITURE,
                               {this, &BaseScene::OnRemoveFurnitureHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_ADD_GEAR, {this, &BaseScene::OnAddGearHandler});
    BroadcastEvent::Unregister(EventConst::SCENE_REMOVE_GEAR, {this, &BaseScene::OnRemoveGearHandler});
}

// Compares the pointer as well as the uuid, so an entity doesn't pass for listed when another one
// holds its uuid in the map.
bool BaseScene::Listed(const std::shared_ptr<IEntity>& entity) const {
    const auto it = m_entityMap.find(entity->uuid());
    return it != m_entityMap.end() && it->second == entity;
}

// Saves the part of the list that Update has still to visit, before the first change in a walk.
// Outside a walk, or once a copy exists, it does nothing, so a second change in the same frame
// can't overwrite the copy with the altered list.
void BaseScene::KeepWalk() {
    if (!m_Walking || m_WalkKept) return;
    m_WalkKept = true;
    // The + 1 takes in the entity whose turn it is: the copy then shares ownership of it, and it
    // stays alive even if its own Update removes it.
    m_Walk.assign(m_entitys.begin(), m_entitys.begin() + static_cast<std::ptrdiff_t>(m_WalkAt + 1));
}

void BaseScene::Update(uint32_t deltaTime) {
    // Last to first, each entity still listed when its turn comes; what is added meanwhile waits.
    m_Walking = true;
    m_WalkKept = false;
    size_t i = m_entitys.size();
    // Stops as soon as a turn has changed the list, since index i may then point at another
    // entity. With five entities and a removal during the turn of index 3, the copy holds 0 to 3
    // and the second loop goes on with 2, 1 and 0.
    while (i > 0 && !m_WalkKept) {
        --i;
        // A shortcut past the map lookup: while the keys hold, an unchanged uuid is enough to show
        // that the entity is listed. Otherwise Listed decides.
        const bool listed = m_KeysHold && m_entitys[i]->uuid() == m_Keys[i];
        if (!listed && !Listed(m_entitys[i])) continue;
        m_WalkAt = i;
        m_entitys[i]->Update(deltaTime);
    }
    // The list changed during entity i's turn: the rest from the copy.
    while (m_WalkKept && i > 0) {
        --i;
        // The copy may hold entities removed since it was made; Listed skips them. If the whole
        // scene was emptied meanwhile, the map is empty and nobody else gets a turn.
        if (Listed(m_Walk[i])) m_Walk[i]->Update(deltaTime);
    }
    m_Walking = false;
    // Releases the copy's shared ownership, so that removed entities don't live on until the next
    // change in a walk.
    m_Walk.clear();
}

void BaseScene::DestroyEntitys() {
    KeepWalk();
    // Walks a copy because an entity's Destroy may take others, or itself, out of the list. Those
    // already removed by then fail Listed and aren't destroyed a second time here.
    const std::vector<std::shared_ptr<IEntity>> walk(m_entitys);
    for (const auto& entity : walk) {
        if (Listed(entity)) entity->Destroy();
    }
    m_entitys.clear();
    m_Keys.clear();
    m_KeysHold = true;
    m_entityMap.clear();
}

void BaseScene::Destroy() {
    // Comes first so that no scene event can add or remove entities during the teardown.
    RemoveEvent();
    DestroyEntitys();
    std::vector<std::shared_ptr<IEntity>> retired;
    // Swapped out before the loop: if a Destroy call retires another entity, it goes into the
    // emptied member and doesn't disturb the vector being walked.
    retired.swap(m_Retired);
    for (const auto& entity : retired) entity->Destroy();
    // From here on the generators that read scene data and the add handlers find no records and
    // create nothing.
    m_Data = nullptr;
}

std::shared_ptr<IEntity> BaseScene::FindEntity(int64_t uuid) const {
    const auto it = m_entityMap.find(uuid);
    return it == m_entityMap.end() ? nullptr : it->second;
}

// Keeps the entity list and the key list the same length and order. The map is left to the caller,
// and KeepWalk must have run before.
void BaseScene::Unlist(size_t index) {
    // The uuid has changed since the entity was added, so a matching key no longer proves a map
    // entry. Update falls back to lookups until DestroyEntitys resets the flag.
    if (m_entitys[index]->uuid() != m_Keys[index]) m_KeysHold = false;
    m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(index));
    m_entitys.erase(m_entitys.begin() + static_cast<std::ptrdiff_t>(index));
}

// Ignores null and a uuid that is already taken. The uuid is read now and becomes the key, so it
// should be settled before the call. An entity added during Update isn't in the saved copy and
// gets its first turn in the next frame.
void BaseScene::AddEntity(const std::shared_ptr<IEntity>& entity) {
    if (!entity || m_entityMap.count(entity->uuid()) != 0) return;
    KeepWalk();
    m_entityMap.emplace(entity->uuid(), entity);
    m_entitys.push_back(entity);
    m_Keys.push_back(entity->uuid());
}

// Takes the entity out without destroying it: it gets no more updates and can't be found, but
// m_Retired keeps it alive until the scene's Destroy. Discard is the variant that destroys at
// once.
void BaseScene::RemoveEntity(const std::shared_ptr<IEntity>& entity) {
    if (!entity) return;
    const auto it = std::find(m_entitys.begin(), m_entitys.end(), entity);
    if (it == m_entitys.end()) return;
    KeepWalk();
    Unlist(static_cast<size_t>(it - m_entitys.begin()));
    if (Listed(entity)) m_entityMap.erase(entity->uuid());
    m_Retired.push_back(entity);
}

void BaseScene::RemoveEntityBy(int64_t uuid) {
    if (auto entity = FindEntity(uuid)) RemoveEntity(entity);
}

// Finds the nearest interactive entity that the local player can see, leaving out the target
// itself. The limit is inclusive, and of two at equal distance the one earlier in the list stays.
// Null when none qualifies or the target has no view.
std::shared_ptr<IVisit> BaseScene::FindClosest(const IEntity& target, float distance) const {
    const engine::Transform* from = ViewOf(target);
    if (!from) return nullptr;
    std::shared_ptr<IVisit> kept;
    float best = 0.0f;
    for (const auto& entity : m_entitys) {
        if (entity.get() == &target) continue;
        auto* visit = dynamic_cast<IVisit*>(entity.get());
        if (!visit || !visit->interactive()) continue;
        const engine::Transform* at = ViewOf(*entity);
        if (!at) continue;
        const float d = glm::distance(from->position(), at->position());
        if (d > distance) continue;
        // The ray is cast only for a candidate that would win, as it is the costly test. With a
        // limit of 4 and candidates at 3, 5 and 2, the 5 is dropped unchecked; the 2 replaces the
        // 3 only if it is visible, else the 3 stays.
        if ((!kept || d < best) && CheckEntityVisibleByPlayer(*entity)) {
            // Points at the IVisit part but shares ownership of the whole entity, so the result
            // keeps the entity alive.
            kept = std::shared_ptr<IVisit>(entity, visit);
            best = d;
        }
    }
    return kept;
}

// Casts from the entity towards the player and asks whether the collider reported is the player's;
// something else in between makes it false. No hit, no player or a missing view also count as not
// visible.
bool BaseScene::CheckEntityVisibleByPlayer(const IEntity& entity) const {
    const auto player = BasePlayer::self();
    const engine::Transform* from = ViewOf(entity);
    const engine::Transform* to = player ? ViewOf(*player) : nullptr;
    if (!from || !to) return false;
    // Both ends at a height of 1, so that the ground does not take the ray.
    glm::vec3 eye = from->position();
    glm::vec3 target = to->position();
    eye.y = 1.0f;
    target.y = 1.0f;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, target - eye, hit, 100.0f)) return false;
    return hit.collider->gameObject().CompareTag(Tags::Player);
}

// Closes a monster or corpse for visiting once its bag is empty, and tells whether it did. Other
// kinds, and null, give false and stay as they are.
bool BaseScene::DisableVisit(IVisit* visit) {
    std::shared_ptr<IBagOwnerVO> owner;
    if (auto* monster = dynamic_cast<Monster*>(visit))
        owner = std::dynamic_pointer_cast<MonsterVO>(monster->data());
    else if (auto* corpse = dynamic_cast<Corpse*>(visit))
        owner = std::dynamic_pointer_cast<CorpseVO>(corpse->data());
    else
        return false;
    const auto bag = owner ? std::dynamic_pointer_cast<BagVO>(owner->bag()) : nullptr;
    // Empty means that every slot is free: with a capacity of 10, 9 free slots keep it open and 10
    // close it. An owner without such a bag counts as empty.
    if (bag && bag->emptyCount() != bag->capacity()) return false;
    visit->setInteractive(false);
    visit->OnVisitExit(nullptr);
    if (const auto player = BasePlayer::self()) player->ClearVisit();
    return true;
}

// Lists each non-empty asset path once, in the order first met, so that shared models aren't
// loaded twice. Gears, corpses and the player add no paths here.
std::vector<std::string> BaseScene::GetPreLoadList() const {
    std::vector<std::string> list;
    if (!m_Data) return list;
    std::unordered_set<std::string> seen;
    const auto add = [&](std::string path) {
        if (!path.empty() && seen.insert(path).second) list.push_back(std::move(path));
    };
    for (const auto& [uuid, record] : m_Data->resources()) add(record->path());
    for (const auto& [uuid, record] : m_Data->buildings()) add(record->path());
    for (const auto& [uuid, record] : m_Data->furnitures()) add(record->path());
    if (const auto& monsters = m_Data->proto().monsters) {
        for (const auto& record : *monsters) {
            if (!record) continue;
            // A monster record carries only an id; its model path comes from the config table, and
            // an id without a row is skipped.
            if (const auto row = MonsterConfig::Instance().GetItem(record->id())) add(row->model);
        }
    }
    return list;
}

void BaseScene::Generate() {
    GenerateHome();
    GenerateResource();
    GenerateCharacter();
    GenerateGear();
    // Runs last, when the entities of all the steps above have been created.
    OnGenerated();
}

void BaseScene::GenerateHome() {
    if (!m_Data) return;
    for (const auto& [uuid, record] : m_Data->buildings()) OnAddBuildingHandler(Args{uuid});
    for (const auto& [uuid, record] : m_Data->furnitures()) OnAddFurnitureHandler(Args{uuid});
}

void BaseScene::GenerateResource() {
    if (!m_Data) return;
    for (const auto& [uuid, record] : m_Data->resources()) OnAddResourceHandler(Args{uuid});
}

void BaseScene::GenerateGear() {
    if (!m_Data) return;
    for (const auto& [uuid, record] : m_Data->gears()) OnAddGearHandler(Args{uuid});
}

void BaseScene::GenerateCharacter() {
    GenerateOwner();
    GenerateEmeny();
    GenerateCorpse();
}

// Without an account record only the player is left out; GenerateCharacter still goes on to the
// monsters and corpses.
void BaseScene::GenerateOwner() {
    const auto record = Account::self();
    if (!record) {
        Debugger::LogError("BaseScene: no local player to place");
        return;
    }
    auto player = Entity::Create<Player>();
    player->Init(record);
    BasePlayer::setSelf(player);
    player->SetTag(Tags::Player);
    AddEntity(player);
    BattleManager::Instance().AddFrienVoid(player);
    engine::Transform* root = ViewOf(*player);
    // Without scene data the player stays where its view was created. Without a view, root is null
    // and the camera's target is set to null.
    if (root && m_Data) root->setPosition(m_Data->GetPlayerBornPos(SceneManager::Instance().m_CurrentMapId));
    CameraManager::Instance().setTarget(root);
    player->SetFriendlyMaskColor();
}

// Monsters are listed in the scene and also registered with the BattleManager as enemies; corpses
// are only listed.
void BaseScene::GenerateEmeny() {
    if (!m_Data || !m_Data->proto().monsters) return;
    for (const auto& record : *m_Data->proto().monsters) {
        if (!record) continue;
        auto monster = Entity::Create<Monster>();
        monster->Init(std::make_shared<MonsterVO>(record));
        AddEntity(monster);
        BattleManager::Instance().AddEnemy(monster);
        monster->SetEnemyMaskColor();
    }
}

void BaseScene::GenerateCorpse() {
    if (!m_Data) return;
    for (const auto& record : m_Data->proto().corpses) {
        if (!record) continue;
        auto corpse = Entity::Create<Corpse>();
        corpse->Init(std::make_shared<CorpseVO>(record));
        AddEntity(corpse);
    }
}

// The event carries just the uuid, so the record must already be in the scene data when it
// arrives. A second event for the same uuid is ignored, which also lets Generate and the events
// overlap without doubles.
void BaseScene::OnAddResourceHandler(const Args& args) {
    const int64_t uuid = EventUuid(args);
    const auto record = m_Data ? m_Data->resources().Find(uuid) : nullptr;
    if (!record || m_ResourceDict.count(uuid) != 0) return;
    auto entity = Entity::Create<Resource>();
    entity->Init(record);
    AddEntity(entity);
    m_ResourceDict.emplace(uuid, std::move(entity));
}

void BaseScene::OnAddBuildingHandler(const Args& args) {
    const int64_t uuid = EventUuid(args);
    const auto record = m_Data ? m_Data->buildings().Find(uuid) : nullptr;
    if (!record || m_BuildingDict.count(uuid) != 0) return;
    auto entity = Entity::Create<Building>();
    entity->Init(record);
    AddEntity(entity);
    m_BuildingDict.emplace(uuid, std::move(entity));
}

void BaseScene::OnAddFurnitureHandler(const Args& args) {
    const int64_t uuid = EventUuid(args);
    const auto record = m_Data ? m_Data->furnitures().Find(uuid) : nullptr;
    if (!record || m_FurnitureDict.count(uuid) != 0) return;
    // StructureUtil builds the entity from the record and may return null; then nothing is listed,
    // and a later event for the uuid can try again.
    auto entity = StructureUtil::CreateEntity(record);
    if (!entity) return;
    AddEntity(entity);
    m_FurnitureDict.emplace(uuid, std::move(entity));
}

void BaseScene::OnAddGearHandler(const Args& args) {
    const int64_t uuid = EventUuid(args);
    const auto record = m_Data ? m_Data->gears().Find(uuid) : nullptr;
    if (!record || m_GearDict.count(uuid) != 0) return;
    auto entity = Entity::Create<Gear>();
    entity->Init(record);
    AddEntity(entity);
    m_GearDict.emplace(uuid, std::move(entity));
}

template <class T>
void BaseScene::DestroyFrom(std::unordered_map<int64_t, std::shared_ptr<T>>& table, const Args& args) {
    const auto it = table.find(EventUuid(args));
    if (it == table.end()) return;
    // The pointer is moved out before the erase so that the entity survives it. With the table
    // entry gone before Destroy runs, a repeated remove event for this uuid finds nothing and
    // returns.
    std::shared_ptr<IEntity> entity = std::move(it->second);
    table.erase(it);
    Discard(entity);
}

void BaseScene::Discard(const std::shared_ptr<IEntity>& entity) {
    KeepWalk();
    const auto listed = std::find(m_entitys.begin(), m_entitys.end(), entity);
    if (listed != m_entitys.end()) Unlist(static_cast<size_t>(listed - m_entitys.begin()));
    // Erases the map entry only if it belongs to this entity, not to another one under the same
    // uuid.
    if (Listed(entity)) m_entityMap.erase(entity->uuid());
    // Comes after the unlisting, so code run by Destroy can no longer find the entity through the
    // scene.
    entity->Destroy();
}

void BaseScene::OnRemoveBuildingHandler(const Args& args) {
    DestroyFrom(m_BuildingDict, args);
}

void BaseScene::OnRemoveFurnitureHandler(const Args& args) {
    DestroyFrom(m_FurnitureDict, args);
}

void BaseScene::OnRemoveGearHandler(const Args& args) {
    DestroyFrom(m_GearDict, args);
}

void BaseScene::OnRemoveResourceHandler(const Args& args) {
    const int64_t uuid = EventUuid(args);
    const auto it = m_ResourceDict.find(uuid);
    if (it == m_ResourceDict.end()) return;
    const auto player = BasePlayer::self();
    // The visit is ended while the resource is still in place, before it is unlisted or destroyed.
    if (player && player->visit().get() == it->second.get())
        BroadcastEvent::Dispatch(EventConst::VISIT_EXIT, Args{});
    const std::shared_ptr<Resource> entity = std::move(it->second);
    m_ResourceDict.erase(it);
    const auto record = std::dynamic_pointer_cast<ResourceVO>(entity->data());
    // Without a death animation there is nothing left to show, so the entity is destroyed at once.
    if (!record || record->dieAnimPath().empty()) {
        Discard(entity);
        return;
    }
    // A felled tree stays felled: the entity keeps its view until the scene goes.
    entity->PlayDieAnim();
    // Retired, not discarded, since Destroy would end the entity now. It is out of the list, so
    // FindClosest no longer offers it.
    RemoveEntity(entity);
    entity->RemoveVisitEffect();
    entity->setInteractive(false);
}

// Reaching the boundary leads to the world map, except for a new account in its own home, which
// gets a tip and stays.
void BaseScene::OnTriggerBound(const Args&) {
    if (!Account::Instance().isNew || type() != SceneType::HomeSelf) {
        WorldManager::Instance().EnterWorld();
        return;
    }
    UIManager::Instance().ShowFloatTip(TextConfig::GetLanguangeString("UI_HOME_CANT_LEAVE", ""));
}

void BaseScene::ShowPlayScreen(SceneType type) {
    if (States* cameras = CameraManager::Instance().fsm()) cameras->SetState("camera_follow");
    UIManager::Instance().Do<UIScene>(UICmd::Open, Args{type});
}

void BaseScene::ClosePlayScreen() {
    UIManager::Instance().Do<UIScene>(UICmd::Close);
}
