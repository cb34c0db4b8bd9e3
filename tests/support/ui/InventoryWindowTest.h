#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/BroadcastEvent.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "platform/http/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/Frames.h"
#include "support/PointerGestures.h"
#include "support/game/GameTestSupport.h"
#include "support/ui/ServerWindowTest.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/gameplay/UIPropItem.h"

namespace inventory_test {

// The first scene with the inventory and tooltip layouts, the small item tables, and a player logged in
// against a fake game server on loopback. Pointers are injected at the screen centres of slots and buttons;
// every frame is a launcher frame of 16 ms.
class InventoryWindowTest : public ui_test::ServerWindowTest,
                            protected testing_support::PointerGestures<InventoryWindowTest> {
    friend class testing_support::PointerGestures<InventoryWindowTest>;

protected:
    using Items = std::vector<std::tuple<int, int, int>>;

    void SetUp() override {
        ServerWindowTest::SetUp();
        AddSampleLayout("ui/window/uiinventory.prefab");
        AddSampleLayout("ui/window/uitipsfordragging.prefab");
        AddSampleLayout("ui/widget/uiplayertexttip.prefab");  // health numbers of a live figure
        Start();
    }
    // Logs in with these pockets, worn items and, when `backpack` is set, a backpack of the table's 3 slots.
    void LogIn(const Items& pockets, const Items& equips = {}, bool backpack = false,
               const Items& backpackItems = {}) {
        auto reply = game_test::LoginReply();
        game_test::Fill(reply.mutable_pockets(), game_test::kPocketsUuid, game_test::kPocketsBag, pockets);
        game_test::Fill(reply.mutable_player()->mutable_equips(), game_test::kEquipsUuid,
                        game_test::kEquipBag, equips);
        if (backpack)
            game_test::Fill(reply.mutable_backpack(), game_test::kBackpackUuid, game_test::kBackpackBag,
                            backpackItems);
        Account::Instance().OnLogin(reply);
    }

    // Opens the window as the game does and waits until its slots are drawn.
    std::shared_ptr<UIInventory> Open(const Args& args = Args()) {
        ui().Do<UIInventory>(UICmd::Open, args);
        auto window = ui().GetWindow<UIInventory>();
        EXPECT_TRUE(window);
        if (!window) return nullptr;
        EXPECT_TRUE(FramesUntil([&] { return window->ready() && window->pockets()[0]->ready(); }));
        Frame();
        return window;
    }
    void Close() { ui().Do<UIInventory>(UICmd::Close); }

    glm::vec2 Centre(const engine::Transform* t) const {
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(t);
        const auto corners = rect->GetWorldCorners();
        return engine::ui::RectTransformUtility::WorldToScreenPoint(uiCamera,
                                                                    (corners[0] + corners[2]) * 0.5f);
    }
    glm::vec2 Centre(const UIWidget& widget) const { return Centre(widget.transform()); }
    glm::vec2 Centre(const engine::Component& c) const { return Centre(&c.gameObject().transform()); }

    // Two taps well inside the double-tap time, then frames past it.
    static void DoubleTap(glm::vec2 p) {
        Tap(p);
        Tap(p);
        Frame(30);
    }
    // A press held past the long-press time, released where it was held.
    static void LongPress(glm::vec2 p, const std::function<void()>& whileHeld = {}) {
        Down(p);
        Frame(50);
        if (whileHeld) whileHeld();
        Up(p);
    }
    static void Drag(glm::vec2 from, glm::vec2 to) { PointerGestures::Drag(from, to, 6); }
};

}  // namespace inventory_test
