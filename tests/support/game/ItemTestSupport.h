#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "entity/Monster.h"
#include "entity/Player.h"
#include "game/Account.h"
#include "game/BagUtil.h"
#include "game/IBagVO.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/PlayerVO.h"
#include "game/PropVO.h"
#include "net/GameServer.h"
#include "scene/SceneManager.h"
#include "support/game/FakeScene.h"
#include "support/game/GameNetTestSupport.h"

namespace game_test {

// (index, id, count) of the filled slots of a bag, in slot order.
using Stacks = std::vector<std::tuple<int, int, int>>;
// Item requests as "CS_DragItem(1001,0,1001,1)": the record's name and every field in tag order.
using Requests = std::vector<std::string>;

inline constexpr int64_t kBoxUuid = 9001;      // a field box
inline constexpr int64_t kMonsterUuid = 9002;  // a monster's loot

// A logged-in player (pockets, equipment, optional backpack) on a fake game server, with the item manager
// registered on the live connection.
class ItemTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        ItemManager::Instance();
    }

    static ItemManager& items() { return ItemManager::Instance(); }

    static void LogIn(const Stacks& pockets, const Stacks& equips = {},
                      const std::optional<Stacks>& backpack = std::nullopt) {
        auto reply = LoginReply();
        Fill(reply.mutable_player()->mutable_equips(), kEquipsUuid, kEquipBag, equips);
        Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag, pockets);
        if (backpack) Fill(reply.mutable_backpack(), kBackpackUuid, kBackpackBag, *backpack);
        Account::Instance().OnLogin(reply);
    }

    // Makes the current scene; it owns what is added to it.
    FakeScene& EnterScene(SceneType type = SceneType::Normal) {
        auto scene = std::make_unique<FakeScene>(type);
        FakeScene& held = *scene;
        SceneManager::Instance().setScene(std::move(scene));
        return held;
    }
    // A container with a bag of the box kind, as an entity of `Kind` in the current scene.
    template <class Kind = FakeEntity>
    std::shared_ptr<Kind> AddContainer(int64_t uuid, const Stacks& items, int bagId = kBoxBag) {
        auto data = std::make_shared<FakeBoxVO>(uuid);
        data->AddBag(Bag(uuid, bagId, items));
        auto entity = MakeEntity<Kind>(uuid, data);
        SceneManager::Instance().scene()->AddEntity(entity);
        return entity;
    }
    // The local player's character in the current scene.
    std::shared_ptr<Player> AddPlayer() {
        auto player = Entity::Create<Player>(Account::self());
        SceneManager::Instance().scene()->AddEntity(player);
        BasePlayer::setSelf(player);
        return player;
    }

    static Stacks Contents(int64_t uuid) {
        Stacks stacks;
        const auto bag = BagUtil::FindBag(uuid);
        for (int i = 0; bag && i < bag->capacity(); ++i) {
            if (const auto item = bag->Find(i)) stacks.emplace_back(i, item->id(), item->count());
        }
        return stacks;
    }

    // The item and production requests that reached the server since the last call: a marker request is sent
    // after them and frames are stepped until it arrives.
    Requests Sent() {
        const uint32_t marker = MessageUtil::ToID<proto::Message::CS_Revive>();
        GameServer::Instance().Send(proto::Message::CS_Revive());
        std::vector<testing_support::FakeGameServer::Frame> frames;
        EXPECT_TRUE(StepUntil([&] {
            frames.clear();
            for (const auto& post : server.posts())
                frames.insert(frames.end(), post.frames.begin(), post.frames.end());
            size_t markers = 0;
            for (const auto& frame : frames) markers += frame.msgId == marker ? 1 : 0;
            return markers > m_Markers;
        }));
        Requests sent;
        size_t markers = 0;
        for (const auto& frame : frames) {
            if (frame.msgId == marker) {
                if (++markers > m_Markers) break;
                continue;
            }
            if (markers == m_Markers && frame.request && IsItemRequest(frame.msgId))
                sent.push_back(Describe(*frame.request));
        }
        ++m_Markers;
        return sent;
    }

    static std::string Describe(const google::protobuf::Message& message) {
        const auto* descriptor = message.GetDescriptor();
        const auto* reflection = message.GetReflection();
        std::string text = descriptor->name() + "(";
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const auto* field = descriptor->field(i);
            if (i > 0) text += ",";
            if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT64)
                text += std::to_string(reflection->GetInt64(message, field));
            else if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32)
                text += std::to_string(reflection->GetInt32(message, field));
        }
        return text + ")";
    }

private:
    template <class Kind>
    static std::shared_ptr<Kind> MakeEntity(int64_t uuid, std::shared_ptr<FakeBoxVO> data) {
        if constexpr (std::is_same_v<Kind, FakeEntity>)
            return Entity::Create<FakeEntity>(uuid, std::move(data));
        else
            return Entity::Create<Kind>(std::move(data));
    }
    // Item operations and the production requests that move items.
    static bool IsItemRequest(uint32_t msgId) {
        using proto::Message;
        const auto within = [msgId](uint32_t first, uint32_t last) {
            return msgId >= first && msgId <= last;
        };
        return within(MessageUtil::ToID<Message::CS_DragItem>(), MessageUtil::ToID<Message::SC_MoveItem>()) ||
               within(MessageUtil::ToID<Message::CS_UpdateProduce>(),
                      MessageUtil::ToID<Message::SC_HelpFriend>());
    }

    size_t m_Markers = 0;
};

}  // namespace game_test
