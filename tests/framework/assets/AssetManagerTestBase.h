#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/WebRequest.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/TempFolder.h"
#include "support/assets/AssetList.h"
#include "support/assets/PackedContent.h"

// An engine with a built-in asset folder filled by the packer, and a clean asset manager.
class AssetManagerTestBase : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetManager::Reset();
        engine::WebRequest::Reset();
        EncryptionUtil::ResetKeys();
        engine::Application::SetStreamingAssetsPath(builtin.path());
    }
    void TearDown() override {
        AssetManager::Reset();
        engine::WebRequest::Reset();
        EngineTest::TearDown();
    }

    // A small game: a window that needs a picture and another window, a table, and the asset list.
    void AddSampleContent() {
        std::string error;
        content.Add("ui/window/main.prefab", R"({"name":"Main","children":[{"name":"Child"}]})")
            .Add("ui/window/bag.prefab", R"({"name":"Bag"})")
            .Add("texture/icon/a.png",
                 engine::PngCodec::Encode({2, 1, std::vector<std::uint8_t>(8, 9)}, error).value())
            .Add("conf/prop.json", R"({"prop":[{"id":1}]})")
            .Add(
                "pack.json",
                R"({"need":{"data/ui/window/main.ui":["data/texture/icon/a.texture","data/ui/window/bag.ui"]}})");
    }
    void PackBuiltin() {
        const auto result = content.PackInto(builtin.path());
        ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
    }

    // Frames of 1/30 s until the condition holds: how many it took, or nothing after `limit`.
    static std::optional<int> RunUntil(const std::function<bool()>& done, int limit = 60) {
        return testing_support::FramesUntil(done, limit, [] { Frames(1, 1.0f / 30.0f); });
    }
    // The same for work that waits on a loopback host: a real wait between frames, bounded.
    static bool HostUntil(const std::function<bool()>& done) {
        return testing_support::StepUntil(done, std::chrono::seconds(10), [] { Frames(1, 1.0f / 30.0f); });
    }
    // Steps game time forward in frames of `dt` seconds.
    static void Advance(float seconds, float dt = 1.0f) {
        const float until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) Frames(1, dt);
    }

    // Loads "verfile.conf" as the game does and installs it: in on the next frame.
    static void InstallAssetList() {
        ASSERT_EQ(assettest::InstallAssetList([] { Frames(1, 1.0f / 30.0f); }), 1);
    }

    // Records the answers of one request.
    struct Answer {
        std::shared_ptr<AssetInfo> info;
        int completes = 0;
        int errors = 0;
        bool done() const { return completes + errors > 0; }
    };
    void Request(const std::string& name, Answer& answer, std::vector<std::string>* order = nullptr) {
        AssetManager::LoadAssetAsync(
            name,
            [&answer, order, name](const std::shared_ptr<AssetInfo>& info) {
                answer.info = info;
                ++answer.completes;
                if (order) order->push_back(name);
            },
            [&answer, order, name] {
                ++answer.errors;
                if (order) order->push_back("error " + name);
            });
    }

    assettest::PackedContent content;
    testing_support::TempFolder builtin;
};
