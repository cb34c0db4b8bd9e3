/*
 * Checks how a monster is set up from its record and how its behaviour then reacts to sight,
 * distance, hits and death. Entering a scene places the monster and gives a living one its agent,
 * its action manager and the behaviour of its row, while a dead one becomes a body to loot. The
 * tests then move the player or the monster and step single frames, since a new state and the
 * action that follows it may come one frame apart. Record, Enter, Find and Put come from the
 * fixture shared with the fight tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "entity/CharacterView.h"
#include "entity/action/ActionManager.h"
#include "entity/ai/MonsterAI.h"
#include "entity/ai/PreyAI.h"
#include "framework/EffectConst.h"
#include "framework/EventConst.h"
#include "scene/ParticleEffect.h"
#include "support/entity/FieldFightTest.h"

namespace {

using entity_test::kDeer;
using entity_test::kOdd;
using entity_test::kTen;
using game_test::EventRecorder;

class MonsterTest : public entity_test::FieldFightTest {
protected:
    // Returns "none" both for a monster without a behaviour and for a behaviour that is in no
    // state yet, so comparisons need no null check.
    static std::string State(const Monster& monster) {
        const std::string* name = monster.ai() ? monster.ai()->currentState() : nullptr;
        return name ? *name : std::string("none");
    }
    static ActionType Current(const Monster& monster) { return monster.actionManager()->currentType(); }
    // The blood effects playing under `parent`.
    static std::vector<std::string> Blood(const engine::Transform* parent) {
        std::vector<std::string> found;
        if (!parent) return found;
        for (const engine::Transform* child : parent->children()) {
            const auto* effect = child->gameObject().GetComponent<ParticleEffect>();
            if (effect && !effect->returned()) found.push_back(child->gameObject().name());
        }
        return found;
    }
};

struct KindCase {
    const char* name;
    int row;
    bool hunter;
    bool prey;
};

TEST_F(MonsterTest, ALivingMonsterStandsOnItsTileWithAnAgentAndTheBehaviourOfItsRow) {
    const std::vector<KindCase> cases = {
        {"hunter", kTen, true, false}, {"prey", kDeer, false, true}, {"no behaviour", kOdd, false, false}};
    std::vector<std::shared_ptr<proto::MonsterProto>> records;
    // The uuids follow the order of the cases: 21 is the hunter, 22 the prey and 23 the one
    // without behaviour. The speed checks after the loop rely on that.
    for (size_t i = 0; i < cases.size(); ++i)
        records.push_back(Record(21 + i, cases[i].row, {3, 4}, -1, 90.0f));
    // The offset counts from the tile's corner, not its middle: tile 3,4 begins at 6,8, so 0.5 and
    // 1.5 lead to 6.5,9.5.
    auto offset = Record(31, kTen, {3, 4});
    offset->mutable_offset()->set_x(0.5f);
    offset->mutable_offset()->set_y(1.5f);
    records.push_back(offset);
    Enter(records, {30, 0, 30});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto monster = Find(21 + i);
        ASSERT_TRUE(monster);
        // The middle of tile 3,4 is 2 * 3 + 1 = 7 and 2 * 4 + 1 = 9.
        EXPECT_EQ(At(*monster), glm::vec3(7, 0, 9));
        EXPECT_NEAR(monster->view()->transform()->localEulerAngles().y, 90.0f, 0.05f);
        ASSERT_NE(monster->agent(), nullptr);
        EXPECT_TRUE(monster->agent()->enabled());
        EXPECT_FLOAT_EQ(monster->agent()->angularSpeed, 1000.0f);
        EXPECT_EQ(Current(*monster), ActionType::Default);
        EXPECT_EQ(dynamic_cast<MonsterAI*>(monster->ai()) != nullptr, cases[i].hunter);
        EXPECT_EQ(dynamic_cast<PreyAI*>(monster->ai()) != nullptr, cases[i].prey);
        // A monster with a behaviour begins by searching; the player at 30,30 is far out of sight.
        EXPECT_EQ(State(*monster), cases[i].hunter || cases[i].prey ? "FindTargetState" : "none");
        EXPECT_EQ(monster->visitEffect(), EffectConst::VISIT_ENEMY);
        EXPECT_EQ(monster->actionManager()->actions().front(), ActionType::NavMove);
    }
    EXPECT_FLOAT_EQ(Find(21)->agent()->speed, 3.0f);
    EXPECT_FLOAT_EQ(Find(22)->agent()->speed, 6.0f);
    EXPECT_EQ(At(*Find(31)), glm::vec3(6.5f, 0, 9.5f)) << "an offset places it inside the tile";
    // The three cases and the offset monster all count as enemies, the one without a behaviour
    // included.
    EXPECT_EQ(BattleManager::Instance().enemyCount(), 4u);
}

TEST_F(MonsterTest, AMonsterKilledBeforeTheSceneLiesAtItsDeathPositionLootableAndStill) {
    // Zero health makes it dead on arrival. The death position differs from the middle of its
    // tile, 7,9, so the check shows which of the two was used.
    auto record = Record(21, kTen, {3, 4}, 0, 45.0f);
    record->mutable_deathpos()->set_x(5.5f);
    record->mutable_deathpos()->set_y(6.5f);
    Enter({record}, {5, 0, 6});
    const auto body = Find(21);
    EXPECT_EQ(At(*body), glm::vec3(5.5f, 0, 6.5f));
    EXPECT_NEAR(body->view()->transform()->localEulerAngles().y, 45.0f, 0.05f);
    EXPECT_EQ(Current(*body), ActionType::Die);
    EXPECT_TRUE(body->interactive());
    EXPECT_EQ(body->agent(), nullptr);
    EXPECT_EQ(body->ai(), nullptr);
    EXPECT_EQ(body->visitEffect(), EffectConst::VISIT_NORMAL);
    // The player stands right beside it, so anything still driving the body would have a reason to
    // move it.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(At(*body), glm::vec3(5.5f, 0, 6.5f));
}

TEST_F(MonsterTest, AHunterThatSeesThePlayerFollowsAttacksInRangeAndSearchesAgainOnceThePlayerDies) {
    Enter({Record(21, kTen, {0, 0})}, {1, 0, 12});  // 11 ahead: beyond its view of 8
    const auto ten = Find(21);
    Frame();
    EXPECT_EQ(State(*ten), "FindTargetState");
    // Now 6 ahead, within the view of 8 that 11 was beyond.
    Put(*player, {1, 0, 7});
    Frame();
    EXPECT_EQ(State(*ten), "MoveState");
    EXPECT_EQ(ten->ai()->target(), player);
    Frame();
    EXPECT_EQ(Current(*ten), ActionType::NavMove);

    // Moves the monster instead of waiting for its walk: 0.8 from the player is close enough to
    // attack.
    Put(*ten, {1, 0, 6.2f});
    Frame();
    EXPECT_EQ(State(*ten), "AttackTargetState");
    Frame();
    EXPECT_EQ(Current(*ten), ActionType::Attack);
    EXPECT_TRUE(ten->attacking());

    // About 13.8 away, beyond the view of 8. Sight is needed to find a target, but not to keep
    // one.
    Put(*player, {1, 0, 20});  // far away: a hunter never gives up
    Frame();
    EXPECT_EQ(State(*ten), "MoveState");
    EXPECT_FALSE(ten->attacking()) << "no swing after the current one";
    Frame();
    EXPECT_EQ(State(*ten), "MoveState");

    // Takes exactly the health that is left, so the player is dead before the next frame and the
    // hunter drops its target.
    Account::self()->AddHealth(-Account::self()->health());
    Frame();
    EXPECT_EQ(State(*ten), "FindTargetState");
}

TEST_F(MonsterTest, AHitOnALivingMonsterBleedsAndTurnsAnUnawareHunterOnThePlayer) {
    // Both are turned by 180, so the player further along z is behind them, 3 units off; sneaking
    // keeps the player unnoticed there.
    Enter({Record(21, kTen, {0, 0}, -1, 180.0f), Record(22, kDeer, {0, 0}, -1, 180.0f)},
          {1, 0, 4});  // facing away
    const auto ten = Find(21);
    const auto deer = Find(22);
    player->SetState(BasePlayer::State::Sneak);
    Frame();
    ASSERT_EQ(State(*ten), "FindTargetState") << "a hider behind it is not seen";

    // Strikes without a swing and without a frame in between, so the change to MoveState comes
    // from the hit itself and not from the hunter's search.
    BattleManager::Instance().AttackEnemy(player.get(), ten, true);
    EXPECT_EQ(State(*ten), "MoveState");
    EXPECT_EQ(ten->ai()->target(), player);
    const auto* view = ten->characterView();
    // One hit starts two effects, one on the bone named "hit" and one on the view's root, so each
    // place must hold exactly one.
    const auto onBone = Blood(view->FindBoneByName("hit"));
    const auto onRoot = Blood(view->transform());
    ASSERT_EQ(onBone.size(), 1u);
    ASSERT_EQ(onRoot.size(), 1u);
    EXPECT_NE(onBone[0].find("blood_01"), std::string::npos) << onBone[0];
    EXPECT_NE(onRoot[0].find("blood_02"), std::string::npos) << onRoot[0];

    BattleManager::Instance().AttackEnemy(player.get(), deer, true);
    EXPECT_EQ(State(*deer), "FindTargetState") << "a prey hit unseen does not hunt";
}

TEST_F(MonsterTest, DestroyEndsTheBehaviourTheAgentAndTheHealthNotices) {
    Enter({Record(21, kTen, {0, 0})}, {1, 0, 4});
    const auto ten = Find(21);
    // Held by the test because Destroy clears the monster's own pointer, and the list of listeners
    // has to be read afterwards.
    const auto record = ten->monsterVO();
    // Exactly one listener before, so the empty list after Destroy shows that the monster removed
    // its own.
    ASSERT_EQ(record->onHealthChange.size(), 1u);
    ten->Destroy();
    EXPECT_EQ(ten->ai(), nullptr);
    EXPECT_EQ(ten->agent(), nullptr);
    EXPECT_EQ(ten->monsterVO(), nullptr);
    EXPECT_TRUE(record->onHealthChange.empty());
    // A destroyed monster may still be stepped by whoever holds it, and this must get by without
    // agent, behaviour or record.
    ten->Update(33);  // nothing left to step
}

TEST_F(MonsterTest, APreyRunsToSpotsFiveTilesInsideTheFieldAndStaysPutWhereThereIsNoRoom) {
    engine::Random::InitState(7);
    Enter({Record(22, kDeer, {10, 10})}, {21, 0, 25});
    const auto deer = Find(22);
    Frame();
    ASSERT_EQ(State(*deer), "MoveState");
    EXPECT_EQ(Current(*deer), ActionType::NavMove);

    // The first scene has to go before another is entered, or its deer and player would still be
    // around.
    SceneManager::Instance().DestroyCurrentScene();
    // A margin of five tiles on each side leaves tiles 5 to 34 in a field of 40, but nothing in
    // one of 10, as 5 to 4 is an empty range.
    Enter({Record(23, kDeer, {2, 2})}, {5, 0, 7}, entity_test::kYard);
    const auto penned = Find(23);
    Frame();
    // The prey still sees the player and changes state; without a spot no walk starts, so its
    // action stays at the default.
    EXPECT_EQ(State(*penned), "MoveState");
    EXPECT_EQ(Current(*penned), ActionType::Default) << "no spot to run to in a 10 by 10 yard";
}

}  // namespace
