/*
 * Opens the elevator panel over a chosen map, taps its floor buttons and checks the buttons drawn,
 * the enter-scene requests the fake server receives and the entrance's countdown. The panel takes
 * the current floor, counted from 0, and the number of floors; its buttons are numbered from 1.
 * The current map is set by hand before opening, because a tapped floor's field is counted from
 * it: on field 108 at floor 1, floor 2 is field 109.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/Account.h"
#include "scene/SceneManager.h"
#include "support/ui/WorldScreensTest.h"
#include "ui/gameplay/UIScene.h"
#include "ui/meta/UIElevator.h"

namespace {

using proto::Message;
using world_screens_test::WorldScreensTest;

// The sample bunker: floors 1 to 3 on fields 107 (the entrance of series 1), 108 and 109.
constexpr int kEntrance = 107;

class ElevatorPanelTest : public WorldScreensTest {
protected:
    void SetUp() override {
        WorldScreensTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before logging in on a half-built fixture.
        if (HasFatalFailure()) return;
        LogIn();
    }
    std::shared_ptr<UIElevator> OpenOn(int mapId, const Args& args) {
        SceneManager::Instance().m_CurrentMapId = mapId;
        UIManager::Instance().Do<UIElevator>(UICmd::Open, args);
        return Ready<UIElevator>();
    }
    static std::string Item(int number) { return "elevator/elevator_item_" + std::to_string(number); }
    // One letter per floor button: H highlighted, N normal, - hidden.
    static std::string Buttons(const UIElevator& panel) {
        std::string out;
        for (int n = 1; n <= UIElevator::totalItemCount; ++n) {
            // A missing part reads as hidden, so a renamed button shows up as a dash in the
            // compared string.
            const auto* image = Part<engine::ui::Image>(panel, Item(n).c_str());
            if (!image || !image->gameObject().activeSelf()) {
                out += '-';
                continue;
            }
            const auto& sprite = image->sprite();
            // The sprite's name is searched for a fragment, so a prefix or suffix does not matter.
            // A button with no sprite counts as normal.
            out += sprite && sprite->name().find("elevator_bg_2") != std::string::npos ? 'H' : 'N';
        }
        return out;
    }
    static std::string Labels(const UIElevator& panel) {
        std::string out;
        for (int n = 1; n <= 3; ++n) out += TextOf(panel, (Item(n) + "/Text").c_str());
        return out;
    }
    // Counts the entries since the test began, so tests compare it with an earlier value or with
    // zero.
    size_t Entries() const { return server.Requests<Message::CS_EnterScene>().size(); }
};

TEST_F(ElevatorPanelTest, ThePanelShowsTheBunkersFloorsAndHighlightsTheOneStoodOn) {
    // Floor 1 of 3 highlights the second button and hides the two beyond the third, giving
    // "NHN--".
    auto panel = OpenOn(108, Args{1, 3});
    ASSERT_TRUE(panel);
    EXPECT_EQ(Buttons(*panel), "NHN--");
    EXPECT_EQ(Labels(*panel), "123");

    UIManager::Instance().Do<UIElevator>(UICmd::Refresh, Args{0});
    EXPECT_EQ(Buttons(*panel), "NHN--") << "one argument changes nothing";
    EXPECT_EQ(panel->currentFloor(), 1);
    // Read through their text form, as the gear may hand them over.
    UIManager::Instance().Do<UIElevator>(UICmd::Refresh, Args{"2", "3"});
    // The text "2" is read as floor 2, which is the third button.
    EXPECT_EQ(Buttons(*panel), "NNH--");
}

TEST_F(ElevatorPanelTest, AnotherFloorIsEnteredAndOnlyLeavingTheEntranceFloorStartsTheCountdown) {
    struct Case {
        const char* what;
        int floor;
        int field;
        bool countdown;
    };
    const std::vector<Case> cases{
        {"down to the entrance", 0, kEntrance, false},
        {"up to the third floor", 2, 109, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops a countdown left by an earlier case, so the flag checked below comes from this
        // tap.
        Account::Instance().ClearFortressInfo(kEntrance);
        const auto panel = OpenOn(108, Args{1, 3});
        ASSERT_TRUE(panel);
        const size_t before = Entries();
        Tap(At(*panel, Item(c.floor + 1).c_str()));
        // The request travels over HTTP, so the count is polled rather than read right after the
        // tap.
        ASSERT_TRUE(Until([&] { return Entries() > before; }));
        EXPECT_EQ(server.Requests<Message::CS_EnterScene>().back().mapid(), c.field);
        EXPECT_EQ(Account::Instance().fortressCountingDown(kEntrance), c.countdown);
        EXPECT_FALSE(UIManager::Instance().isUIShow<UIElevator>());
        EXPECT_TRUE(UIManager::Instance().isUIShow<UIScene>());
        // Closed again so that finding it shown in the next case is a result of that case.
        UIManager::Instance().Do<UIScene>(UICmd::Close);
    }
}

TEST_F(ElevatorPanelTest, TheCurrentFloorOrAFloorWithoutAFieldStaysOnThePanel) {
    auto panel = OpenOn(108, Args{1, 3});
    ASSERT_TRUE(panel);
    {
        engine::Log::Capture log;
        // Button 2 is floor 1, the one stood on.
        Tap(At(*panel, Item(2).c_str()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "选择了当前层"));
    }
    UIManager::Instance().Do<UIElevator>(UICmd::Close);
    Frame();
    // Field 300 is not in the bunker. The second button leads one floor up, to 300 + 1 = 301,
    // which has no row.
    panel = OpenOn(300, Args{0, 2});
    ASSERT_TRUE(panel);
    {
        engine::Log::Capture log;
        Tap(At(*panel, Item(2).c_str()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没配当前mapID = 301"));
    }
    // Gives a request that was sent by mistake time to reach the server before zero is expected.
    Frame(2);
    EXPECT_EQ(Entries(), 0u);
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIElevator>());

    Tap(At(*panel, "back"));
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIElevator>());
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIScene>());
}

}  // namespace
