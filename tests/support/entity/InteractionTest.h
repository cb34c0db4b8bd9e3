#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/FortressConfig.h"
#include "config/GearConfig.h"
#include "config/ResourceConfig.h"
#include "entity/Corpse.h"
#include "entity/Entity.h"
#include "entity/Hoster.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "entity/Resource.h"
#include "entity/build/Furniture.h"
#include "game/Account.h"
#include "game/BagUtil.h"
#include "game/CorpseVO.h"
#include "game/IBagVO.h"
#include "game/ItemManager.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "game/PropVO.h"
#include "net/GameServer.h"
#include "scene/FurnitureVO.h"
#include "scene/Gear.h"
#include "scene/GearVO.h"
#include "scene/HomeboxVO.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"
#include "support/game/FakeScene.h"
#include "support/game/GameNetTestSupport.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/InventoryMode.h"

namespace interaction_test {

// Resource rows.
inline constexpr int kPine = 310001;   // tree, needs the axe, 5 experience a swing
inline constexpr int kBerry = 310002;  // picked by hand, 2 experience
inline constexpr int kCrate = 310003;  // box with the field-box bag
// Gear rows.
inline constexpr int kElevator = 41001;
inline constexpr int kFreeLock = 41002;   // door lock that needs nothing
inline constexpr int kKeyLock = 41003;    // door lock that needs two planks
inline constexpr int kStrongbox = 41004;  // lockable box
inline constexpr int kOddGear = 41005;    // a kind the client does not know
inline constexpr int kHomeChest = 52001;  // storage-box furniture row
inline constexpr int kEntrance = 201;     // bunker series 1 enters at 201 and has three open floors
inline constexpr int kOtherBunker = 305;  // a floor of series 2

// (index, id, count) of each filled slot of a bag.
inline std::vector<std::tuple<int, int, int>> Contents(int64_t uuid) {
    std::vector<std::tuple<int, int, int>> stacks;
    const auto bag = BagUtil::FindBag(uuid);
    for (int i = 0; bag && i < bag->capacity(); ++i)
        if (const auto item = bag->Find(i)) stacks.emplace_back(i, item->id(), item->count());
    return stacks;
}
// The arguments the window of type W was opened with; nothing while it is not the open one of its layer.
template <class W>
inline std::optional<Args> Opened() {
    const auto window = UIManager::Instance().GetWindow<W>();
    const UIWindowType* open = window ? UIManager::Instance().layerWindow(window->layer()) : nullptr;
    if (!open || !(*open == UIWindowType::Of<W>())) return std::nullopt;
    return window->data();
}
// The container the item operations work with, and its kind.
inline std::optional<std::pair<int64_t, ItemDragType>> Partner() {
    const auto& interact = ItemManager::Instance().interact();
    if (!interact) return std::nullopt;
    return std::make_pair(interact->uuid, interact->type);
}

// The local player logged in with an axe in the main hand (durability 10), on a fake game server that
// answers each gathering request with `collectCode` and a log of wood, and each open-box request with the
// bag given to SetBox (empty at first); the scene is an empty fake one on map `kEntrance`.
class InteractionTest : public game_test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        ResourceConfig::Instance().Initialize(R"({"resources":[
            {"id":310001,"type":"tree","volume":1,"needPropId":100011,"step":3,"expPerStep":5},
            {"id":310002,"type":"bush","volume":1,"needPropId":0,"step":1,"expPerStep":2},
            {"id":310003,"type":"box","volume":1,"bagid":4}]})");
        GearConfig::Instance().Initialize(R"({"gears":[
            {"id":41001,"gearType":1,"volumn":1},
            {"id":41002,"gearType":2,"volumn":1,"requireditem":""},
            {"id":41003,"gearType":2,"volumn":1,"requireditem":"100003,2"},
            {"id":41004,"gearType":3,"volumn":1},
            {"id":41005,"gearType":9,"volumn":1}]})");
        FortressConfig::Instance().Initialize(R"({"fortresses":[
            {"id":1,"lefttime":3,"fortressscene":[{"fieldId":201,"floor":1,"isOpen":1,"isEntrance":1},
                {"fieldId":202,"floor":2,"isOpen":1},{"fieldId":203,"floor":3,"isOpen":1},
                {"fieldId":204,"floor":4,"isOpen":0}]},
            {"id":2,"lefttime":3,"fortressscene":[{"fieldId":305,"floor":1,"isOpen":1,"isEntrance":1}]}]})");
        server.On<proto::Message::CS_Collect>([this](const auto& request, auto& reply) {
            proto::Message::SC_Collect answer;
            answer.set_code(collectCode);
            answer.set_uuid(request.uuid());
            if (collectCode == 0) {
                proto::BagUpdateProto* pockets = answer.add_updatelist();
                pockets->set_uuid(game_test::kPocketsUuid);
                game_test::AddEntry(pockets->mutable_addlist(), 0, game_test::kWood, ++wood);
            }
            reply.Add(answer);
        });
        server.On<proto::Message::CS_OpenBox>([this](const auto& request, auto& reply) {
            proto::Message::SC_OpenBox answer;
            answer.set_uuid(request.uuid());
            const std::lock_guard<std::mutex> lock(boxMutex);
            *answer.mutable_bag() = *game_test::Bag(request.uuid(), game_test::kBoxBag, box);
            reply.Add(answer);
        });

        auto login = game_test::LoginReply();
        game_test::Fill(login.mutable_player()->mutable_equips(), game_test::kEquipsUuid,
                        game_test::kEquipBag, {{4, game_test::kAxe, 10}});
        Account::Instance().OnLogin(login);
        ItemManager::Instance();
        auto scene = std::make_unique<game_test::FakeScene>();
        this->scene = scene.get();
        SceneManager::Instance().setScene(std::move(scene));
        SceneManager::Instance().m_CurrentMapId = kEntrance;
    }

    static Hoster& hoster() { return Account::Instance().hoster(); }

    template <class Kind>
    std::shared_ptr<Kind> Add(std::shared_ptr<IEntityVO> record) {
        auto entity = Entity::Create<Kind>(std::move(record));
        scene->AddEntity(entity);
        return entity;
    }
    std::shared_ptr<Resource> AddResource(int64_t uuid, int id, int step) {
        auto record = std::make_shared<proto::ResourceProto>();
        record->set_uuid(uuid);
        record->set_id(id);
        record->set_step(step);
        return Add<Resource>(std::make_shared<ResourceVO>(record));
    }
    std::shared_ptr<Gear> AddGear(int64_t uuid, int id, int state = 0) {
        auto record = std::make_shared<proto::GearProto>();
        record->set_uuid(uuid);
        record->set_id(id);
        record->set_state(state);
        return Add<Gear>(std::make_shared<GearVO>(record));
    }
    std::shared_ptr<Monster> AddMonster(int64_t uuid) {
        auto record = std::make_shared<proto::MonsterProto>();
        record->set_uuid(uuid);
        record->set_id(1);
        return Add<Monster>(std::make_shared<MonsterVO>(record));
    }
    std::shared_ptr<Corpse> AddCorpse(int64_t uuid) {
        auto record = std::make_shared<proto::CorpseProto>();
        record->set_uuid(uuid);
        return Add<Corpse>(std::make_shared<CorpseVO>(record));
    }
    // A storage box, or plain furniture without a bag.
    std::shared_ptr<Furniture> AddFurniture(int64_t uuid, bool storage) {
        auto record = std::make_shared<proto::FurnitureProto>();
        record->set_uuid(uuid);
        record->set_id(kHomeChest);
        if (storage) return Add<Furniture>(std::make_shared<HomeboxVO>(record));
        return Add<Furniture>(std::make_shared<FurnitureVO>(record));
    }
    // The local player's character in the scene, visiting `target`.
    std::shared_ptr<Player> AddPlayer() {
        auto player = Entity::Create<Player>(Account::self());
        scene->AddEntity(player);
        BasePlayer::setSelf(player);
        return player;
    }

    // Counts the replies of type R handled; made after the hoster, so it hears each one after it.
    template <class R>
    class Handled {
    public:
        Handled() { GameServer::Instance().Register(this, &Handled::On); }
        ~Handled() { GameServer::Instance().UnRegister(this, &Handled::On); }
        Handled(const Handled&) = delete;
        Handled& operator=(const Handled&) = delete;
        size_t count() const { return m_Count; }

    private:
        void On(const R&) { ++m_Count; }
        size_t m_Count = 0;
    };
    // Frames until `count` replies have been handled in all.
    template <class R>
    static bool Until(const Handled<R>& handled, size_t count) {
        return StepUntil([&] { return handled.count() >= count; });
    }

    game_test::FakeScene* scene = nullptr;
    std::atomic<int> collectCode{0};
    std::atomic<int> wood{0};
    // What the next fetched bag holds.
    void SetBox(std::vector<std::tuple<int, int, int>> items) {
        const std::lock_guard<std::mutex> lock(boxMutex);
        box = std::move(items);
    }

private:
    std::mutex boxMutex;
    std::vector<std::tuple<int, int, int>> box;
};

}  // namespace interaction_test
