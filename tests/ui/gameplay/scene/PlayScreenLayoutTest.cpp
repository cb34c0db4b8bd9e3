/*
 * Opens the play screen on a layout that lacks nearly all of its children, without login or scene,
 * and checks that it logs what is missing and carries on. The fixture resets the shared singletons
 * and broadcast handlers around the test, because both outlive a single window. The test then
 * sends badly formed events, calls the screen's handlers directly and finally closes it, expecting
 * that no handler stays registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/SingletonRegistry.h"
#include "game/Account.h"
#include "social/ChatEvent.h"
#include "social/ChatManager.h"
#include "ui/framework/UITestBase.h"
#include "ui/gameplay/UIScene.h"

namespace {

// A layout with only the attack button and the interact button's first icon state: every other child is
// missing, as a broken download would leave it.
constexpr const char* kBareLayout = R"({
  "name": "UIScene", "layer": 5,
  "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "btn_main", "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
     "components": [{"type": "Image", "properties": {"raycastTarget": true}}, {"type": "SmartButton"}]},
    {"name": "btn_interact", "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
     "children": [{"name": "toggle_01", "transform": {"type": "RectTransform"}}]}]
})";

// The play screen on a layout missing its optional children, with no player, no scene and no account
// record: the screen is a window like any other and must survive all of it.
class PlayScreenLayoutTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        SingletonRegistry::ResetAll();
        // Handlers are cleared after the singletons are reset, so one that was registered during
        // the reset goes as well.
        BroadcastEvent::Clear();
        // The layout must be in the content before Start, or the screen would not be built from
        // it.
        content.Add("ui/window/uiscene.prefab", kBareLayout);
        Start();
    }
    void TearDown() override {
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        UITestBase::TearDown();
    }
};

TEST_F(PlayScreenLayoutTest, MissingChildrenAreLoggedAndOddEventsIgnored) {
    // The capture has to exist before the window opens, since the errors are logged while the
    // screen is being built.
    engine::Log::Capture log;
    ui().Do<UIScene>(UICmd::Open, Args{"not a scene type"});
    const auto screen = ui().GetWindow<UIScene>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(FramesUntil([&] { return screen->ready(); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not find child joystick"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "有问题呀！！！")) << "no minimap camera, no picture";
    // State 1 is the one icon state this layout provides, and it is current from the start. The
    // indices 0 and 5 lie just outside the range of 1 to 4 and give null.
    EXPECT_EQ(screen->currentInteractIconState(), screen->interactIconState(1));
    EXPECT_EQ(screen->interactIconState(0), nullptr);
    EXPECT_EQ(screen->interactIconState(5), nullptr);

    const std::vector<const char*> events{ChatManager::WORLD_CHANNEL,      EventConst::VISIT_ENTER,
                                          EventConst::VISIT_EXIT,          EventConst::ENEMY_VISIT_ENTER,
                                          EventConst::ENEMY_VISIT_EXIT,    EventConst::UPDATE_CHAR_HEALTH,
                                          EventConst::PLAYER_EXP_CHANGE,   EventConst::PLAYER_LEVEL_CHANGE,
                                          EventConst::PLAYER_CHANGE_SNEAK, ChatEvent::START_CHAT_SERVICE};
    // Each of the ten events is raised with no argument, a null, a text and a pair of numbers, 40
    // dispatches in all.
    for (const char* name : events)
        for (const Args& odd : {Args{}, Args{nullptr}, Args{"text"}, Args{7, 8}})
            BroadcastEvent::Dispatch(name, odd);
    // Most of these handlers belong to buttons that this layout does not have, so they can only be
    // reached by direct calls.
    screen->RefreshMainWeapon();
    screen->RefreshAssistProp();
    screen->UpdatePlayerInfo();
    screen->RefreshUI();
    screen->OnSetFriendVO(77);
    // Slot 4 is the main hand and 99 is no slot at all; without an account record neither has
    // anything to show.
    screen->OnEquipChangeHandler(4);
    screen->OnEquipChangeHandler(99);
    screen->OnMoveHandler({1, 0});
    screen->OnMoveEndHandler();
    screen->OnInteractUp(nullptr);
    screen->OnUseClick();
    screen->OnClickSneakBtn();
    screen->OnBuildClick();
    screen->OnChatClick();
    screen->OnElvaClick();
    ui().Do<UIScene>(UICmd::Refresh, Args{});
    Frame();

    ui().Do<UIScene>(UICmd::Close);
    Frame();
    EXPECT_TRUE(screen->destroyed());
    // The handlers were cleared in SetUp, so here the count must be exactly zero and not merely
    // one lower.
    for (const char* name : events) EXPECT_EQ(BroadcastEvent::HandlerCount(name), 0u) << name;
}

}  // namespace
