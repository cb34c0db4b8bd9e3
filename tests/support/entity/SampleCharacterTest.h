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
#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "entity/Entity.h"
#include "entity/Player.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/pool/PoolManager.h"
#include "game/Account.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/AssetList.h"
#include "support/assets/PackedContent.h"
#include "support/game/GameNetTestSupport.h"

namespace entity_test {

// The sample player, equipment and monster models, the effects and the layouts, packed as the client reads
// them, with the sample player, item, equipment, monster and animation-key tables.
class SampleCharacterTest : public game_test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        AssetManager::Reset();
        PoolManager::Reset();
        EncryptionUtil::ResetKeys();
        engine::Application::SetStreamingAssetsPath(builtin.path());
        const std::filesystem::path source = testing_support::SourceDir() / "content";
        for (const char* folder : {"model/player", "model/monster", "model/minimap", "effect", "ui"}) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
                if (!entry.is_regular_file()) continue;
                content.Add(std::filesystem::relative(entry.path(), source).generic_string(),
                            Read(entry.path()));
            }
        }
        const auto packed = content.PackInto(builtin.path());
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
        ASSERT_TRUE(assettest::InstallAssetList([] { StepFrame(); }));
        PlayerConfig::Instance().Initialize(Read(source / "conf/player.json"));
        PropConfig::Instance().Initialize(Read(source / "conf/prop.json"));
        EquipConfig::Instance().Initialize(Read(source / "conf/equip.json"));
        MonsterConfig::Instance().Initialize(Read(source / "conf/monster.json"));
        AnimationKeysConfig::Instance().Initialize(Read(source / "conf/animationkeys.json"));
    }
    void TearDown() override {
        PoolManager::Reset();
        AssetManager::Reset();
        GameNetTest::TearDown();
    }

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

    assettest::PackedContent content;
    testing_support::TempFolder builtin;

private:
    static std::string Read(const std::filesystem::path& path) {
        auto text = engine::FileUtil::ReadAll(path);
        EXPECT_TRUE(text) << path;
        return text.value_or("");
    }
};

}  // namespace entity_test
