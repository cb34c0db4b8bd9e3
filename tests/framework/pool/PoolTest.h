#pragma once

#include "framework/pool/IPoolObjective.h"
#include "framework/pool/PoolManager.h"
#include "support/EngineTest.h"

namespace pool_test {

// A plain pooled type that counts its resets.
struct Counted : IPoolObjective {
    int resets = 0;
    int value = 0;
    void Reset() override {
        ++resets;
        value = 0;
    }
};

struct Other : IPoolObjective {
    void Reset() override {}
};

// A clean engine and an empty pool manager per test.
class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PoolManager::Reset();
    }
    void TearDown() override {
        PoolManager::Reset();
        EngineTest::TearDown();
    }
    // Whole seconds of game time, one frame per second.
    static void Seconds(int seconds) { Frames(seconds, 1.0f); }
};

}  // namespace pool_test
