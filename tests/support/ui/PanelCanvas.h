#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "config/PropConfig.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/assets/Layout.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "support/FirstScene.h"
#include "support/Frames.h"
#include "support/PointerGestures.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/PackedContent.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"
#include "ui/framework/UIWidget.h"

namespace testing_support {

// The first scene's canvas with the inventory layout on it, the right-hand panels built over its children as
// the inventory window builds them, and a player's fingers on their slots. Fixtures with a game base mix it
// in and call BuildPanelCanvas in their SetUp, once the game state is there.
class PanelCanvas : protected PointerGestures<PanelCanvas> {
    friend class PointerGestures<PanelCanvas>;

protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `layouts` are sample layouts packed for the windows a panel opens.
    void BuildPanelCanvas(std::initializer_list<const char*> layouts = {}) {
        engine::Screen::SetResolution(1280, 720);
        AssetManager::Reset();
        PoolManager::Reset();
        UIUtil::Reset();
        engine::Application::SetStreamingAssetsPath(assets.path());
        uiCamera = BuildFirstScene();
        for (const char* relative : layouts)
            content.Add(relative, TempFolder::Read(SourceDir() / "content" / relative));
        const auto packed = content.PackInto(assets.path());
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
        UIManager::Instance().Init();
        std::string error;
        const auto layout = engine::Layout::Parse(
            "uiinventory", TempFolder::Read(SourceDir() / "content/ui/window/uiinventory.prefab"), error);
        ASSERT_TRUE(layout) << error;
        engine::GameObject& go = layout->Instantiate(UIManager::Instance().GetLayerRoot(UILayer::Main));
        inventory = UIWidget::Create<UIWidget>(&go.transform());
        ASSERT_TRUE(FramesUntil([this] { return inventory->ready(); }, 5));
    }
    // Item rows with pictures, so that slots show which item they hold.
    static void LoadItemRowsWithIcons() {
        PropConfig::Instance().Initialize(R"({"props":[
            {"id":100001,"name":"Wood","type":"prop","icon":"icon/wood","countslot":50},
            {"id":100002,"name":"Stone","type":"prop","icon":"icon/stone","countslot":50},
            {"id":100003,"name":"Plank","type":"prop","icon":"icon/plank","countslot":10},
            {"id":100011,"name":"Axe","type":"equip","icon":"icon/axe","countslot":1},
            {"id":100015,"name":"Backpack","type":"equip","icon":"icon/backpack","countslot":1},
            {"id":100019,"name":"Rag","type":"equip","icon":"icon/rag","countslot":1},
            {"id":100041,"name":"Bare","type":"equip","icon":"icon/bare","countslot":1}]})");
    }
    void TearDownPanelCanvas() {
        if (inventory) inventory->Destroy();
        PoolManager::Reset();
        AssetManager::Reset();
    }

    // The panel P over the layout's `child`, with its slots bound; the other right-hand panels are hidden,
    // as the window shows one at a time.
    template <class P>
    std::shared_ptr<P> MakePanel(const std::string& child) {
        for (const char* other : {"role", "produce", "drawing", "box", "gear"})
            if (engine::Transform* t = inventory->Find(other); t && child != other)
                t->gameObject().SetActive(false);
        auto panel = UIWidget::Create<P>(inventory->Find(child));
        inventory->AddNode(panel);
        EXPECT_TRUE(FramesUntil(
            [&] {
                if (!panel->ready()) return false;
                for (const auto& node : panel->nodes())
                    if (!node->ready()) return false;
                return true;
            },
            5));
        return panel;
    }

    // The centre of a widget on the screen.
    glm::vec2 At(const UIWidget& widget) const { return At(widget.transform()); }
    glm::vec2 At(const engine::Transform* transform) const {
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform);
        if (!rect) {
            ADD_FAILURE() << "not a rectangle";
            return {};
        }
        return ScreenCentre(*rect, uiCamera);
    }
    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) LauncherFrame(kFrame);
    }
    using PointerGestures::Drag;
    using PointerGestures::Tap;
    void Tap(const UIWidget& widget) const { Tap(widget.transform()); }
    // A tap on a button of a panel's layout.
    void Tap(const engine::Transform* transform) const { Tap(At(transform)); }
    void DoubleTap(const UIWidget& widget) const {
        Tap(widget);
        Tap(widget);
    }
    // Held past the long-press time, then released.
    void LongPress(const UIWidget& widget) const {
        Down(At(widget));
        Frame(50);
        Up(At(widget));
    }
    void Drag(const UIWidget& from, const UIWidget& to) const { Drag(At(from), At(to)); }

    assettest::PackedContent content;
    TempFolder assets;
    engine::Camera* uiCamera = nullptr;
    std::shared_ptr<UIWidget> inventory;
};

}  // namespace testing_support
