/*
 * Checks monster and corpse value objects built from protocol records: the record supplies
 * identity, place and current health, while a config row supplies texts and base values. The
 * fixture loads a monster table with one row, and two factories wrap fresh records, so a test
 * varies just health, row or model. Health changes are followed through a callback and a global
 * event. The last test drives both types through their shared interfaces, giving them a loot bag,
 * updating it, then destroying the owners while holding on to the bags.
 */
#include <gtest/gtest.h>

#include "config/MonsterConfig.h"
#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/BagVO.h"
#include "game/CorpseVO.h"
#include "game/MonsterVO.h"
#include "game/PropVO.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;

constexpr int kWalker = 20001;
constexpr int kPlayerRow = 10000;

class MonsterCorpseVOTest : public GameTest {
protected:
    // The table has to be in place before a monster is built, because the row is looked up during
    // construction. Row 20001 is its one entry, so another id gives a monster without a row.
    MonsterCorpseVOTest() {
        MonsterConfig::Instance().Initialize(R"({"monsters":[
            {"id":20001,"name":"Walker","view":8,"range":2,"attack":11,"defense":3,"health":100,"exp":20,
             "model":"model/monster/walker","minimapicon":"mm/walker","minimapdeadicon":"mm/walker_dead"}]})");
    }
    // Health here is the current value from the record; the maximum of 100 comes from the row, so
    // the two can differ.
    static std::shared_ptr<MonsterVO> Monster(int health, int id = kWalker) {
        auto record = std::make_shared<proto::MonsterProto>();
        record->set_uuid(501);
        record->set_id(id);
        record->set_health(health);
        record->mutable_position()->set_x(4);
        record->mutable_position()->set_y(9);
        record->mutable_deathpos()->set_x(3.5f);
        record->mutable_deathpos()->set_y(-2.0f);
        record->set_angle(90.0f);
        return std::make_shared<MonsterVO>(record);
    }
    static std::shared_ptr<CorpseVO> Corpse(int modelId) {
        auto record = std::make_shared<proto::CorpseProto>();
        record->set_uuid(601);
        record->set_ownerid(77);
        record->set_modelid(modelId);
        record->mutable_pos()->set_x(12.5f);
        record->mutable_pos()->set_y(7.0f);
        return std::make_shared<CorpseVO>(record);
    }
};

TEST_F(MonsterCorpseVOTest, LossesStopAtZeroAndReportWhatWasLostWhileGainsHaveNoCeiling) {
    struct Case {
        int health;
        int value;
        std::vector<int> reported;
        int after;
    };
    // Losing 50 from 30 stops at 0 and reports 30, the amount really lost. Gains report nothing
    // and may pass the row's maximum: 95 + 20 gives 115. The last case would reach 2147484600,
    // beyond the int range, so the result stays at 2147483647 instead of wrapping to a negative,
    // dead value.
    const Case cases[] = {
        {30, -50, {30}, 0},   {0, -10, {}, 0}, {95, 20, {}, 115},
        {100, -40, {40}, 60}, {10, 0, {}, 10}, {2147483600, 1000, {}, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " " + std::to_string(c.value));
        const auto monster = Monster(c.health);
        std::vector<int> reported;
        monster->onHealthChange.Add([&](int lost) { reported.push_back(lost); });
        EventRecorder health(EventConst::UPDATE_CHAR_HEALTH);
        monster->AddHealth(c.value);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(monster->health(), c.after);
        EXPECT_EQ(monster->isDead(), c.after <= 0);
        // The global event fires once per call even when health stays the same, as with 0 - 10 or
        // 10 + 0, whereas the callback stays silent there.
        ASSERT_EQ(health.count(), 1u);
        EXPECT_EQ(health.calls()[0][0].GetObject<MonsterVO>(), monster);
    }
}

TEST_F(MonsterCorpseVOTest, AMonsterAnswersFromItsRecordAndItsRow) {
    const auto monster = Monster(40);
    const ICharacterVO& character = *monster;
    EXPECT_EQ(character.uuid(), 501);
    EXPECT_EQ(character.id(), kWalker);
    EXPECT_EQ(character.path(), "model/monster/walker");
    EXPECT_EQ(character.name(), "Walker");
    EXPECT_EQ(character.minimapicon(), "mm/walker");
    EXPECT_EQ(character.minimapdeadicon(), "mm/walker_dead");
    EXPECT_EQ(character.minimapspecial(), "");
    EXPECT_EQ(character.view(), 8);
    EXPECT_FLOAT_EQ(character.range(), 2.0f);
    EXPECT_EQ(character.attack(), 11);
    EXPECT_EQ(character.defense(), 3);
    EXPECT_EQ(character.health(), 40);
    EXPECT_EQ(character.maxHealth(), 100);
    EXPECT_EQ(character.data(), monster->config());
    EXPECT_EQ(monster->position(), Int2(4, 9));
    // The record's flat death position maps x to x and y to z, with height 0.
    EXPECT_EQ(monster->deathPositioin(), glm::vec3(3.5f, 0.0f, -2.0f));
    EXPECT_FLOAT_EQ(monster->angle(), 90.0f);
    EXPECT_FALSE(monster->offset().has_value());

    // Working on a copy of the record leaves the first monster without an offset. An offset exists
    // exactly when the record carries one, so absence differs from (0, 0).
    auto record = std::make_shared<proto::MonsterProto>(*monster->proto());
    record->mutable_offset()->set_x(0.25f);
    record->mutable_offset()->set_y(-0.5f);
    const MonsterVO offset(record);
    ASSERT_TRUE(offset.offset().has_value());
    EXPECT_FLOAT_EQ(offset.offset()->x(), 0.25f);
    EXPECT_FLOAT_EQ(offset.offset()->y(), -0.5f);
}

TEST_F(MonsterCorpseVOTest, AMonsterWithoutARowIsLoggedAndAnswersEmptyTextsAndZeros) {
    // The capture must start before the monster is built: the error is expected straight after
    // construction, before a getter is called.
    Log::Capture log;
    const auto monster = Monster(40, 29999);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "29999"));
    EXPECT_EQ(monster->path(), "");
    EXPECT_EQ(monster->name(), "");
    EXPECT_EQ(monster->view(), 0);
    EXPECT_EQ(monster->maxHealth(), 0);
    EXPECT_EQ(monster->attack(), 0);
    EXPECT_EQ(monster->data(), nullptr);
    // Health lives in the record, so it can still be read and changed when the row is absent: 40 -
    // 5 gives 35.
    EXPECT_EQ(monster->health(), 40);
    monster->AddHealth(-5);
    EXPECT_EQ(monster->health(), 35);
}

TEST_F(MonsterCorpseVOTest, ACorpseDressesFromThePlayerRowOfItsModel) {
    const auto corpse = Corpse(kPlayerRow);
    // A corpse's id is its model id, and that id also selects the player row for its path and body
    // parts.
    EXPECT_EQ(corpse->id(), kPlayerRow);
    EXPECT_EQ(corpse->uuid(), 601);
    EXPECT_EQ(corpse->path(), "model/character/player");
    EXPECT_EQ(corpse->name(), "");
    EXPECT_EQ(corpse->minimapicon(), "");
    EXPECT_EQ(corpse->deathPositioin(), glm::vec3(12.5f, 0.0f, 7.0f));
    EXPECT_EQ(corpse->GetBodyAssetPath(EquipPart::Hair), "player/p_hair.model");
    EXPECT_EQ(corpse->GetBodyAssetPath(EquipPart::Foot), "player/p_foot.model");
    EXPECT_EQ(corpse->GetBodyAssetPath(EquipPart::Main), "");
    EXPECT_EQ(corpse->volume(), 0);
    EXPECT_FALSE(corpse->offset().has_value());

    // Model 4 has no player row, so the paths come back empty.
    const auto unknown = Corpse(4);
    EXPECT_EQ(unknown->path(), "");
    EXPECT_EQ(unknown->GetBodyAssetPath(EquipPart::Body), "");
}

TEST_F(MonsterCorpseVOTest, LootBagsAreMadeOnceUpdatedInPlaceAndReleasedByDestroyThroughTheInterface) {
    const auto monster = Monster(0);
    const auto corpse = Corpse(kPlayerRow);
    for (IBagOwnerVO* owner :
         {static_cast<IBagOwnerVO*>(monster.get()), static_cast<IBagOwnerVO*>(corpse.get())}) {
        EXPECT_FALSE(owner->hasBag());
        owner->AddBag(Bag(900, kBoxBag, {{0, kWood, 3}}));
        const auto first = owner->bag();
        ASSERT_NE(first, nullptr);
        // A second bag with the same uuid updates the bag already held. Slot 0 drops from 3 to 1
        // and slot 2 appears, while earlier pointers to the bag stay valid.
        owner->AddBag(Bag(900, kBoxBag, {{0, kWood, 1}, {2, kStone, 4}}));
        EXPECT_EQ(owner->bag(), first);
        EXPECT_EQ(first->Find(0)->count(), 1);
        EXPECT_EQ(first->Find(2)->count(), 4);
    }
    // These extra references keep the bags alive past their owners' Destroy, so their contents can
    // still be inspected.
    const auto monsterBag = monster->bag();
    const auto corpseBag = corpse->bag();
    std::shared_ptr<IEntityVO> asEntity = corpse;
    asEntity->Destroy();
    asEntity = monster;
    asEntity->Destroy();
    for (const auto* owner :
         {static_cast<IBagOwnerVO*>(monster.get()), static_cast<IBagOwnerVO*>(corpse.get())}) {
        EXPECT_FALSE(owner->hasBag());
    }
    EXPECT_EQ(monsterBag->Find(0), nullptr);  // destroyed, not just dropped
    EXPECT_EQ(corpseBag->Find(0), nullptr);
    EXPECT_EQ(corpse->proto(), nullptr);
    EXPECT_EQ(corpse->id(), 0);
    EXPECT_EQ(monster->uuid(), 0);
    EXPECT_EQ(monster->config(), nullptr);
}

}  // namespace
