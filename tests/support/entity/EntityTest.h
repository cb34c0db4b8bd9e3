#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "scene/SceneManager.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/AssetList.h"
#include "support/assets/PackedContent.h"
#include "support/game/GameTestSupport.h"

namespace entity_test {

// The game's tables, and models packed into the built-in folder for the object pool: the sample content's
// folders given to Install (under content/, "model/entity" say) and any small layout a test adds.
class EntityTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AssetManager::Reset();
        PoolManager::Reset();
        SceneManager::Instance();  // the layouts' component types
        engine::Application::SetStreamingAssetsPath(builtin.path());
    }
    void TearDown() override {
        PoolManager::Reset();
        AssetManager::Reset();
        GameTest::TearDown();
    }

public:
    // Every file under each sample folder, at its path below content/.
    EntityTest& AddSample(std::initializer_list<std::string_view> folders) {
        const std::filesystem::path root = testing_support::SourceDir() / "content";
        for (const std::string_view folder : folders) {
            for (const auto& file : std::filesystem::recursive_directory_iterator(root / folder)) {
                if (!file.is_regular_file()) continue;
                content.Add(std::filesystem::relative(file.path(), root).generic_string(),
                            testing_support::TempFolder::Read(file.path()));
            }
        }
        return *this;
    }
    EntityTest& AddLayout(std::string_view relative, std::string_view text) {
        content.Add(relative, text);
        return *this;
    }
    // Packs what was added and installs the asset list.
    void Install() {
        const auto packed = content.PackInto(builtin.path());
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
        ASSERT_TRUE(assettest::InstallAssetList([] { Frames(1); }).has_value());
    }

protected:
    assettest::PackedContent content;
    testing_support::TempFolder builtin;
};

}  // namespace entity_test
