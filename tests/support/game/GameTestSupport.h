#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/BagConfig.h"
#include "config/BluePrintsConfig.h"
#include "config/EquipConfig.h"
#include "config/FeedConfig.h"
#include "config/FieldConfig.h"
#include "config/PlayerConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "config/TextConfig.h"
#include "engine/PlayerPrefs.h"
#include "framework/BroadcastEvent.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"
#include "support/EngineTest.h"
#include "ui/framework/UIFloatTip.h"
#include "ui/framework/UIManager.h"

namespace game_test {

// Item, equipment and bag ids of the small tables below.
inline constexpr int kWood = 100001;
inline constexpr int kStone = 100002;
inline constexpr int kPlank = 100003;  // stacks of 10
inline constexpr int kDust = 100004;   // stacks of 0
inline constexpr int kAxe = 100011;    // tool, durability 60
inline constexpr int kHat = 100012;    // hat, defense 3
inline constexpr int kCoat = 100013;   // cloth, defense 4
inline constexpr int kShoes = 100014;  // shoe, defense 1, speed 7
inline constexpr int kBackpackItem = 100015;
inline constexpr int kCapitalHat = 100016;     // equipment type "Hat"
inline constexpr int kCapitalWeapon = 100017;  // equipment type "Weapon"
inline constexpr int kTrousers = 100018;       // trousers, defense 2
inline constexpr int kRag = 100019;            // cloth with a durability of 0
inline constexpr int kBread = 100021;          // feed
inline constexpr int kBerry = 100022;          // feed without a food row, stacks of 10
inline constexpr int kChest = 100031;          // structure item
inline constexpr int kCrate = 100032;          // structure item of a two-material box
inline constexpr int kCapitalEquip = 100040;   // item kind "Equip"
inline constexpr int kBareEquip = 100041;      // kind "equip" without an equipment row

inline constexpr int kPocketsBag = 1;   // pockets, 4 slots
inline constexpr int kEquipBag = 2;     // equipment, 8 slots
inline constexpr int kBackpackBag = 3;  // backpack, 3 slots
inline constexpr int kBoxBag = 4;       // field box, 6 slots
inline constexpr int kHomeBoxBag = 5;   // home box, 4 slots

inline void LoadItemTables() {
    PropConfig::Instance().Initialize(R"({"props":[
        {"id":100001,"name":"Wood","type":"prop","countslot":50},
        {"id":100002,"name":"Stone","type":"prop","countslot":50},
        {"id":100003,"name":"Plank","type":"prop","countslot":10},
        {"id":100004,"name":"Dust","type":"prop","countslot":0},
        {"id":100011,"name":"Axe","type":"equip","countslot":1},
        {"id":100012,"name":"Hat","type":"equip","countslot":1},
        {"id":100013,"name":"Coat","type":"equip","countslot":1},
        {"id":100014,"name":"Shoes","type":"equip","countslot":1},
        {"id":100015,"name":"Backpack","type":"equip","countslot":1},
        {"id":100016,"name":"Odd hat","type":"equip","countslot":1},
        {"id":100017,"name":"Odd sword","type":"equip","countslot":1},
        {"id":100018,"name":"Trousers","type":"equip","countslot":1},
        {"id":100019,"name":"Rag","type":"equip","countslot":1},
        {"id":100021,"name":"Bread","type":"feed","countslot":10},
        {"id":100022,"name":"Berry","type":"feed","countslot":10},
        {"id":100031,"name":"Chest","type":"structure","countslot":1},
        {"id":100032,"name":"Crate","type":"structure","countslot":1},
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
        {"id":100019,"type":"cloth","defense":1,"duration":0},
        {"id":100040,"type":"hat","duration":30}],
        "animations":[]})");
    BagConfig::Instance().Initialize(R"({"back":[
        {"id":1,"type":0,"capacity":4},
        {"id":2,"type":1,"capacity":8},
        {"id":3,"type":2,"capacity":3},
        {"id":4,"type":3,"capacity":6},
        {"id":5,"type":4,"capacity":4}]})");
}

// The player row, levels, food, blueprints, structures and the home field.
inline void LoadGameTables() {
    PlayerConfig::Instance().Initialize(R"({"players":[
        {"id":10000,"name":"Survivor","attack":5,"defense":2,"moveSpeed":5,"attackSpeed":1.0,"view":12,"health":100,
         "range":1,"model":"model/character/player","hair":"player/p_hair.model","head":"player/p_head.model",
         "body":"player/p_body.model","leg":"player/p_leg.model",
         "foot":"player/p_foot.model","hungerSpeed":3,"thirstSpeed":2,"hungerDamage":2,"thirstDamage":3,"bleedSpeed":4}]})");
    PlayerExpConfig::Instance().Initialize(R"({"levels":[
        {"level":1,"exp":100,"skillpoint":1},{"level":2,"exp":150,"skillpoint":2}]})");
    FeedConfig::Instance().Initialize(
        R"({"feeds":[{"id":100021,"hunger":30,"thirsty":-5,"health":10,"type":"food"}]})");
    BluePrintsConfig::Instance().Initialize(R"({"blueprint":[
        {"id":1,"propId":100031,"materials":[{"id":100001,"count":3}]},
        {"id":2,"propId":100011,"materials":[{"id":100001,"count":2},{"id":100002,"count":1}]},
        {"id":3,"propId":100015,"materials":[{"id":100001,"count":1}]},
        {"id":4,"propId":100021},
        {"id":5,"propId":777777,"materials":[{"id":100001,"count":1}]},
        {"id":6,"propId":100019,"materials":[{"id":100002,"count":1}]}]})");
    StructureConfig::Instance().Initialize(R"({"structures":[
        {"id":2000011,"nextId":2000012,"type":"base floor","materials":[{"id":100001,"count":4}]},
        {"id":2000012,"nextId":0,"type":"base floor","materials":[{"id":100002,"count":4}]},
        {"id":2000021,"nextId":2000021,"type":"base wall","materials":[{"id":100001,"count":1}]},
        {"id":2000031,"nextId":2000011,"type":"base door"},
        {"id":1000101,"nextId":2000012,"type":"Furniture","materials":[{"id":100031,"count":1}]},
        {"id":1000102,"type":"box","materials":[{"id":100032,"count":1},{"id":100001,"count":60}]},
        {"id":1000103,"type":"special","materials":[{"id":100004,"count":3}]},
        {"id":2000041,"nextId":0,"type":"base window","materials":[{"id":100001,"count":1},{"id":100002,"count":9},
                                                                     {"id":100021,"count":9}]}]})");
    TextConfig::Instance().Initialize(
        R"({"texts":[{"ID":"PACK_FULL_CANNOT_CRAFT","VALUE_EN":"Your pack is full"}]})");
    FieldConfig::Instance().Initialize(R"({"fields":[
        {"id":100,"name":"Home","scenePath":"home/home.scene","isHome":true,"inWorld":true,"size":"10|10"},
        {"id":107,"name":"Bunker","scenePath":"bunker/b1.scene","isHome":false}]})");
}

inline std::shared_ptr<proto::ItemProto> Item(int id, int count, int64_t uuid = 0) {
    auto item = std::make_shared<proto::ItemProto>();
    item->set_uuid(uuid);
    item->set_id(id);
    item->set_count(count);
    return item;
}

inline void AddEntry(google::protobuf::RepeatedPtrField<proto::ItemPosProto>* list, int index, int id,
                     int count) {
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

inline constexpr int64_t kPlayerUuid = 77;
inline constexpr int64_t kPocketsUuid = 1001;
inline constexpr int64_t kBackpackUuid = 2001;
inline constexpr int64_t kEquipsUuid = 3001;

inline void Fill(proto::BagProto* bag, int64_t uuid, int modelId,
                 const std::vector<std::tuple<int, int, int>>& items) {
    *bag = *Bag(uuid, modelId, items);
}

// A returning player's login reply: full meters, 100 of 100 health, empty pockets and equipment, no backpack.
inline proto::Message::SC_Login LoginReply(int64_t guid = 4242) {
    proto::Message::SC_Login reply;
    reply.set_guid(guid);
    reply.set_level(1);
    reply.set_exp(10);
    reply.set_energy(100);
    reply.set_maxenergy(100);
    reply.set_coin(50);
    reply.set_recoverenerytime(120);
    reply.set_currentmapid(100);
    reply.set_isnew(0);
    proto::PlayerProto* player = reply.mutable_player();
    player->set_uuid(kPlayerUuid);
    player->set_id(1);
    player->set_name("Ada");
    player->set_health(100);
    player->set_maxhealth(100);
    player->set_hunger(100);
    player->set_thirst(100);
    Fill(player->mutable_equips(), kEquipsUuid, kEquipBag, {});
    Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag, {});
    return reply;
}

// The text of the floating tip opened last; nothing when no tip has been opened since ForgetFloatTips.
inline std::optional<std::string> LastFloatTip() {
    const auto window = UIManager::Instance().GetWindow<UIFloatTip>();
    if (!window || window->data().empty()) return std::nullopt;
    return window->data()[0].GetString();
}
inline void ForgetFloatTips() {
    UIManager::ClearInstance();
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
        LoadGameTables();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        ResetGameState();
        EngineTest::TearDown();
    }
    static void ResetGameState() {
        // Nothing a unit test sends may leave loopback; port 9 refuses.
        GameConst::Reload();
        GameConst::SetHttpServerUrl("http://127.0.0.1:9/");
        SingletonRegistry::ResetAll();
        Timer::ResetDelayTimer();
        Ticker::Clear();
        BroadcastEvent::Clear();
    }
    // `seconds` ticks of the tick list, each a little over one second so that a one-second timer fires on
    // every one of them (a timer fires once its gathered time passes its delay).
    static void TickSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) Ticker::Tick(1001);
    }
};

}  // namespace game_test
