/*
 * Plays fights frame by frame, with the monster's behaviour choosing states, the action manager
 * carrying out walks and swings, and damage landing partway through a swing. A state can change
 * while the old action is still running, so the tests check the two separately. FramesUntil bounds
 * waits on the simulation by a number of frames, while StepUntil is used where a server message
 * has to arrive. Positions are set with Put to bring about sight, reach or flight without long
 * walks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "entity/EntityActor.h"
#include "entity/action/ActionManager.h"
#include "entity/ai/BaseAI.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "support/entity/FieldFightTest.h"

namespace {

using entity_test::kDeer;
using entity_test::kTen;
using game_test::EventRecorder;
using proto::Message;

// Fights through the real actions: walks by navigation agent, swings timed by the animation keys, and the
// server's replies.
class MonsterFightTest : public entity_test::FieldFightTest {};

TEST_F(MonsterFightTest, AMonsterSeesChasesHitsAndDies) {
    // Answers attacks on the monster alone. Its own hits on the player are recorded by the server
    // but get no reply.
    server.On<Message::CS_Attack>(
        [](const Message::CS_Attack& request, testing_support::FakeGameServer::Reply& reply) {
            if (request.defencedid() != 21) return;
            Message::SC_Attack answer;
            answer.set_uuid(21);
            *answer.mutable_baginfo() = *game_test::Bag(21, game_test::kBoxBag, {{0, game_test::kWood, 2}});
            reply.Add(answer);
        });
    // A tile is two units wide and an entity stands at its middle, so tile 0,0 is world 1,1 and
    // the player at z 7.5 is 6.5 away.
    Enter({Record(21, kTen, {0, 0}, 10)}, {1, 0, 7.5f});  // 6.5 ahead of it, within its view of 8
    const auto ten = Find(21);
    const auto record = Account::self();

    // Seen at once; it walks to the player by its agent.
    ASSERT_TRUE(FramesUntil([&] { return State(*ten) == "MoveState"; }, 2));
    // Taken after the monster has seen the player, who stands further along z, so a growing z
    // means it is approaching.
    const glm::vec3 start = At(*ten);
    Frame();
    Frame();
    EXPECT_GT(At(*ten).z, start.z);
    EXPECT_EQ(ten->actionManager()->currentType(), ActionType::NavMove);
    ASSERT_TRUE(FramesUntil([&] { return State(*ten) == "AttackTargetState"; }, 90));
    EXPECT_LE(Distance(*ten, *player), 1.0f + 0.2f);

    // The swing lands at the key time, 600 ms in: 10 against the player's defense 2 is 8.
    ASSERT_TRUE(FramesUntil([&] { return ten->actionManager()->currentType() == ActionType::Attack; }, 2));
    const int health = record->health();
    int frames = 0;
    // The predicate counts its own calls through the comma operator. After the start frame, 18
    // frames make 594 ms, just short of the key, and the 19th makes 627, so the hit is seen at 20.
    ASSERT_TRUE(FramesUntil([&] { return ++frames, record->health() < health; }, 25));
    EXPECT_EQ(frames, 20) << "the start frame, then the first frame past 600 ms at 33 ms a frame";
    EXPECT_EQ(health - record->health(), 8);
    ASSERT_TRUE(StepUntil([&] { return !server.Requests<Message::CS_Attack>().empty(); }));
    EXPECT_EQ(server.Requests<Message::CS_Attack>()[0].attackid(), 21);
    EXPECT_EQ(server.Requests<Message::CS_Attack>()[0].defencedid(), game_test::kPlayerUuid);
    // Swings repeat while the player stays in reach.
    ASSERT_TRUE(FramesUntil([&] { return record->health() < health - 8; }, 60));

    // The player swings back, held, until it falls: 5 a hit on its 10.
    const int64_t exp = Account::Instance().exp;
    player->Attack(ten);
    ASSERT_EQ(player->actionManager()->currentType(), ActionType::Attack);
    ASSERT_TRUE(FramesUntil([&] { return ten->monsterVO()->isDead(); }, 90));
    player->StopAttack();
    EXPECT_EQ(Account::Instance().exp, exp + 20);
    EXPECT_EQ(ten->actionManager()->currentType(), ActionType::Die);
    EXPECT_EQ(ten->actor()->animName(), "die");
    EXPECT_EQ(BattleManager::Instance().enemyCount(), 0u);
    EXPECT_EQ(BattleManager::Instance().FindEnemy(*player, 5.0f), nullptr);
    // Filters by attacker and target, because the monster's hits on the player are in the same
    // request list.
    const auto hits = [&] {
        const auto reports = server.Requests<Message::CS_Attack>();
        return std::count_if(reports.begin(), reports.end(), [](const Message::CS_Attack& r) {
            return r.attackid() == game_test::kPlayerUuid && r.defencedid() == 21;
        });
    };
    // Death shows on the client at once, but the body can be visited only when the server has
    // answered, so this steps the connection too.
    ASSERT_TRUE(StepUntil([&] { return hits() == 2 && ten->interactive(); }))
        << "the reply names its loot bag";

    const int after = record->health();
    // Sixty frames are as long as the wait that had to bring a second swing earlier, so a monster
    // still fighting would be noticed.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(record->health(), after) << "a dead monster neither moves nor hits";
    EXPECT_EQ(hits(), 2) << "both of the player's hits are reported, none on the body";
    EXPECT_EQ(Account::Instance().exp, exp + 20) << "the experience comes once";
    EXPECT_EQ(Scene().FindEntity(21), ten);
}

struct SneakCase {
    const char* name;
    float facing;      // the monster's turn about the vertical axis
    glm::vec3 offset;  // where the sneaking player stands from it
    int damage;        // the player's 5 on defense 4 is 4, tripled from behind
};

TEST_F(MonsterFightTest, ASneakingSwingTriplesOnlyOutsideTheTargetsFrontConeWhateverWayItFaces) {
    // Turning by 90 points the monster along positive x and by 270 along negative x. An offset
    // along z from a target facing 90 is thus at a right angle to its view, and still counts as
    // outside the front cone.
    const std::vector<SneakCase> cases = {
        {"behind a target facing 0", 0.0f, {0, 0, -1.5f}, 12},
        {"in front of a target facing 0", 0.0f, {0, 0, 1.5f}, 4},
        {"directly behind a target facing 180", 180.0f, {0, 0, 1.5f}, 12},
        {"in front of a target facing 180", 180.0f, {0, 0, -1.5f}, 4},
        {"at the side of a target facing 90", 90.0f, {0, 0, 1.5f}, 12},
        {"behind a target facing 270", 270.0f, {1.5f, 0, 0}, 12},
    };
    std::vector<std::shared_ptr<proto::MonsterProto>> records;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Lays the targets out three to a row, 15 tiles or 30 units apart: number 4 gets tile
        // 20,20, which is world 41,41. Standing 1.5 from one target keeps the player well away
        // from the others.
        const Int2 tile{static_cast<int>(5 + 15 * (i % 3)), static_cast<int>(5 + 15 * (i / 3))};
        records.push_back(
            Record(static_cast<int64_t>(100 + i), entity_test::kSoft, tile, -1, cases[i].facing));
    }
    // The player waits in the far corner, away from all the targets, and returns there after each
    // case.
    Enter(records, {79, 0, 79});
    for (size_t i = 0; i < cases.size(); ++i) {
        const SneakCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto soft = Find(static_cast<int64_t>(100 + i));
        ASSERT_TRUE(soft);
        Put(*player, At(*soft) + c.offset);
        player->SetState(BasePlayer::State::Sneak);
        const int before = soft->monsterVO()->health();
        player->Attack(soft);
        // Letting go right after the start leaves one swing under way, so the health lost is the
        // damage of a single hit.
        player->StopAttack();
        ASSERT_TRUE(FramesUntil([&] { return soft->monsterVO()->health() < before; }, 30));
        EXPECT_EQ(before - soft->monsterVO()->health(), c.damage);
        // The swing goes on after its hit. Waiting for its end gives the next case an attack that
        // starts from the beginning.
        ASSERT_TRUE(
            FramesUntil([&] { return player->actionManager()->currentType() != ActionType::Attack; }, 60));
        Put(*player, {79, 0, 79});
    }
}

TEST_F(MonsterFightTest, AHunterWhoseTargetWalksOffFinishesItsSwingFollowsAndAttacksAgain) {
    // The monster stands at z 1, so 0.8 separates them and it can attack without walking first.
    Enter({Record(21, kTen, {0, 0})}, {1, 0, 1.8f});
    const auto ten = Find(21);
    ASSERT_TRUE(FramesUntil([&] { return State(*ten) == "AttackTargetState"; }, 5));
    Frame();
    ASSERT_EQ(ten->actionManager()->currentType(), ActionType::Attack);
    // Five units away is out of reach but within its view of 8, so it has reason to follow.
    Put(*player, {1, 0, 6});
    ASSERT_TRUE(FramesUntil([&] { return State(*ten) == "MoveState"; }, 2));
    // The wish to attack ends with the change of state, while the swing already begun stays the
    // current action until it is over.
    EXPECT_FALSE(ten->attacking());
    ASSERT_TRUE(FramesUntil([&] { return ten->actionManager()->currentType() == ActionType::NavMove; }, 60))
        << "the swing under way ends, then it walks";
    ASSERT_TRUE(FramesUntil([&] { return ten->actionManager()->currentType() == ActionType::Attack; }, 120));
    EXPECT_TRUE(ten->attacking());
}

TEST_F(MonsterFightTest, APreyKeepsFleeingToNewSpotsInsideTheFieldWhileThePlayerStaysInView) {
    // A fixed seed makes the choice of spots repeatable.
    engine::Random::InitState(3);
    Enter({Record(22, kDeer, {10, 10})}, {21, 0, 25});
    const auto deer = Find(22);
    // A set, because the same destination is read on each frame of a walk and must count once.
    std::set<std::pair<float, float>> spots;
    for (int i = 0; i < 900 && spots.size() < 3; ++i) {
        Frame();
        // Moved after each frame to 3 units from the deer, so that a finished walk finds the
        // player in view again and leads to another flight.
        Put(*player, At(*deer) + glm::vec3(0, 0, 3));  // the player keeps close
        if (deer->actionManager()->currentType() != ActionType::NavMove) continue;
        const glm::vec3 to = deer->agent()->destination();
        if (to == glm::vec3(0.0f)) continue;  // the walk takes its destination on its first step
        spots.insert({to.x, to.z});
        // Tiles 5 to 34 of 40: world 11 to 69.
        EXPECT_GE(to.x, 11.0f);
        EXPECT_LE(to.x, 69.0f);
        EXPECT_GE(to.z, 11.0f);
        EXPECT_LE(to.z, 69.0f);
    }
    EXPECT_GE(spots.size(), 3u) << "it reached a spot and ran on to the next";

    // The deer first finishes the walk it is on and looks around again at its end, hence the
    // generous limit of frames.
    Put(*player, {79, 0, 79});
    ASSERT_TRUE(FramesUntil([&] { return State(*deer) == "FindTargetState"; }, 900))
        << "out of view at its next spot";
}

}  // namespace
