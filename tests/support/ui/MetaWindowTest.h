#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/Account.h"
#include "support/FirstScene.h"
#include "support/PointerGestures.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/scene/PackedSceneTest.h"
#include "ui/framework/UIManager.h"

namespace ui_test {

// A menu window of the sample content over the fake game server: the first scene as the executable builds
// it, the named layouts of content/ui/window packed into the built-in assets, the window manager, and a
// logged-in player. Taps go through the event system at the centre of a control.
template <class Base = scene_test::PackedSceneTest>
class MetaWindowTestOf : public Base, public testing_support::PointerGestures<MetaWindowTestOf<Base>> {
public:
    static void Frame() { Base::StepFrame(0.0f); }

protected:
    // Layouts by their path below content/ui/window, e.g. "uifriend" or "chat/uichat".
    void SetUpWindows(std::initializer_list<const char*> layouts) {
        engine::Screen::SetResolution(800, 600);
        engine::Application::SetBuiltinResourcesPath(testing_support::SourceDir() / "content" / "resources");
        uiCamera = testing_support::BuildFirstScene();
        for (const char* layout : layouts)
            this->content.Add(
                std::string("ui/window/") + layout + ".prefab",
                testing_support::TempFolder::Read(testing_support::SourceDir() / "content" / "ui" / "window" /
                                                  (std::string(layout) + ".prefab")));
        ASSERT_NO_FATAL_FAILURE(this->Install());
        UIManager::Instance().Init();
    }

    template <class W>
    std::shared_ptr<W> Open() {
        UIManager::Instance().Do<W>(UICmd::Open, Args{});
        auto window = UIManager::Instance().GetWindow<W>();
        EXPECT_TRUE(window);
        if (!window || !Base::StepUntil([&] { return window->ready(); })) return nullptr;
        Frames(2);
        return window;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void TapAt(const engine::Component* target) {
        ASSERT_NE(target, nullptr);
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&target->transform());
        ASSERT_NE(rect, nullptr);
        this->Tap(testing_support::ScreenCentre(*rect, uiCamera));
    }
    static bool Shown(const engine::Component* part) {
        return part && part->gameObject().activeInHierarchy();
    }

    engine::Camera* uiCamera = nullptr;
};

class MetaWindowTest : public MetaWindowTestOf<> {};

}  // namespace ui_test
