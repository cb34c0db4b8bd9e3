/*
 * Checks the gear panel as a lock that opens once the required items have been dragged from the
 * pockets onto its cards. Open registers a gear record, marks it as visited and refreshes the
 * panel; Put fills the pockets that the drags start from. A drop takes the needed amount out of
 * the pockets at once and the panel remembers it in savedBagInfo. Enter then spends it through
 * CS_ChangeGearState, while a Hide or Refresh before Enter gives it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "config/GearConfig.h"
#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "scene/FortressManager.h"
#include "support/ui/BoxPanelTest.h"
#include "ui/gameplay/UIGear.h"

namespace {

using namespace interaction_test;
using game_test::EventRecorder;
using game_test::kPlank;
using game_test::kPocketsUuid;
using game_test::kStone;
using game_test::kWood;
using game_test::LastFloatTip;
using proto::Message;
using Stacks = std::vector<std::tuple<int, int, int>>;

constexpr int64_t kLockUuid = 800;
constexpr int kTwoCards = 41010;   // two wood and a stone; opens dark rooms 7 and 8
constexpr int kMalformed = 41011;  // a middle entry that is not id,count
constexpr int kRepeated = 41012;   // wood twice
constexpr int kFive = 41013;       // five entries

class UIGearTest : public box_test::BoxPanelTest {
protected:
    void SetUp() override {
        BoxPanelTest::SetUp();
        // A requirement text is a list of id,count entries split by bars: "100001,2|100002,1" asks
        // for two of 100001 and one of 100002, one card each. Connected rooms are split the same
        // way.
        GearConfig::Instance().Initialize(R"({"gears":[
            {"id":41010,"gearType":2,"volumn":1,"requireditem":"100001,2|100002,1","connectedRoomId":"7|8",
             "titlename":"GEAR_TITLE","failname":"GEAR_FAIL","passname":"GEAR_PASS"},
            {"id":41011,"gearType":2,"volumn":1,"requireditem":"100001,2|abc|100002,1"},
            {"id":41012,"gearType":2,"volumn":1,"requireditem":"100001,1|100001,1"},
            {"id":41013,"gearType":2,"volumn":1,"requireditem":"100001,1|100002,1|100003,1|100011,1|100015,1"}]})");
        // Drag sources for pocket indexes 0 to 2, the only ones the tests fill.
        for (int i = 0; i < 3; ++i) pockets.push_back(PocketSlot(i));
        gear = MakePanel<UIGear>("gear");
    }
    // The lock of that row becomes the visited gear and the panel draws it.
    void Open(int id) {
        // A new record per call replaces the one under the same uuid, so a test can open several
        // rows in turn, each starting with the default state. It has to be registered before
        // Refresh, because a gear without a record draws no cards.
        auto record = std::make_shared<proto::GearProto>();
        record->set_uuid(kLockUuid);
        record->set_id(id);
        FortressManager::Instance().RefreshGearDictInfo({record});
        ItemManager::Instance().Interact(kLockUuid, ItemDragType::Gear);
        gear->Refresh(Args{InventoryMode::Gear, kLockUuid});
    }
    // Writes straight into the pockets and replaces whatever the index held. The uuid identifies
    // the stack and comes back in the item list that Enter sends.
    static void Put(int index, int id, int count, int64_t uuid) {
        BagUtil::Update(kPocketsUuid, index, game_test::Item(id, count, uuid));
    }
    UIItem& card(int i) const { return *gear->card(i); }
    // Reads the card's picture opacity, which tells the two card states apart: 0.3 while items are
    // missing, 1.0 once filled.
    float Alpha(int i) const {
        return card(i)
            .instance()
            ->transform()
            .Find("icon")
            ->gameObject()
            .GetComponent<engine::ui::Image>()
            ->color()
            .a;
    }
    // Reads the object's own flag, not its parents'. The path must exist, since the result of Find
    // is used unchecked.
    bool Active(const char* path) const { return gear->Find(path)->gameObject().activeSelf(); }
    engine::ui::Text& Text(const std::string& path) const {
        return *gear->Find(path)->gameObject().GetComponent<engine::ui::Text>();
    }
    int VisibleCards() const {
        int n = 0;
        for (int i = 0; i < UIGear::maxPropCount; ++i) n += card(i).selfVisible() ? 1 : 0;
        return n;
    }
    void Enter() const { Tap(gear->Find("btn_enter")); }
    // Returns a copy of the requests received so far, so call it again after each step.
    std::vector<Message::CS_ChangeGearState> Sent() const {
        return server.Requests<Message::CS_ChangeGearState>();
    }

    std::vector<std::shared_ptr<UIItem>> pockets;
    std::shared_ptr<UIGear> gear;
};

TEST_F(UIGearTest, FillingEveryCardOpensTheLockAndEnterSpendsTheItemsThroughTheServer) {
    // Wood lies in two stacks, so that a second drop can be tried on a card the first one has
    // filled.
    Put(0, kWood, 5, 51);
    Put(1, kStone, 1, 52);
    Put(2, kWood, 3, 53);
    Open(kTwoCards);
    EXPECT_EQ(VisibleCards(), 2);
    EXPECT_EQ(card(0).icon(), "icon/wood");
    EXPECT_EQ(Text("des_bg/panel_item/card_bg_1/num_card").text(), "2");
    EXPECT_EQ(Text("des_bg/panel_item/card_bg_2/num_card").text(), "1");
    EXPECT_FLOAT_EQ(Alpha(0), 0.3f);
    EXPECT_EQ(Text("title/txt_title").text(), "BUNKER1 ENTRANCE");
    EXPECT_EQ(Text("des_bg/state_bg/txt_state").text(), "ACCESS DENIED");
    EXPECT_EQ(Text("des_bg/state_bg/txt_state").color(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(Active("des_bg/panel_failed"));
    EXPECT_FALSE(Active("des_bg/panel_pass"));

    // The card takes only what it needs: 5 wood minus 2 leaves 3 in the slot.
    Drag(*pockets[0], card(0));
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 3}, {1, kStone, 1}, {2, kWood, 3}}));
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    // The refused drop must leave the pockets exactly as they were.
    Drag(*pockets[2], card(0));
    EXPECT_EQ(LastFloatTip(), "more items required") << "that card is filled";
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 3}, {1, kStone, 1}, {2, kWood, 3}}));
    // One of two cards is filled, so the lock stays shut. This tip is in capitals, which sets it
    // apart from the one a refused drop shows.
    Enter();
    EXPECT_EQ(LastFloatTip(), "MORE ITEMS REQUIRED");

    // The stack holds exactly the one stone needed, so its slot becomes empty and disappears from
    // Contents.
    Drag(*pockets[1], card(1));
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 3}, {2, kWood, 3}}));
    EXPECT_TRUE(gear->canOpenGear());
    EXPECT_EQ(Text("des_bg/state_bg/txt_state").text(), "IDENTITY VERIFIED");
    EXPECT_EQ(Text("des_bg/state_bg/txt_state").color(), glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(Active("des_bg/panel_failed"));
    EXPECT_TRUE(Active("des_bg/panel_pass"));

    // Recording starts before Enter, so neither room event can be missed.
    EventRecorder faded(EventConst::DARK_ROOM_FADEOUT);
    Enter();
    ASSERT_TRUE(StepUntil([&] { return Sent().size() == 1; }));
    const auto request = Sent().front();
    // The id sent is the gear's uuid, not the number of its config row.
    EXPECT_EQ(std::make_tuple(request.id(), request.state(), request.password(), request.mapid()),
              std::make_tuple(kLockUuid, 1, std::string(), kEntrance));
    ASSERT_EQ(request.itemlist_size(), 2);
    // Each entry names the source stack and the amount taken from it: stack 51 gave 2 of its 5
    // wood.
    EXPECT_EQ(std::make_pair(request.itemlist(0).uuid(), request.itemlist(0).count()),
              std::make_pair(int64_t{51}, 2));
    EXPECT_EQ(std::make_pair(request.itemlist(1).uuid(), request.itemlist(1).count()),
              std::make_pair(int64_t{52}, 1));
    // One event per connected room, in the order of the text "7|8".
    EXPECT_EQ(faded.calls(), (std::vector<Args>{Args{7}, Args{8}}));
    EXPECT_EQ(FortressManager::Instance().GetGearInfo(kLockUuid)->state(), 1);
    // After Enter the panel has nothing left to give back, so hiding it changes no pocket.
    gear->Hide();
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 3}, {2, kWood, 3}})) << "spent stacks stay spent";
}

TEST_F(UIGearTest, HidingBeforeEnterPutsEachStackBackOnceAndNeverOverAnotherStack) {
    Put(0, kStone, 1, 52);
    Put(1, kWood, 5, 51);
    Open(kTwoCards);
    Drag(*pockets[0], card(1));
    Drag(*pockets[1], card(0));
    // The only stone is gone and the wood is down from 5 to 3.
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{1, kWood, 3}}));
    // The server puts another stack where the wood was.
    Put(1, kPlank, 4, 60);
    // Each stack returns to the slot it came from. Slot 0 is free and gets its stone; slot 1 now
    // holds planks, so the two wood are not put there.
    gear->Hide();
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kStone, 1}, {1, kPlank, 4}}));
    gear->Show();
    gear->Hide();
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kStone, 1}, {1, kPlank, 4}})) << "put back once";
}

TEST_F(UIGearTest, ARefreshStartsTheLockAfreshWithTheStacksBack) {
    // Both stacks match the requirement exactly, so the drags empty both slots and the refresh has
    // to restore whole stacks.
    Put(0, kWood, 2, 51);
    Put(1, kStone, 1, 52);
    Open(kTwoCards);
    Drag(*pockets[0], card(0));
    Drag(*pockets[1], card(1));
    ASSERT_TRUE(gear->canOpenGear());
    gear->Refresh(Args{InventoryMode::Gear, kLockUuid});
    EXPECT_FALSE(gear->canOpenGear());
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 2}, {1, kStone, 1}}));
    Enter();
    EXPECT_EQ(LastFloatTip(), "MORE ITEMS REQUIRED");
    // Time for a request to arrive, had Enter sent one.
    Frame(5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(UIGearTest, BadRequirementTextsAndEventsAreLoggedOrIgnored) {
    struct Case {
        const char* what;
        int id;
        int cards;
        const char* error;
    };
    // The malformed entry sits between two good ones and still takes a place, hence three cards. A
    // null error means that the log is not checked for that row.
    const Case cases[] = {
        {"a malformed entry keeps its card without a picture", kMalformed, 3, "requirement entry"},
        {"a repeated id gets two cards", kRepeated, 2, nullptr},
        {"more than four entries show four cards", kFive, 4, "more than 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so an error logged for an earlier row cannot satisfy this
        // one.
        engine::Log::Capture log;
        Open(c.id);
        EXPECT_EQ(VisibleCards(), c.cards);
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        }
    }
    // The loop ended on another row, so this one is opened again to look at its middle card.
    Open(kMalformed);
    EXPECT_EQ(card(1).icon(), "");

    Put(0, kWood, 5, 51);
    Put(1, kWood, 5, 53);
    Open(kRepeated);
    Drag(*pockets[0], card(0));
    EXPECT_EQ(gear->savedBagInfo().size(), 1u);
    game_test::ForgetFloatTips();
    // Both cards ask for one wood. The search by id stops at card 0, which is already filled, so
    // the drop is refused although card 1 is empty.
    Drag(*pockets[1], card(1));
    EXPECT_EQ(LastFloatTip(), "more items required") << "only the first entry of an id is looked at";

    // Drops as the item operations would announce them, with bad arguments or from an empty slot.
    engine::Log::Capture log;
    game_test::ForgetFloatTips();
    // The third set is well formed but names pocket slot 3, which holds nothing.
    for (const Args& args : {Args{"a", "b"}, Args{kPocketsUuid}, Args{kPocketsUuid, 3}, Args(nullptr)})
        BroadcastEvent::Dispatch(EventConst::DRAG_IN_GEAR_SUCCESS, args);
    EXPECT_EQ(gear->savedBagInfo().size(), 1u);
    EXPECT_FALSE(LastFloatTip());

    // A gear with no record: the fail look, no cards, and an Enter that does nothing.
    ItemManager::Instance().Interact(999, ItemDragType::Gear);
    // Nothing was registered under 999, so the panel finds no record to draw from.
    gear->Refresh(Args{InventoryMode::Gear, int64_t{999}});
    EXPECT_EQ(VisibleCards(), 0);
    EXPECT_TRUE(Active("des_bg/panel_failed"));
    Enter();
    Frame(5);
    // Not even the tip for missing items appears, unlike Enter on a known lock with unfilled
    // cards.
    EXPECT_FALSE(LastFloatTip());
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
