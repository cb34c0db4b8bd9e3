#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace testing_support {

// The game connection against a fake game server on loopback: a clean engine, no singletons, an empty tick
// list, no transfers left from another test, and the game-server address pointing at `server`.
class GameServerTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of `dt` seconds as the launcher runs it: the engine frame, then the tick list.
    static void StepFrame(float dt = 1.0f / 60.0f);
    // Frames until `done` holds, waiting for network activity in between; false after `limit` of wall time.
    static bool StepUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));

    FakeGameServer server;
};

}  // namespace testing_support
