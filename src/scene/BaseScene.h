#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Args.h"
#include "scene/SceneType.h"
#include "scene/SceneVO.h"

class Building;
class Entity;
class Furniture;
class Gear;
class IEntity;
class IVisit;
class Resource;

// A scene the player is in: its content model, the entities made from it in one list and one uuid map,
// their per-frame update, and the answers actions and screens ask of the scene. Made with Create, which
// registers the model's event handlers once the object is whole.
class BaseScene {
public:
    template <class T, class... A>
    static std::unique_ptr<T> Create(A&&... args) {
        auto scene = std::make_unique<T>(std::forward<A>(args)...);
        scene->AddEvent();
        return scene;
    }

    explicit BaseScene(std::shared_ptr<SceneVO> data = nullptr);
    virtual ~BaseScene();
    BaseScene(const BaseScene&) = delete;
    BaseScene& operator=(const BaseScene&) = delete;

    virtual SceneType type() const = 0;
    // Every entity from the end of the list to the start; one that leaves meanwhile is skipped.
    virtual void Update(uint32_t deltaTime);
    // Destroys every listed entity from the first on, then empties the list and the map.
    virtual void DestroyEntitys();
    // Handlers off, entities (and those taken out without being destroyed) destroyed, model dropped.
    virtual void Destroy();
    // The distinct model paths of the resources, buildings, furniture and monsters, in first-seen order.
    virtual std::vector<std::string> GetPreLoadList() const;
    // Structures, resources, characters, gears, then OnGenerated.
    virtual void Generate();
    virtual void GenerateHome();
    virtual void GenerateResource();
    virtual void GenerateGear();
    virtual void GenerateCharacter();
    virtual void OnGenerated() {}
    virtual void AddEvent();
    virtual void RemoveEvent();
    // The player walked over the field's edge.
    virtual void OnTriggerBound(const Args& args);

    // Null when no entity has the uuid.
    std::shared_ptr<IEntity> FindEntity(int64_t uuid) const;
    // Nothing for null or a uuid already listed.
    void AddEntity(const std::shared_ptr<IEntity>& entity);
    // Takes a listed entity out of the list and the map without destroying it; the scene still destroys
    // it with itself.
    void RemoveEntity(const std::shared_ptr<IEntity>& entity);
    void RemoveEntityBy(int64_t uuid);
    // The nearest interactive visitable entity within `distance` of `target` that the player can see;
    // equal distances keep the earlier entity.
    std::shared_ptr<IVisit> FindClosest(const IEntity& target, float distance) const;
    // A ray at height 1 from the entity toward the local player first hits the player.
    bool CheckEntityVisibleByPlayer(const IEntity& entity) const;
    // A monster or corpse whose loot is gone stops being visited; false for anything else.
    bool DisableVisit(IVisit* visit);

    const std::vector<std::shared_ptr<IEntity>>& entitys() const { return m_entitys; }
    // The scene's content model; null after Destroy.
    const std::shared_ptr<SceneVO>& data() const { return m_Data; }
    void setData(std::shared_ptr<SceneVO> value) { m_Data = std::move(value); }

protected:
    void OnAddResourceHandler(const Args& args);
    void OnRemoveResourceHandler(const Args& args);
    void OnAddBuildingHandler(const Args& args);
    void OnRemoveBuildingHandler(const Args& args);
    void OnAddFurnitureHandler(const Args& args);
    void OnRemoveFurnitureHandler(const Args& args);
    void OnAddGearHandler(const Args& args);
    void OnRemoveGearHandler(const Args& args);
    // The follow camera and the main screen for this kind of scene; closing only closes the screen.
    static void ShowPlayScreen(SceneType type);
    static void ClosePlayScreen();
    void GenerateOwner();
    void GenerateEmeny();
    void GenerateCorpse();

    std::unordered_map<int64_t, std::shared_ptr<Resource>> m_ResourceDict;
    std::unordered_map<int64_t, std::shared_ptr<Building>> m_BuildingDict;
    std::unordered_map<int64_t, std::shared_ptr<Furniture>> m_FurnitureDict;
    std::unordered_map<int64_t, std::shared_ptr<Gear>> m_GearDict;

private:
    // Out of its table, then discarded.
    template <class T>
    void DestroyFrom(std::unordered_map<int64_t, std::shared_ptr<T>>& table, const Args& args);
    // Out of the list and the map, then destroyed.
    void Discard(const std::shared_ptr<IEntity>& entity);
    bool Listed(const std::shared_ptr<IEntity>& entity) const;
    // Before the list changes: an Update walking it goes on over a copy of what it had left (and the entity
    // running), as it stood when the walk began.
    void KeepWalk();

    std::shared_ptr<SceneVO> m_Data;
    std::vector<std::shared_ptr<IEntity>> m_entitys;
    // Beside each, the uuid it was listed under: while it still has that uuid, the map holds it there.
    std::vector<int64_t> m_Keys;
    // False once an entity left under another uuid than its own, which may have taken another's place.
    bool m_KeysHold = true;
    void Unlist(size_t index);
    std::unordered_map<int64_t, std::shared_ptr<IEntity>> m_entityMap;
    // Taken out alive (a felled tree, an emptied monster): destroyed with the scene.
    std::vector<std::shared_ptr<IEntity>> m_Retired;
    // Update walks the list itself until the list changes; then the rest of its walk, kept to reuse its room.
    std::vector<std::shared_ptr<IEntity>> m_Walk;
    bool m_Walking = false;
    bool m_WalkKept = false;
    size_t m_WalkAt = 0;  // the entity whose Update runs
};
