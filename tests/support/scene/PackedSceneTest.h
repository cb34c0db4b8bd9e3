#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "config/DataManager.h"
#include "engine/Application.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/pool/PoolManager.h"
#include "pack/Packer.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/AssetList.h"
#include "support/assets/PackedContent.h"
#include "support/game/GameNetTestSupport.h"

namespace scene_test {

// Scene files packed into the built-in assets the client reads and their asset list installed, over the fake
// server's connection. Fill `content`, then call Install (or InstallSample for the repository's sample pack).
class PackedSceneTest : public game_test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        AssetManager::Reset();
        PoolManager::Reset();
        EncryptionUtil::ResetKeys();
        engine::Application::SetStreamingAssetsPath(builtin.path());
    }
    void TearDown() override {
        PoolManager::Reset();
        AssetManager::Reset();
        GameNetTest::TearDown();
    }

    // Packs `content`; `spoil` may change packed files before the list is installed, as a bad download would.
    void Install(const std::function<void(const pack::PackResult&)>& spoil = nullptr) {
        Finish(content.PackInto(builtin.path()), spoil);
    }
    // The same with the sample content pack of the repository.
    void InstallSample() {
        Finish(pack::Packer::PackFolder(testing_support::SourceDir() / "content", builtin.path()));
    }
    // The sample pack with its tables loaded from it as the client loads them.
    void InstallSampleWithTables() {
        InstallSample();
        if (HasFatalFailure()) return;
        bool loaded = false;
        DataManager::Instance().Init();
        DataManager::Instance().InitConfigData([&loaded] { loaded = true; });
        ASSERT_TRUE(StepUntil([&loaded] { return loaded; }));
    }

    assettest::PackedContent content;
    testing_support::TempFolder builtin;

private:
    void Finish(const pack::PackResult& packed,
                const std::function<void(const pack::PackResult&)>& spoil = nullptr) {
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
        if (spoil) spoil(packed);
        ASSERT_TRUE(assettest::InstallAssetList([] { StepFrame(); }));
    }
};

}  // namespace scene_test
