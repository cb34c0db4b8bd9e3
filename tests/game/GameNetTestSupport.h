#pragma once

#include <chrono>
#include <cmath>
#include <functional>

#include "engine/Runtime.h"
#include "framework/GameConst.h"
#include "framework/Ticker.h"
#include "game/GameTestSupport.h"
#include "net/GameServer.h"
#include "platform/http/HttpClient.h"
#include "support/FakeGameServer.h"

namespace game_test {

// GameTest with the game connection pointing at a fake game server on loopback.
class GameNetTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::HttpClient::Shared().CancelAll();
        GameConst::SetHttpServerUrl(server.url());
    }
    void TearDown() override {
        platform::HttpClient::Shared().CancelAll();
        GameTest::TearDown();
    }

    // One frame as the launcher runs it: the engine frame (transport, dispatch), then the tick list.
    static void StepFrame(float dt = 1.0f / 60.0f) {
        engine::Runtime::Step(dt);
        Ticker::Tick(static_cast<uint32_t>(std::floor(dt * 1000.0f)));
    }
    // Frames until `done` holds, waiting for network activity in between; false after `limit` of wall time.
    static bool StepUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            platform::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(5));
            StepFrame();
        }
        return true;
    }

    // Hands one reply to the dispatch, as the transport does, and runs frames until it is handled.
    template <class R>
    static void Deliver(const R& reply) {
        testing_support::FakeGameServer::Reply frame;
        frame.Add(reply);
        GameServer::Instance().DataRecived(frame.batch());
        for (int i = 0; i < 5 && GameServer::Instance().pendingMessages() > 0; ++i) StepFrame();
        EXPECT_EQ(GameServer::Instance().pendingMessages(), 0u);
    }

    testing_support::FakeGameServer server;
};

}  // namespace game_test
