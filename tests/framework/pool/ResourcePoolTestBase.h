#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/Application.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/ResourcePool.h"
#include "support/Frames.h"
#include "support/TempFolder.h"
#include "support/assets/PackedContent.h"

namespace pool_test {

// Pools over real packed bundles in the built-in folder: a model on layer 8 and a text asset that is no scene
// object (as a clip is not).
class ResourcePoolTestBase : public PoolTest {
protected:
    static constexpr const char* kModel = "tile.model";
    static constexpr const char* kSound = "hit.audio";

    void SetUp() override {
        PoolTest::SetUp();
        AssetManager::Reset();
        engine::Application::SetStreamingAssetsPath(builtin.path());
        content.Add("model/tile.prefab", R"({"name":"Tile","layer":8,"children":[{"name":"Top"}]})")
            .Add("audio/hit.txt", "clip");
        const auto result = content.PackInto(builtin.path());
        ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
    }
    void TearDown() override {
        PoolManager::Reset();
        AssetManager::Reset();
        PoolTest::TearDown();
    }

    static std::shared_ptr<ResourcePool> Pool(const std::string& id) {
        return std::dynamic_pointer_cast<ResourcePool>(PoolManager::FindPool(id));
    }
    static int RecordCount(const PoolObject& target) {
        const ActivePoolInfo* record = PoolManager::FindActivePoolInfo(target);
        return record ? record->count : 0;
    }
    // Frames until the condition holds: how many it took, or nothing after `limit`.
    static std::optional<int> RunUntil(const std::function<bool()>& done, int limit = 60) {
        return testing_support::FramesUntil(done, limit, [] { Frames(1); });
    }

    // Answers of asynchronous requests, in the order they arrived.
    struct Answers {
        std::vector<std::string> order;
        std::vector<PoolObject> objects;
        PoolManager::Callback For(std::string name) {
            return [this, name](const PoolObject& target) {
                order.push_back(name);
                objects.push_back(target);
            };
        }
    };

    assettest::PackedContent content;
    testing_support::TempFolder builtin;
};

}  // namespace pool_test
