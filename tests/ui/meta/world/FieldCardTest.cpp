/*
 * Plays trips on the world map through the field card: a test enters the map, opens a field's
 * card, taps walk, run or enter, and checks the request the server receives, the account, the
 * field's HUD and the moving marker. The card gets its field row as the opening argument and takes
 * levels, open state and trip figures from there. A trip's results arrive over several frames, so
 * requests, HUD states and arrival are awaited, while texts on a ready card are read at once. Icon
 * rows are compared as short strings, one letter per icon.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/FieldConfig.h"
#include "config/TextConfig.h"
#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "scene/WalkType.h"
#include "support/SourceDir.h"
#include "support/ui/WorldScreensTest.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIUtil.h"
#include "ui/meta/UIDetailItem.h"
#include "ui/meta/UIFieldInfo.h"
#include "ui/meta/UIMapMoving.h"
#include "ui/meta/UIWorldHud.h"

namespace {

using proto::Message;
using world_screens_test::WorldScreensTest;

constexpr int kForest = 102;  // 14.84 units from the home: 291 s walking, 7 energy and 4 s running
constexpr int kClosed = 105;
constexpr int kUnplaced = 110;  // added below, on the map without a place

class FieldCardTest : public WorldScreensTest {
protected:
    // Passes the row itself rather than its id, so the id must be one the world manager knows.
    std::shared_ptr<UIFieldInfo> OpenCard(int id) {
        UIManager::Instance().Do<UIFieldInfo>(UICmd::Open, Args{Arg(WorldManager::Instance().GetField(id))});
        return Ready<UIFieldInfo>();
    }
    // One letter per icon of a level row: W white, G grey, - hidden.
    static std::string Row(const UIWidget& card, const char* path) {
        const auto* row = Part<UIDetailItem>(card, path);
        // Returned as text so that a wrong path shows in the comparison's failure message instead
        // of crashing the test.
        if (!row) return "<no row>";
        std::string out;
        for (const auto& item : row->items()) {
            const engine::ui::Image* icon = item.icon.get();
            if (!icon || !icon->gameObject().activeSelf())
                out += '-';
            else
                out += icon->material() == UIUtil::grayMaterial() ? 'G' : 'W';
        }
        return out;
    }
    static std::shared_ptr<UIWorldHud> Hud(int id) { return WorldManager::Instance().hud(id); }
    // Looked up anew on each call because the figure can be gone once a trip has ended; the result
    // is then null.
    static UIMapMoving* Marker() {
        engine::GameObject* figure = WorldManager::Instance().mapMovingFigure();
        return figure ? figure->GetComponent<UIMapMoving>() : nullptr;
    }
};

TEST_F(FieldCardTest, AFieldsCardShowsItsLevelsAndTripFigures) {
    ASSERT_TRUE(EnterWorldMap());
    const auto card = OpenCard(kForest);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(*card, "panel/top/title"), "PINE FOREST");
    // The expected text comes from the same formatter, so this checks the 291 seconds and not the
    // format.
    EXPECT_EQ(TextOf(*card, "panel/panel_btn/btn_walk/time"), TimeUtil::getDateText(291));
    EXPECT_EQ(TextOf(*card, "panel/panel_btn/btn_run/time"), TimeUtil::getDateText(4));
    EXPECT_EQ(TextOf(*card, "panel/panel_btn/btn_run/energy"), "7");
    EXPECT_TRUE(Shown(*card, "panel/panel_btn/btn_walk"));
    EXPECT_TRUE(Shown(*card, "panel/panel_btn/btn_run"));
    EXPECT_EQ(TextOf(*card, "panel/txt_speed"),
              TextConfig::GetLanguangeString("UI_WORLDMAP_MOVETIPS", "Choose speed mode.."));
    EXPECT_EQ(Part<engine::ui::Text>(*card, "panel/txt_speed")->color(), glm::vec4(1, 1, 1, 1));
    // Threat 1, wood 3, stone 1, metal 0 (a first 0 leaves the row as laid out), loot 1.
    EXPECT_EQ(Row(*card, "panel/threat"), "WGG");
    EXPECT_EQ(Row(*card, "panel/detail/wood"), "WWW");
    EXPECT_EQ(Row(*card, "panel/detail/stone"), "WGG");
    EXPECT_EQ(Row(*card, "panel/detail/metal"), "WWW");
    EXPECT_EQ(Row(*card, "panel/detail/loot"), "WGG");

    // The row itself: a level, none, the same level twice.
    auto* metal = Part<UIDetailItem>(*card, "panel/detail/metal");
    ASSERT_TRUE(metal);
    // Level 2 of three icons makes two white and one grey. Level 0 set explicitly hides them all,
    // unlike the first 0 when the card is drawn.
    metal->setCount(2);
    EXPECT_EQ(Row(*card, "panel/detail/metal"), "WWG");
    metal->setCount(0);
    EXPECT_EQ(Row(*card, "panel/detail/metal"), "---");
    metal->setCount(2);
    // Hiding the third icon by hand leaves a trace that a redraw would remove, so its staying
    // hidden proves that the repeated level was skipped.
    metal->items()[2].icon->gameObject().SetActive(false);
    metal->setCount(2);
    EXPECT_EQ(Row(*card, "panel/detail/metal"), "WW-") << "the same level again changes nothing";
    // A different level does redraw the row and brings the hidden icon back.
    metal->setCount(3);
    EXPECT_EQ(Row(*card, "panel/detail/metal"), "WWW");
}

TEST_F(FieldCardTest, AClosedFieldsCardOffersNoTripAndAHomeCardEntersTheFieldStoodOn) {
    ASSERT_TRUE(EnterWorldMap());
    auto card = OpenCard(kClosed);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(*card, "panel/txt_speed"),
              TextConfig::GetLanguangeString("UI_WORLDMAP_MESSAGEBOX_COMING_SOON", "COMING SOON!"));
    EXPECT_EQ(Part<engine::ui::Text>(*card, "panel/txt_speed")->color(), glm::vec4(1, 0, 0, 1));
    // The buttons are checked on opening and again after move-time updates, which refresh the trip
    // figures and must not bring the buttons back for a closed field.
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_FALSE(Shown(*card, "panel/panel_btn/btn_walk"));
        EXPECT_FALSE(Shown(*card, "panel/panel_btn/btn_run"));
        BroadcastEvent::Dispatch(EventConst::UPDATE_MOVE_TIME, nullptr);
    }
    Tap(At(*card, "panel/top/btn_close"));
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIFieldInfo>());

    // The home, stood on: no levels, and the walk button enters it.
    card = OpenCard(kHome);
    ASSERT_TRUE(card);
    EXPECT_FALSE(Shown(*card, "panel/detail"));
    EXPECT_EQ(Part<SmartButton>(*card, "panel/panel_btn/btn_walk")->text(), "Enter");
    EXPECT_FALSE(Shown(*card, "panel/panel_btn/btn_run"));
    EXPECT_FALSE(Shown(*card, "panel/panel_btn/btn_walk/time"));
    Tap(At(*card, "panel/panel_btn/btn_walk"));
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIFieldInfo>());
    ASSERT_TRUE(Until([this] { return !server.Requests<Message::CS_EnterScene>().empty(); }));
    EXPECT_EQ(server.Requests<Message::CS_EnterScene>().back().mapid(), kHome);
    // Checked after the entry has arrived, so a move sent by the same tap would have had time to
    // show.
    EXPECT_TRUE(server.Requests<Message::CS_MoveToMap>().empty());
}

TEST_F(FieldCardTest, AWalkStartsFromTheCardAndTheHudOffersTheSpeedUp) {
    ASSERT_TRUE(EnterWorldMap());
    const auto card = OpenCard(kForest);
    ASSERT_TRUE(card);
    Tap(At(*card, "panel/panel_btn/btn_walk"));
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIFieldInfo>());
    // The card closes at once, but the request needs frames to reach the server.
    ASSERT_TRUE(Until([this] { return !server.Requests<Message::CS_MoveToMap>().empty(); }));
    const auto request = server.Requests<Message::CS_MoveToMap>().back();
    EXPECT_EQ(request.tomapid(), kForest);
    EXPECT_EQ(request.movetype(), static_cast<int>(WalkType::WALK));
    const Account& account = Account::Instance();
    EXPECT_EQ(account.moveType, WalkType::WALK);
    // A second of tolerance covers the time that passes between the tap and this read.
    EXPECT_NEAR(account.reachTime - Now(), 291, 1);
    EXPECT_EQ(account.energy, 100) << "walking is free";

    const auto hud = Hud(kForest);
    ASSERT_TRUE(hud);
    // The HUD changes after the trip starts, so its state is awaited before its texts are
    // compared.
    ASSERT_TRUE(Until([&] { return hud->state() == WorldHubState::WORLDHUBSHOWWALK; }));
    EXPECT_EQ(TextOf(*hud, "speedUpTip/speedUp"), "SPEEDUP");
    // The cost is asked of the manager instead of being written as a number, so the two need to
    // agree only with each other.
    EXPECT_EQ(TextOf(*hud, "speedUpTip/energy"),
              std::to_string(WorldManager::Instance().GetMoveCostEnergy()));
    // The speed-up is offered at the destination; the HUD of the starting field stays hidden.
    EXPECT_EQ(Hud(kHome)->state(), WorldHubState::WORLDHUBHIDE);

    UIMapMoving* marker = Marker();
    ASSERT_TRUE(marker);
    ASSERT_TRUE(Until([&] { return marker->isMoving(); }));
    ASSERT_FALSE(marker->path().empty());
    // The path has to lie at one fixed height along its whole length.
    for (const glm::vec3& p : marker->path()) EXPECT_FLOAT_EQ(p.y, UIMapMoving::kHeight);
    // Taken once the marker is moving, so the comparison 64 frames later measures the trip itself.
    const float startX = marker->transform().localPosition().x;
    Frame(64);
    EXPECT_GT(marker->transform().localPosition().x, startX) << "on its way east to the forest";
}

TEST_F(FieldCardTest, ARunTakesItsEnergyAndArrivesWithTheHudOfferingTheEntry) {
    ASSERT_TRUE(EnterWorldMap());
    const auto card = OpenCard(kForest);
    ASSERT_TRUE(card);
    Tap(At(*card, "panel/panel_btn/btn_run"));
    ASSERT_TRUE(Until([this] { return !server.Requests<Message::CS_MoveToMap>().empty(); }));
    EXPECT_EQ(server.Requests<Message::CS_MoveToMap>().back().movetype(), static_cast<int>(WalkType::RUN));
    Account& account = Account::Instance();
    // The run costs 7 of the 100 energy, taken when the trip starts and not on arrival.
    EXPECT_EQ(account.energy, 93);
    EXPECT_NEAR(account.reachTime - Now(), 4, 1);
    const auto hud = Hud(kForest);
    ASSERT_TRUE(hud);
    ASSERT_TRUE(Until([&] { return hud->state() == WorldHubState::WORLDHUBSHOWRUN; }));
    EXPECT_EQ(TextOf(*hud, "speedUpTip/speedUp"), "WAIT");

    // The run lasts about 4 seconds, short enough for the test to wait for its real end.
    ASSERT_TRUE(Until([&] { return account.moveType == WalkType::STAY; }));
    EXPECT_EQ(account.currentMapId, kForest);
    EXPECT_EQ(hud->state(), WorldHubState::WORLDHUBARRIVED);
    EXPECT_EQ(TextOf(*hud, "speedUpTip/speedUp"), "ENTER");
    EXPECT_EQ(WorldManager::Instance().mapMovingQuad(), nullptr) << "the drawn path goes on arrival";
    // The marker may either be removed or just stop, and both count as arrived.
    ASSERT_TRUE(Until([] { return !Marker() || !Marker()->isMoving(); }));
}

TEST_F(FieldCardTest, AFieldWithoutAPlaceOrAnOddArgumentOpensNoTrip) {
    // Starts from the shipped field table and adds one row, so the other fields keep their usual
    // data. The table has to be loaded before the map is entered.
    auto table = nlohmann::json::parse(testing_support::ReadSourceFile("content/conf/field.json"));
    table["fields"].push_back({{"id", kUnplaced},
                               {"name", "Lost"},
                               {"scenePath", "field/forest_v002.scene"},
                               {"model", "map/forest004.model"},
                               {"inWorld", true},
                               {"isOpen", true},
                               {"type", 2}});
    FieldConfig::Instance().Initialize(table.dump());
    ASSERT_TRUE(EnterWorldMap());
    {
        engine::Log::Capture log;
        const auto card = OpenCard(kUnplaced);
        ASSERT_TRUE(card);
        // Field 100 is where the player stands. Without a place for 110 there is no distance to
        // work out, so the card still opens but offers no trip.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no trip between fields 100 and 110"));
        EXPECT_EQ(TextOf(*card, "panel/top/title"), "LOST");
        EXPECT_FALSE(Shown(*card, "panel/panel_btn/btn_walk"));
        EXPECT_FALSE(Shown(*card, "panel/panel_btn/btn_run"));
        // Called directly because the hidden button cannot be tapped. The handler closes the card,
        // and the checks below show that no trip began.
        card->OnWalkClick();
        Frame();
        EXPECT_FALSE(UIManager::Instance().isUIShow<UIFieldInfo>());
    }
    // Leaves time for a stray move request to arrive before none is expected.
    Frame(4);
    EXPECT_TRUE(server.Requests<Message::CS_MoveToMap>().empty());
    EXPECT_EQ(Account::Instance().moveType, WalkType::STAY);

    engine::Log::Capture log;
    // An argument of the wrong type still opens the window: it logs a warning, keeps a null field
    // and leaves the title empty.
    UIManager::Instance().Do<UIFieldInfo>(UICmd::Open, Args{"not a field"});
    const auto card = Ready<UIFieldInfo>();
    ASSERT_TRUE(card);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "opened without a field row"));
    EXPECT_EQ(card->field(), nullptr);
    EXPECT_EQ(TextOf(*card, "panel/top/title"), "");
}

}  // namespace
