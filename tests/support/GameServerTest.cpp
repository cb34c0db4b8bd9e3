#include "support/GameServerTest.h"

#include <cmath>

#include "engine/Runtime.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "framework/pool/PoolManager.h"
#include "platform/http/HttpClient.h"

namespace testing_support {

void GameServerTest::SetUp() {
    EngineTest::SetUp();
    platform::HttpClient::Shared().CancelAll();
    PoolManager::Reset();
    SingletonRegistry::ResetAll();
    Timer::ResetDelayTimer();
    Ticker::Clear();
    GameConst::SetHttpServerUrl(server.url());
}

void GameServerTest::TearDown() {
    platform::HttpClient::Shared().CancelAll();
    EngineTest::TearDown();
    PoolManager::Reset();
    SingletonRegistry::ResetAll();
    Timer::ResetDelayTimer();
    Ticker::Clear();
}

void GameServerTest::StepFrame(float dt) {
    engine::Runtime::Step(dt);
    Ticker::Tick(static_cast<uint32_t>(std::floor(dt * 1000.0f)));
}

bool GameServerTest::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        platform::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(5));
        StepFrame();
    }
    return true;
}

}  // namespace testing_support
