#pragma once

#include <memory>
#include <vector>

#include "framework/States.h"
#include "scene/BaseScene.h"
#include "scene/MapGrid.h"

namespace engine {
class GameObject;
}
class Structure;

// The player's own home: walking with the main screen in its default state, the tile grid, the build camera
// and build mode in its build state. Pieces the player placed wait in the build cache, their tiles taken,
// until the build reply gives them a uuid.
class HomeScene : public BaseScene {
public:
    static constexpr const char* kTutorialKey = "showtutorialimage";

    explicit HomeScene(std::shared_ptr<SceneVO> data);
    ~HomeScene() override;

    SceneType type() const override { return SceneType::HomeSelf; }
    // The hidden tile grid, then the base generation.
    void Generate() override;
    void Update(uint32_t deltaTime) override;
    // The tutorial pictures for a new account, once per device.
    void OnGenerated() override;
    // The build state's exit step when it is on, the machine and the grid dropped, the cached pieces
    // destroyed, the main screen closed, then the base.
    void Destroy() override;
    void AddEvent() override;
    void RemoveEvent() override;
    // The placed structure on that tile whose view holds the picked object: the furniture for an object on
    // the furniture layer, else the floor, else the first side piece.
    std::shared_ptr<Structure> FindStructure(Int2 position, const engine::GameObject& pickedObject) const;

    // A piece the player just placed: its record takes its tiles (with uuid 0) and the piece waits here.
    void BuildedCache(const std::shared_ptr<Structure>& structure, Int2 position, int direction);
    // A successful build reply: the first waiting piece of that id, tile and direction takes the uuid and
    // becomes a scene entity.
    void SyncBuildedCache(int64_t uuid, int id, Int2 position, int direction);
    // A refused build reply: the oldest waiting piece frees its tiles and goes.
    void DropBuildedCache();

    States* fsm() const { return m_Fsm.get(); }
    MapGrid* mapGrid() const { return m_MapGrid.get(); }
    const std::vector<std::shared_ptr<Structure>>& buildedCache() const { return m_List; }

private:
    void OnUpdateBuildingHandler(const Args& args);
    void OnUpdateFurnitureHandler(const Args& args);
    void OnEnterDefaultHandler(const Args& args);
    void OnEnterBuildHandler(const Args& args);
    void EnterBuildState();
    void ExitBuildState();

    std::vector<std::shared_ptr<Structure>> m_List;
    std::unique_ptr<MapGrid> m_MapGrid;
    std::unique_ptr<States> m_Fsm;
};
