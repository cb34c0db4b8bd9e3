#pragma once

#include <chrono>
#include <functional>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/BroadcastEvent.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "platform/http/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/Frames.h"
#include "support/game/GameTestSupport.h"
#include "ui/framework/UITestBase.h"

namespace ui_test {

// Screens of a player against a fake game server on loopback: the screen the layouts were drawn for, the
// game's singletons and events reset, the small item and game tables loaded. Fixtures add their layouts
// and call Start(); every frame is a launcher frame of 16 ms.
class ServerWindowTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        engine::Screen::SetResolution(1280, 760);
        engine::ui::Canvas::ForceUpdateCanvases();
        platform::HttpClient::Shared().CancelAll();
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        GameConst::Reload();
        GameConst::SetHttpServerUrl(server.url());
        game_test::LoadItemTables();
        game_test::LoadGameTables();
    }
    void TearDown() override {
        platform::HttpClient::Shared().CancelAll();
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        UITestBase::TearDown();
    }

    // Launcher frames until `done` holds, waiting for the fake server in between; false after ten seconds.
    static bool StepUntil(const std::function<bool()>& done) {
        return testing_support::StepUntil(done, std::chrono::seconds(10), [] { Frame(); });
    }

    testing_support::FakeGameServer server;
};

}  // namespace ui_test
