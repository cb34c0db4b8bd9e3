/*
 * Puts the process-wide state the game connection uses back to a known start around each test. The
 * fixture's server member exists before SetUp runs, so its address can be given to the game there.
 * The same resets run again in TearDown, so the next test does not inherit this one's state.
 */
#include "support/GameServerTest.h"

#include "engine/Runtime.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "framework/pool/PoolManager.h"
#include "platform/http/HttpClient.h"
#include "support/Frames.h"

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
    // Goes first, so transfers are cancelled while the engine and the singletons are still there.
    platform::HttpClient::Shared().CancelAll();
    EngineTest::TearDown();
    PoolManager::Reset();
    SingletonRegistry::ResetAll();
    Timer::ResetDelayTimer();
    Ticker::Clear();
}

void GameServerTest::StepFrame(float dt) {
    LauncherFrame(dt);
}

bool GameServerTest::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The qualified name is needed: a plain StepUntil would find this member and call itself
    // without end.
    return testing_support::StepUntil(done, limit);
}

}  // namespace testing_support
