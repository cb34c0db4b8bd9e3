#pragma once

#include <memory>

#include "config/ProduceConfig.h"
#include "config/StructureConfig.h"
#include "entity/build/Produce.h"
#include "game/ProduceManager.h"
#include "game/ProduceVO.h"
#include "net/GameServer.h"
#include "net/ServerTime.h"
#include "support/game/ItemTestSupport.h"

namespace game_test {

inline constexpr int kCampfire = 1000201;   // 2 material slots, fuel slot 2, products from slot 3
inline constexpr int kWorkbench = 1000202;  // 1 material slot, no fuel, products from slot 1
inline constexpr int kStatue = 1000101;     // plain furniture: no station row
inline constexpr int64_t kStationUuid = 7001;

// Production stations on top of the item fixture: the station tables, a home scene, and stations in it.
class ProduceTest : public ItemTest {
protected:
    ProduceTest() {
        ProduceConfig::Instance().Initialize(R"({"producers":[
            {"id":1000201,"fuel":1,"recipes":[
                {"producetime":5,"inputs":"100001:3|100002:1","output":"100003:1"},
                {"producetime":8,"inputs":"100001:1","output":"100002:2"}]},
            {"id":1000202,"recipes":[{"producetime":4,"inputs":"100001:1","output":"100003:1"}]}]})");
        StructureConfig::Instance().Initialize(R"({"structures":[
            {"id":1000201,"type":"produce","model":"model/campfire","volume":2},
            {"id":1000202,"type":"produce","model":"model/workbench"},
            {"id":1000101,"type":"Furniture","model":"model/statue"}]})");
    }
    void SetUp() override {
        ItemTest::SetUp();
        ProduceManager::Instance();
        server.setServerTime(kNow);
        SetServerTime(kNow);
    }

    static constexpr int kNow = 50000;  // seconds
    static void SetServerTime(int seconds) { GameServer::Instance().serverTime().Sync(seconds); }

    // A state record: (index, id, count) materials and products, a recipe, and the clocks in seconds before
    // now (a clock of -1 is not set).
    static std::shared_ptr<proto::ProduceStateProto> State(const Stacks& materials,
                                                           const Stacks& products = {}, int recipe = 0,
                                                           int producedFor = 0, int fuelLitFor = -1,
                                                           int burnSeconds = 0) {
        auto state = std::make_shared<proto::ProduceStateProto>();
        for (const auto& [index, id, count] : materials)
            AddEntry(state->mutable_materials(), index, id, count);
        for (const auto& [index, id, count] : products) AddEntry(state->mutable_propduce(), index, id, count);
        state->set_recipeindex(recipe);
        state->set_producetime(static_cast<int64_t>(kNow - producedFor) * 1000);
        if (fuelLitFor >= 0) state->set_fueltime(static_cast<int64_t>(kNow - fuelLitFor) * 1000);
        state->set_burntime(burnSeconds * 1000);
        return state;
    }
    static std::shared_ptr<proto::FurnitureProto> Furniture(
        int64_t uuid, int id, const std::shared_ptr<proto::ProduceStateProto>& state) {
        auto record = std::make_shared<proto::FurnitureProto>();
        record->set_uuid(uuid);
        record->set_id(id);
        if (state) *record->mutable_producestate() = *state;
        return record;
    }
    // A station entity in the current scene (made on demand, of `type`).
    std::shared_ptr<Produce> AddStation(int64_t uuid, int id,
                                        const std::shared_ptr<proto::ProduceStateProto>& state,
                                        SceneType type = SceneType::HomeSelf) {
        if (!SceneManager::Instance().scene()) EnterScene(type);
        auto entity = Entity::Create<Produce>();
        entity->Init(std::make_shared<ProduceVO>(Furniture(uuid, id, state)));
        SceneManager::Instance().scene()->AddEntity(entity);
        return entity;
    }
    static std::shared_ptr<ProduceVO> Station(int64_t uuid = kStationUuid) {
        return ProduceManager::Instance().FindProduceVO(uuid, false);
    }
};

}  // namespace game_test
