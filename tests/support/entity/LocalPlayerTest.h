/*
 * Puts the logged-in player into a fake scene so that tests can move it about and trigger its
 * scan. SetUp installs the scene but makes no player, so Enter must run before WalkTo or Scan,
 * which both dereference it. Visitable and Enemy add their targets to that same scene and can be
 * called with or without a player.
 */
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "engine/Transform.h"
#include "entity/BattleManager.h"
#include "entity/Entity.h"
#include "entity/Monster.h"
#include "entity/Player.h"
#include "game/MonsterVO.h"
#include "scene/SceneManager.h"
#include "support/entity/SampleCharacterTest.h"
#include "support/game/FakeScene.h"

namespace entity_test {

// The account's own figure at the origin of a scene, the local player, with things to visit and fight.
class LocalPlayerTest : public SampleCharacterTest {
protected:
    static constexpr int kWalker = 20001;

    void SetUp() override {
        SampleCharacterTest::SetUp();
        auto owned = std::make_unique<game_test::FakeScene>();
        // Taken before the move, which leaves `owned` null; SceneManager owns the scene from then
        // on.
        scene = owned.get();
        SceneManager::Instance().setScene(std::move(owned));
    }
    // Logging in comes first because MakePlayer initialises the figure from Account::self(). Each
    // entry of `equips` is (slot, item id, durability).
    void Enter(const std::vector<std::tuple<int, int, int>>& equips = {}) {
        LogIn(equips);
        player = MakePlayer();
        BasePlayer::setSelf(player);
        player->SetTag("Player");
        scene->AddEntity(player);
    }
    void TearDown() override {
        // Goes before the base teardown, so the scene is taken down while the base fixture's state
        // still stands.
        SceneManager::Instance().DestroyCurrentScene();
        SampleCharacterTest::TearDown();
    }
    // Something to visit, without a model.
    template <class Kind = Monster>
    std::shared_ptr<Kind> Visitable(int64_t uuid, const glm::vec3& at,
                                    std::shared_ptr<IEntityVO> data = nullptr) {
        // `uuid` counts only when no data is given; otherwise the identity comes from `data`.
        auto target =
            Entity::Create<Kind>(data ? std::move(data) : std::make_shared<game_test::FakeBoxVO>(uuid));
        target->setInteractive(true);
        target->view()->transform()->setPosition(at);
        scene->AddEntity(target);
        return target;
    }
    // The monster joins both the scene and BattleManager's enemies, with 60 health.
    std::shared_ptr<Monster> Enemy(int64_t uuid, const glm::vec3& at) {
        auto record = std::make_shared<proto::MonsterProto>();
        record->set_uuid(uuid);
        record->set_id(kWalker);
        record->set_health(60);
        auto monster = Entity::Create<Monster>();
        monster->Init(std::make_shared<MonsterVO>(record));
        monster->view()->transform()->setPosition(at);
        scene->AddEntity(monster);
        BattleManager::Instance().AddEnemy(monster);
        return monster;
    }
    void WalkTo(const glm::vec3& at) { player->view()->transform()->setPosition(at); }
    // Enough frame time for one scan.
    void Scan() { player->Update(Player::kExploreInterval); }

    game_test::FakeScene* scene = nullptr;
    std::shared_ptr<Player> player;
};

}  // namespace entity_test
