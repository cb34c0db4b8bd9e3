#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/FakeSdks.h"
#include "support/PointerGestures.h"
#include "support/TempFolder.h"
#include "support/assets/UpdateSite.h"

class UIStart;

namespace testing_support {

// Every piece of client state a run leaves behind: singletons, events, tickers and timers, assets, pools,
// keys, flags and requests in flight.
void ForgetClient();

// The whole client started as the executable starts it: the settings file in its data folder names a fake
// game server and an asset host on loopback, the built-in resources hold the app's own version file naming
// that host, and the first scene comes from src/startup. Frames are the engine's at 30 fps; the launcher in
// that scene ticks the game. What the app ships with is a choice of the test:
//   Shipped::Sample  the sample pack as the app's own content (the host may add nothing);
//   Shipped::Little  one text table only, so the start-up update fetches the rest from the host.
class ClientRunTest : public EngineTest, protected PointerGestures<ClientRunTest> {
    friend class PointerGestures<ClientRunTest>;

public:
    enum class Shipped { Sample, Little };
    static constexpr float kFrame = 1.0f / 30.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    // The host serves the sample pack as list version 1.1 (the app's own is 1.0).
    void PublishSample();
    // The settings file names these instead of the live peers (an unreachable address, say).
    void UseServerUrl(std::string url) { serverUrl_ = std::move(url); }
    void UseAssetHost(std::string base) { assetBase_ = std::move(base); }
    // Writes the settings and the built-in files, then builds and loads the first scene.
    void Start(Shipped shipped = Shipped::Sample);

    // "http://127.0.0.1:<port>/" of a port nobody listens on.
    static std::string ClosedUrl();

    static void Frame();
    static void Frames(int count);
    // Frames until `done` holds; false after `limit` of wall time (the peers answer on their own threads).
    static bool Until(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(30));

    std::shared_ptr<UIStart> StartWindow() const;
    // The start window's guest or social button once a player could press it.
    static bool Pressable(const engine::ui::Button* button);
    bool ButtonsOffered();
    // A press and release at the middle of a button's rect, through the event system.
    void Press(const engine::ui::Button* button);

    FakeGameServer server;
    assettest::UpdateSite site;
    FakeSdks sdks;

private:
    TempFolder app_;
    std::string serverUrl_;
    std::string assetBase_;
};

}  // namespace testing_support
