/*
 * Drives BattleManager through AttackEnemy, FindEnemy and SendAttack and checks both the local
 * outcome and the traffic with a fake server. AttackEnemy applies damage, wear and death at once,
 * while its CS_Attack report reaches the server some frames later, so the tests check health first
 * and then step frames until the report is there. An SC_Attack reply travels the other way and
 * removes the monster or makes it lootable. The fixture supplies the scene, the player and
 * monsters addressed by uuid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "entity/action/ActionManager.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/EquipsVO.h"
#include "net/GameServer.h"
#include "support/entity/FieldFightTest.h"

namespace {

using entity_test::kShield;
using entity_test::kSoft;
using entity_test::kTen;
using entity_test::kWall;
using game_test::EventRecorder;
using proto::Message;

constexpr int kBat = 100013;  // weapon, attack 15, durability 80
constexpr int kHat = 100016;  // hat, durability 100
constexpr int kMain = static_cast<int>(EquipPart::Main);
constexpr int kHair = static_cast<int>(EquipPart::Hair);

class BattleManagerTest : public entity_test::FieldFightTest {
protected:
    // Fetched anew on each call, so after Destroy the next call makes a new manager; the last test
    // relies on that.
    BattleManager& battle() { return BattleManager::Instance(); }
    // Works for the player and for monsters, since both carry data that casts to ICharacterVO.
    // Entities without fighting data must not be passed, because the cast would give null.
    int Health(const IEntity& entity) {
        return std::dynamic_pointer_cast<ICharacterVO>(entity.data())->health();
    }
    static void Wall(const glm::vec3& at, const glm::vec3& size) {
        engine::GameObject& wall = engine::GameObject::Create("wall");
        wall.transform().setPosition(at);
        wall.AddComponent<engine::BoxCollider>().setSize(size);
    }
    std::vector<Message::CS_Attack> Reports() { return server.Requests<Message::CS_Attack>(); }
    // The minimap states raised for one uuid.
    static std::vector<int> Markers(const EventRecorder& markers, int64_t uuid) {
        std::vector<int> states;
        // Keeps the order of the events, so comparing with {2} also shows that nothing more was
        // raised for this uuid.
        for (const Args& args : markers.calls())
            if (args[0].GetLong() == uuid) states.push_back(args[1].GetInt());
        return states;
    }
};

// A fighter of the damage table: the player (0) or a monster row.
struct DamageCase {
    const char* name;
    int attacker;
    int victim;
    bool sneak;
    int damage;
};

TEST_F(BattleManagerTest, DamageFollowsTheTableWithTheFloorsAndTheSneakBonusOfThePlayer) {
    // Defence 16 halves a hit and the fraction is dropped: 10 gives 5, and 5 gives 2. The floor
    // depends on the attacker, 1 for the player and 3 for a monster, and can exceed the attack
    // itself, as with attack 1 on defence 2. Sneaking turns the player's 4 into 4 * 3 = 12, while
    // the monster's 8 is its plain 10 on defence 2.
    const std::vector<DamageCase> cases = {
        {"player 5 on defense 0", 0, kTen, false, 5},
        {"player 5 on defense 16", 0, kShield, false, 2},
        {"player 5 on defense 100: at least 1", 0, kWall, false, 1},
        {"player sneak on raw 4 triples", 0, kSoft, true, 12},
        {"monster 10 on defense 0", kTen, kTen, false, 10},
        {"monster 10 on defense 16", kTen, kShield, false, 5},
        {"monster 10 on defense 100: at least 3", kTen, kWall, false, 3},
        {"monster 1 on the player's defense 2: at least 3", kWall, 0, false, 3},
        {"a monster's sneak flag is ignored", kTen, 0, true, 8},
    };
    std::vector<std::shared_ptr<proto::MonsterProto>> records;
    int64_t uuid = 100;
    // Monsters are not shared between cases, so no case starts from another's damage. The first
    // four take uuids 101 to 104 for their victims; the fifth takes 105 for the attacker and 106
    // for the victim.
    for (const DamageCase& c : cases) {
        if (c.attacker) records.push_back(Record(++uuid, c.attacker, {5, 5}));
        if (c.victim) records.push_back(Record(++uuid, c.victim, {6, 5}));
    }
    Enter(records);
    // The second pass must count exactly as the first did, attacker before victim, or Find would
    // return the wrong fighter.
    uuid = 100;
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Character* attacker = c.attacker ? static_cast<Character*>(Find(++uuid).get()) : player.get();
        std::shared_ptr<IEntity> victim = c.victim ? std::shared_ptr<IEntity>(Find(++uuid)) : player;
        Account::self()->AddHealth(100);  // the player takes several hits
        // Read after the refill, so the added health does not enter the difference.
        const int before = Health(*victim);
        battle().AttackEnemy(attacker, victim, c.sneak);
        EXPECT_EQ(before - Health(*victim), c.damage);
    }
}

TEST_F(BattleManagerTest, AKillGrantsTheExperienceOncePlaysTheDeathLeavesTheEnemyListAndIsStillReported) {
    // The last argument of Record is the health: 4 is less than the player's hit of 5, so one
    // swing kills.
    Enter({Record(21, kTen, {1, 1}, 4)}, {4, 0, 3});
    const auto ten = Find(21);
    Put(*ten, {4, 0, 5});
    EventRecorder markers(EventConst::MINIMAP_ICON_REFRESH);
    const int64_t exp = Account::Instance().exp;
    // Found before the kill, so the null result afterwards comes from the death and not from range
    // or sight.
    ASSERT_EQ(battle().FindEnemy(*player, 5.0f), ten);

    battle().AttackEnemy(player.get(), ten, false);
    EXPECT_TRUE(ten->monsterVO()->isDead());
    EXPECT_EQ(Account::Instance().exp, exp + 20);
    EXPECT_EQ(ten->actionManager()->currentType(), ActionType::Die);
    EXPECT_FALSE(ten->interactive()) << "lootable only once the reply names a bag";
    EXPECT_EQ(ten->agent()->enabled(), false);
    EXPECT_EQ(Markers(markers, 21), std::vector<int>{2});
    EXPECT_EQ(battle().enemyCount(), 0u);
    EXPECT_EQ(battle().FindEnemy(*player, 5.0f), nullptr);

    battle().AttackEnemy(player.get(), ten, false);  // a second swing on the body
    EXPECT_EQ(Account::Instance().exp, exp + 20);

    ASSERT_TRUE(StepUntil([&] { return !Reports().empty(); }));
    // One more frame gives a wrongly sent second report the chance to arrive before the count.
    Frame();
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "a hit on a body is not reported";
    EXPECT_EQ(reports[0].attackid(), game_test::kPlayerUuid);
    EXPECT_EQ(reports[0].defencedid(), 21);
    // The report's flat position takes x from world x and y from world z: (4, 0, 5) becomes (4,
    // 5).
    EXPECT_FLOAT_EQ(reports[0].defencepos().x(), 4.0f);
    EXPECT_FLOAT_EQ(reports[0].defencepos().y(), 5.0f);
    EXPECT_EQ(reports[0].islurk(), 0);
}

TEST_F(BattleManagerTest, WeaponsWearOnTheHitsTheyGiveAndArmourOnTheHitsThePlayerTakes) {
    // Each entry is slot, item and durability; the count of an equipped item is the durability it
    // has left.
    LogIn({{kMain, kBat, 80}, {kHair, kHat, 100}});
    Enter({Record(21, kTen, {1, 1})}, {4, 0, 3});
    const auto ten = Find(21);
    const auto& wear = Account::self()->equips();
    // The bonus comes from the flag passed in: the test puts the player into the Sneak state only
    // later.
    battle().AttackEnemy(player.get(), ten, true);
    EXPECT_EQ(wear->Find(kMain)->count(), 79);
    EXPECT_EQ(wear->Find(kHair)->count(), 100);
    EXPECT_EQ(500 - Health(*ten), 45) << "the bat's 15, tripled from hiding";

    player->SetState(BasePlayer::State::Sneak);
    battle().AttackEnemy(ten.get(), player, false);
    EXPECT_EQ(wear->Find(kMain)->count(), 79);
    EXPECT_EQ(wear->Find(kHair)->count(), 99);
    EXPECT_EQ(player->state(), BasePlayer::State::Normal) << "a hit ends hiding";
    ASSERT_TRUE(StepUntil([&] { return Reports().size() == 2; }));
    EXPECT_EQ(Reports()[0].islurk(), 1);
    EXPECT_EQ(Reports()[1].attackid(), 21);
    EXPECT_EQ(Reports()[1].defencedid(), game_test::kPlayerUuid);
}

TEST_F(BattleManagerTest, ThePlayerFindsTheNearestLivingVisibleEnemyInRangeAndTheFirstOfEqualOnes) {
    Enter({Record(21, kTen, {1, 1}), Record(22, kTen, {1, 1}), Record(23, kTen, {1, 1}),
           Record(24, kTen, {1, 1})},
          {0, 0, 0});
    // 21 and 22 both stand 3 away and 23 stands 2 away, so 23 wins until the wall hides it and
    // leaves a tie.
    Put(*Find(21), {3, 0, 0});
    Put(*Find(22), {0, 0, 3});
    Put(*Find(23), {-2, 0, 0});  // nearest, then hidden
    Put(*Find(24), {0, 0, 9});   // out of range
    EXPECT_EQ(battle().FindEnemy(*player, 5.0f), Find(23));
    Wall({-1, 1, 0}, {0.4f, 3, 3});
    EXPECT_EQ(battle().FindEnemy(*player, 5.0f), Find(21)) << "equal distances keep the first listed";
    // Dies without AttackEnemy, so the search itself has to pass over the dead.
    Find(21)->monsterVO()->AddHealth(-500);
    EXPECT_EQ(battle().FindEnemy(*player, 5.0f), Find(22));
    EXPECT_EQ(battle().FindEnemy(*player, 2.0f), nullptr);
}

struct SightCase {
    const char* name;
    glm::vec3 at;  // from the monster at the origin, facing +z, view 8
    bool sneak;
    bool seen;
};

TEST_F(BattleManagerTest, AMonsterSeesAHiderOnlyInItsFrontConeAndAWalkerAlsoCloseBehind) {
    // The two slanted points lie about 7 away, inside the view of 8, so the angle decides:
    // atan(5.7 / 4.0) is about 55 degrees and atan(6.3 / 2.9) about 65. Behind the monster the
    // limit is 0.7 * 8 = 5.6, which 5.5 meets and 5.7 misses.
    const std::vector<SightCase> cases = {
        {"ahead, walking", {0, 0, 7.5f}, false, true},
        {"ahead, hiding", {0, 0, 7.5f}, true, true},
        {"55 degrees off, hiding", {5.7f, 0, 4.0f}, true, true},
        {"65 degrees off, hiding", {6.3f, 0, 2.9f}, true, false},
        {"beside, hiding, very close", {1, 0, 0}, true, false},
        {"behind within 0.7 of the view, walking", {0, 0, -5.5f}, false, true},
        {"behind within 0.7 of the view, hiding", {0, 0, -5.5f}, true, false},
        {"behind past 0.7 of the view, walking", {0, 0, -5.7f}, false, false},
        {"ahead beyond the view", {0, 0, 8.5f}, false, false},
    };
    Enter({Record(21, kTen, {1, 1})});
    const auto ten = Find(21);
    Put(*ten, {0, 0, 0});
    ten->view()->transform()->setLocalEulerAngles({0, 0, 0});
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Put(*player, c.at);
        player->SetState(c.sneak ? BasePlayer::State::Sneak : BasePlayer::State::Normal);
        EXPECT_EQ(battle().FindEnemy(*ten, 8.0f) == player, c.seen);
    }
    // The first case showed that a walker straight ahead is seen, so here the wall halfway is what
    // hides the player.
    Put(*player, {0, 0, 5});
    player->SetState(BasePlayer::State::Normal);
    Wall({0, 1, 2.5f}, {3, 3, 0.4f});
    EXPECT_EQ(battle().FindEnemy(*ten, 8.0f), nullptr) << "a wall between them";
}

TEST_F(BattleManagerTest, MissingOrDeadFightersAreIgnoredAndNotReported) {
    Enter({Record(21, kTen, {1, 1}), Record(22, kTen, {1, 1}, 0)});
    engine::Log::Capture log;
    battle().AttackEnemy(nullptr, Find(21), false);
    battle().AttackEnemy(player.get(), nullptr, false);
    battle().AttackEnemy(player.get(), Find(22), false);
    auto box = Entity::Create<game_test::FakeMonster>(std::make_shared<game_test::FakeBoxVO>(31));
    battle().AttackEnemy(player.get(), box, false);  // no fighting data
    battle().AttackEnemy(box.get(), Find(21), false);
    EXPECT_EQ(Health(*Find(21)), 500);
    battle().AttackEnemy(player.get(), Find(21), false);  // the one that counts
    // The valid attack goes last, so by the time its report is in, a wrong one from the calls
    // before it would have been counted too.
    ASSERT_TRUE(StepUntil([&] { return !Reports().empty(); }));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].defencedid(), 21);
}

// What the scene does with a monster on each SC_Attack.
struct ReplyCase {
    const char* name;
    int code;
    int64_t uuid;
    bool bag;
    bool listed;       // still in the scene
    bool interactive;  // lootable
    int marker;        // the minimap's refresh state, -1 for none
};

TEST_F(BattleManagerTest, RepliesRemoveAKilledMonsterOrLeaveItLootable) {
    // A granted reply without a bag removes the monster, and one with a bag keeps it and makes it
    // lootable. Code 14 counts as granted and 3 as refused.
    const std::vector<ReplyCase> cases = {
        {"gone", 0, 21, false, false, false, 2},
        {"code 14 as 0", 14, 22, false, false, false, 2},
        {"refused", 3, 23, false, true, false, -1},
        {"a loot bag", 0, 24, true, true, true, 1},
        {"the player is no monster", 0, game_test::kPlayerUuid, false, true, false, -1},
        {"unknown uuid", 0, 99, false, true, false, -1},
        {"uuid 0", 0, 0, false, true, false, -1},
    };
    // 21 to 24 for the cases, 25 watched for the replies that name no monster of the scene, and 26 the
    // sentinel: each reply is followed by one that makes it lootable, so once that is handled the case's
    // reply before it was too.
    constexpr int64_t kWatched = 25;
    constexpr int64_t kSentinel = 26;
    std::vector<std::shared_ptr<proto::MonsterProto>> bodies;
    for (int64_t uuid = 21; uuid <= kSentinel; ++uuid) bodies.push_back(Record(uuid, kTen, {1, 1}, 0));
    Enter(bodies);
    for (int i = 0; i < 10; ++i) Frame();  // the minimap has marked the bodies
    // Cleared so that a true value later can be put down to a reply with a bag.
    for (int64_t uuid = 21; uuid <= kSentinel; ++uuid) Find(uuid)->setInteractive(false);
    // Tells the handler which case to answer for. It is set before each SendAttack, and the next
    // case starts once the sentinel has been handled.
    const ReplyCase* current = nullptr;
    server.On<Message::CS_Attack>(
        [&](const Message::CS_Attack&, testing_support::FakeGameServer::Reply& reply) {
            Message::SC_Attack answer;
            answer.set_code(current->code);
            answer.set_uuid(current->uuid);
            if (current->bag) *answer.mutable_baginfo() = *game_test::Bag(900, game_test::kBoxBag);
            reply.Add(answer);
            Message::SC_Attack sentinel;
            // The code is left unset, which protobuf reads as 0, so with its bag the sentinel
            // counts as granted.
            sentinel.set_uuid(kSentinel);
            *sentinel.mutable_baginfo() = *game_test::Bag(901, game_test::kBoxBag);
            reply.Add(sentinel);
        });
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        // Cleared for each case, or the wait below would end at once on the previous case's
        // sentinel.
        Find(kSentinel)->setInteractive(false);
        const auto watched = Scene().FindEntity(c.uuid == 99 || c.uuid == 0 ? kWatched : c.uuid);
        const size_t listed = Scene().entitys().size();
        EventRecorder markers(EventConst::MINIMAP_ICON_REFRESH);
        battle().SendAttack(game_test::kPlayerUuid, c.uuid, proto::Vector2Proto(), 0);
        ASSERT_TRUE(StepUntil([&] { return Find(kSentinel)->interactive(); }));
        EXPECT_EQ(Scene().FindEntity(watched->uuid()) == watched, c.listed);
        // The size catches the removal of some other entity, which looking up the watched one
        // would miss.
        EXPECT_EQ(Scene().entitys().size(), listed - (c.listed ? 0 : 1));
        if (auto* visit = dynamic_cast<IVisit*>(watched.get()); visit && watched != player) {
            EXPECT_EQ(visit->interactive(), c.interactive);
        }
        EXPECT_EQ(Markers(markers, c.uuid), c.marker < 0 ? std::vector<int>{} : std::vector<int>{c.marker});
    }
    EXPECT_TRUE(Find(21) == nullptr && Scene().FindEntity(21) == nullptr);
}

TEST_F(BattleManagerTest, DestroyForgetsBothSidesAndTheReplyHandler) {
    Enter({Record(21, kTen, {1, 1})});
    const uint32_t id = MessageUtil::ToID<Message::SC_Attack>();
    EXPECT_EQ(GameServer::Instance().handlerCount(id), 1u);
    EXPECT_EQ(battle().enemyCount(), 1u);
    EXPECT_EQ(battle().friendCount(), 1u);
    BattleManager::Destroy();
    // Has to be read before battle() is called again, because that call creates a new manager,
    // which registers its own handler.
    EXPECT_EQ(GameServer::Instance().handlerCount(id), 0u);
    EXPECT_EQ(battle().enemyCount(), 0u);
    EXPECT_EQ(GameServer::Instance().handlerCount(id), 1u) << "a new manager registers again";
}

}  // namespace
