/*
 * Builds a fixed game state through the client's own singletons, so that a fuzzed reply can meet
 * bags and entities whose uuids are known beforehand. Enter is the way in: it loads the tables,
 * logs a player in, puts a filled scene in place and last opens the monster's loot. Bag makes the
 * records for both the login and the loot. Nothing is handed back to the caller, so whoever calls
 * Enter clears the state after the input with ForgetEverything.
 */
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "FuzzInput.h"
#include "config/BagConfig.h"
#include "config/EquipConfig.h"
#include "config/ErrorCodeConfig.h"
#include "config/FeedConfig.h"
#include "config/MonsterConfig.h"
#include "config/PlayerConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/PropConfig.h"
#include "engine/Application.h"
#include "entity/Entity.h"
#include "entity/Monster.h"
#include "entity/Widget.h"
#include "framework/GameConst.h"
#include "game/Account.h"
#include "game/CorpseVO.h"
#include "game/ItemDragType.h"
#include "game/ItemManager.h"
#include "game/MonsterVO.h"
#include "net/proto/Message.pb.h"
#include "scene/BaseScene.h"
#include "scene/SceneManager.h"

// What the item programs start each input from: a player logged in with pockets, a backpack and worn
// equipment, in a field with a corpse and a monster whose loot bag is open in the inventory.
namespace fuzzing::items {

inline constexpr int64_t kPockets = 1001;
inline constexpr int64_t kBackpack = 2001;
inline constexpr int64_t kEquips = 3001;
inline constexpr int64_t kCorpse = 9001;
inline constexpr int64_t kMonster = 9002;

class Field : public BaseScene {
public:
    SceneType type() const override { return SceneType::Normal; }
};

// Enter runs this for every input, not once per process, so the tables are filled again whatever
// the clean-up of the last input removed.
inline void LoadTables() {
    PropConfig::Instance().Initialize(ContentFile("conf/prop.json"));
    EquipConfig::Instance().Initialize(ContentFile("conf/equip.json"));
    BagConfig::Instance().Initialize(ContentFile("conf/backpack.json"));
    FeedConfig::Instance().Initialize(ContentFile("conf/feed.json"));
    MonsterConfig::Instance().Initialize(ContentFile("conf/monster.json"));
    PlayerConfig::Instance().Initialize(ContentFile("conf/player.json"));
    PlayerExpConfig::Instance().Initialize(ContentFile("conf/playerexp.json"));
    ErrorCodeConfig::Instance().Initialize(ContentFile("conf/errorcode.json"));
}

// A bag record of (index, id, count) stacks.
inline std::shared_ptr<proto::BagProto> Bag(int64_t uuid, int modelId,
                                            std::initializer_list<std::array<int, 3>> stacks) {
    auto bag = std::make_shared<proto::BagProto>();
    bag->set_uuid(uuid);
    bag->set_modelid(modelId);
    for (const auto& [index, id, count] : stacks) {
        proto::ItemPosProto* entry = bag->add_itemlist();
        entry->set_index(index);
        // The item's uuid is derived from the bag's: index 3 of bag 1001 gives 100103. Items of
        // different bags stay distinct as long as each index is within 0 to 99.
        entry->mutable_item()->set_uuid(uuid * 100 + index);
        entry->mutable_item()->set_id(id);
        entry->mutable_item()->set_count(count);
    }
    return bag;
}

inline void Enter() {
    engine::Application::SetPersistentDataPath(RunFolder());
    // Nothing leaves the machine: port 9 refuses.
    GameConst::SetHttpServerUrl("http://127.0.0.1:9/");
    LoadTables();

    // The login holds its own copies of the three bags, as each Bag result is dereferenced and
    // assigned.
    proto::Message::SC_Login login;
    login.set_guid(4242);
    login.mutable_player()->set_uuid(77);
    login.mutable_player()->set_health(80);
    *login.mutable_player()->mutable_equips() = *Bag(kEquips, 2, {{4, 100011, 42}});
    *login.mutable_pockets() = *Bag(kPockets, 1, {{0, 100001, 5}, {3, 100002, 2}});
    *login.mutable_backpack() = *Bag(kBackpack, 3, {{1, 100001, 9}});
    Account::Instance().OnLogin(login);

    auto field = std::make_unique<Field>();
    auto monsterRecord = std::make_shared<proto::MonsterProto>();
    monsterRecord->set_uuid(kMonster);
    monsterRecord->set_id(20001);
    auto monster = std::make_shared<MonsterVO>(monsterRecord);
    // The loot bag carries the monster's own uuid, so 9002 names both; the corpse and its bag
    // share 9001 likewise.
    monster->AddBag(Bag(kMonster, 4, {{0, 100001, 2}, {1, 100002, 1}}));
    field->AddEntity(Entity::Create<Monster>(monster));
    auto corpseRecord = std::make_shared<proto::CorpseProto>();
    corpseRecord->set_uuid(kCorpse);
    corpseRecord->set_modelid(10000);
    auto corpse = std::make_shared<CorpseVO>(corpseRecord);
    corpse->AddBag(Bag(kCorpse, 4, {{2, 100001, 1}}));
    field->AddEntity(Entity::Create<Widget>(corpse));
    // The move leaves field null, so entities are added before it. Interact is given only a uuid,
    // so the scene holding that monster is made current first.
    SceneManager::Instance().setScene(std::move(field));
    ItemManager::Instance().Interact(kMonster, ItemDragType::Box);
}

}  // namespace fuzzing::items
