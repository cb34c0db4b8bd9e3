#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/AnimationKeysConfig.h"
#include "config/EquipConfig.h"
#include "config/MonsterConfig.h"
#include "config/PlayerConfig.h"
#include "config/PropConfig.h"
#include "entity/Entity.h"
#include "entity/Player.h"
#include "game/Account.h"
#include "support/Frames.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/entity/EntityTest.h"
#include "support/game/GameTestSupport.h"

namespace entity_test {

// The sample player, equipment and monster models, the minimap marker, the effects and the layouts in the
// object pool, with the sample player, item, equipment, monster and animation-key tables.
class SampleCharacterTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        AddSample({"model/player", "model/monster", "model/minimap", "effect", "ui"});
        Install();
        const std::filesystem::path source = testing_support::SourceDir() / "content" / "conf";
        PlayerConfig::Instance().Initialize(testing_support::TempFolder::Read(source / "player.json"));
        PropConfig::Instance().Initialize(testing_support::TempFolder::Read(source / "prop.json"));
        EquipConfig::Instance().Initialize(testing_support::TempFolder::Read(source / "equip.json"));
        MonsterConfig::Instance().Initialize(testing_support::TempFolder::Read(source / "monster.json"));
        AnimationKeysConfig::Instance().Initialize(
            testing_support::TempFolder::Read(source / "animationkeys.json"));
    }

    // One frame as the launcher runs it: the engine, then the tick list.
    static void StepFrame() { testing_support::LauncherFrame(); }
    // Logs in wearing (slot, item id, durability) in the equipment.
    static void LogIn(const std::vector<std::tuple<int, int, int>>& equips = {}) {
        auto reply = game_test::LoginReply();
        game_test::Fill(reply.mutable_player()->mutable_equips(), game_test::kEquipsUuid,
                        game_test::kEquipBag, equips);
        Account::Instance().OnLogin(reply);
    }
    // The account's own figure, made as the scene makes it.
    static std::shared_ptr<Player> MakePlayer() {
        auto player = Entity::Create<Player>();
        player->Init(Account::self());
        return player;
    }
};

}  // namespace entity_test
