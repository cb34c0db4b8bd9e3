#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "framework/TimeUtil.h"
#include "net/GameServer.h"
#include "net/ServerTime.h"
#include "scene/WorldManager.h"
#include "support/SourceDir.h"
#include "support/ui/PlayScreenTest.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIWorld.h"

namespace world_screens_test {

// The sample world map entered by a logged-in player standing on the home, over the first scene and the
// sample pack: the world window, the field huds and the marker are the client's own. The server clock runs
// on the client's frames alone, from 1000 s, and the server accepts every trip.
class WorldScreensTest : public play_screen_test::PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        if (HasFatalFailure()) return;
        // The path and marker textures and the grey material are built-in resources.
        engine::Application::SetBuiltinResourcesPath(testing_support::SourceDir() / "content" / "resources");
        server.setServerTime(std::nullopt);
        GameServer::Instance().serverTime().Sync(1000);
        server.Answer<proto::Message::CS_MoveToMap>(proto::Message::SC_MoveToMap());
    }

    std::shared_ptr<UIWorld> EnterWorldMap() {
        LogIn();
        WorldManager::Instance().EnterWorld();
        return Ready<UIWorld>();
    }

    // The open window of type T once its layout is bound, or null.
    template <class T>
    std::shared_ptr<T> Ready() {
        std::shared_ptr<T> window;
        const bool ready = Until([&] {
            window = UIManager::Instance().GetWindow<T>();
            return window && window->ready() && UIManager::Instance().isUIShow<T>();
        });
        EXPECT_TRUE(ready) << "no open " << UIWindowType::Of<T>().name();
        return ready ? window : nullptr;
    }

    // The component T on a child of a screen, or null.
    template <class T>
    static T* Part(const UIWidget& screen, const char* path) {
        engine::Transform* child = screen.TryFind(path);
        return child ? child->gameObject().GetComponent<T>() : nullptr;
    }
    static bool Shown(const UIWidget& screen, const char* path) {
        engine::Transform* child = screen.TryFind(path);
        return child && child->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const UIWidget& screen, const char* path) {
        const auto* text = Part<engine::ui::Text>(screen, path);
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
    static int Now() { return static_cast<int>(TimeUtil::currentLocalTime()); }
};

}  // namespace world_screens_test
