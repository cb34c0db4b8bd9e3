#pragma once

#include <chrono>
#include <functional>

#include "framework/GameConst.h"
#include "net/GameServer.h"
#include "platform/http/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/Frames.h"
#include "support/game/GameTestSupport.h"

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

    static void StepFrame(float dt = 1.0f / 60.0f) { testing_support::LauncherFrame(dt); }
    static bool StepUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return testing_support::StepUntil(done, limit);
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
