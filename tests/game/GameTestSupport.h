#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/BagConfig.h"
#include "config/EquipConfig.h"
#include "config/PropConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "net/proto/Data.pb.h"
#include "support/EngineTest.h"

namespace game_test {

// Item, equipment and bag ids of the small tables below.
inline constexpr int kWood = 100001;
inline constexpr int kStone = 100002;
inline constexpr int kAxe = 100011;        // tool, durability 60
inline constexpr int kHat = 100012;        // hat, defense 3
inline constexpr int kCoat = 100013;       // cloth, defense 4
inline constexpr int kShoes = 100014;      // shoe, defense 1, speed 7
inline constexpr int kBackpackItem = 100015;
inline constexpr int kCapitalHat = 100016;     // equipment type "Hat"
inline constexpr int kCapitalWeapon = 100017;  // equipment type "Weapon"
inline constexpr int kTrousers = 100018;       // trousers, defense 2
inline constexpr int kBread = 100021;          // feed
inline constexpr int kChest = 100031;          // structure item
inline constexpr int kCapitalEquip = 100040;   // item kind "Equip"
inline constexpr int kBareEquip = 100041;      // kind "equip" without an equipment row

inline constexpr int kPocketsBag = 1;   // pockets, 4 slots
inline constexpr int kEquipBag = 2;     // equipment, 8 slots
inline constexpr int kBackpackBag = 3;  // backpack, 3 slots
inline constexpr int kBoxBag = 4;       // field box, 6 slots

inline void LoadItemTables() {
    PropConfig::Instance().Initialize(R"({"props":[
        {"id":100001,"name":"Wood","type":"prop","countslot":50},
        {"id":100002,"name":"Stone","type":"prop","countslot":50},
        {"id":100011,"name":"Axe","type":"equip","countslot":1},
        {"id":100012,"name":"Hat","type":"equip","countslot":1},
        {"id":100013,"name":"Coat","type":"equip","countslot":1},
        {"id":100014,"name":"Shoes","type":"equip","countslot":1},
        {"id":100015,"name":"Backpack","type":"equip","countslot":1},
        {"id":100016,"name":"Odd hat","type":"equip","countslot":1},
        {"id":100017,"name":"Odd sword","type":"equip","countslot":1},
        {"id":100018,"name":"Trousers","type":"equip","countslot":1},
        {"id":100021,"name":"Bread","type":"feed","countslot":10},
        {"id":100031,"name":"Chest","type":"structure","countslot":1},
        {"id":100040,"name":"Odd item","type":"Equip","countslot":1},
        {"id":100041,"name":"Bare","type":"equip","countslot":1}]})");
    EquipConfig::Instance().Initialize(R"({"equips":[
        {"id":100011,"type":"tool","attack":8,"attackSpeed":0.8,"range":1.5,"duration":60},
        {"id":100012,"type":"hat","defense":3,"duration":30},
        {"id":100013,"type":"cloth","defense":4,"duration":30},
        {"id":100014,"type":"shoe","defense":1,"moveSpeed":7,"duration":30},
        {"id":100015,"type":"bag","duration":0},
        {"id":100016,"type":"Hat","defense":5,"duration":30},
        {"id":100017,"type":"Weapon","attack":12,"duration":40},
        {"id":100018,"type":"trousers","defense":2,"duration":30},
        {"id":100040,"type":"hat","duration":30}],
        "animations":[]})");
    BagConfig::Instance().Initialize(R"({"back":[
        {"id":1,"type":0,"capacity":4},
        {"id":2,"type":1,"capacity":8},
        {"id":3,"type":2,"capacity":3},
        {"id":4,"type":3,"capacity":6}]})");
}

inline std::shared_ptr<proto::ItemProto> Item(int id, int count, int64_t uuid = 0) {
    auto item = std::make_shared<proto::ItemProto>();
    item->set_uuid(uuid);
    item->set_id(id);
    item->set_count(count);
    return item;
}

inline void AddEntry(google::protobuf::RepeatedPtrField<proto::ItemPosProto>* list, int index, int id, int count) {
    proto::ItemPosProto* entry = list->Add();
    entry->set_index(index);
    entry->mutable_item()->set_id(id);
    entry->mutable_item()->set_count(count);
}

// A bag record with (index, id, count) entries.
inline std::shared_ptr<proto::BagProto> Bag(int64_t uuid, int modelId,
                                            const std::vector<std::tuple<int, int, int>>& items = {}) {
    auto bag = std::make_shared<proto::BagProto>();
    bag->set_uuid(uuid);
    bag->set_modelid(modelId);
    for (const auto& [index, id, count] : items) AddEntry(bag->mutable_itemlist(), index, id, count);
    return bag;
}

// Records every dispatch of one event name while it lives.
class EventRecorder {
public:
    explicit EventRecorder(std::string name) : m_Name(std::move(name)) {
        BroadcastEvent::Register(m_Name, BroadcastEventHandler(this, &EventRecorder::On));
    }
    ~EventRecorder() { BroadcastEvent::Unregister(m_Name, BroadcastEventHandler(this, &EventRecorder::On)); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<Args>& calls() const { return m_Calls; }
    size_t count() const { return m_Calls.size(); }
    void Clear() { m_Calls.clear(); }
    // The (kind, slot) pairs of "event_inventory_refresh_item" calls.
    std::vector<std::pair<int, int>> Slots() const {
        std::vector<std::pair<int, int>> slots;
        for (const Args& args : m_Calls) slots.emplace_back(args[0].GetInt(), args[1].GetInt());
        return slots;
    }

private:
    void On(const Args& args) { m_Calls.push_back(args); }
    std::string m_Name;
    std::vector<Args> m_Calls;
};

// A clean engine, no singletons, no events, an empty tick list, and the small item tables.
// The reset runs in the constructor, so recorders that are members of a derived fixture stay registered.
class GameTest : public testing_support::EngineTest {
protected:
    GameTest() {
        ResetGameState();
        LoadItemTables();
    }
    void TearDown() override {
        ResetGameState();
        EngineTest::TearDown();
    }
    static void ResetGameState() {
        SingletonRegistry::ResetAll();
        Timer::ResetDelayTimer();
        Ticker::Clear();
        BroadcastEvent::Clear();
    }
    // `seconds` ticks of one second each, as the launcher's tick list runs them.
    static void TickSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) Ticker::Tick(1000);
    }
};

}  // namespace game_test
