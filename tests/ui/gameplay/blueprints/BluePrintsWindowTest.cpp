/*
 * Plays the blueprint window through injected pointer taps on its sample layout, and checks what
 * it shows, what happens to the pockets and what reaches a fake server. The configs and the login
 * reply are chosen together so that the first five rows each stand for a different situation, such
 * as ready to craft, short of materials or above the player's level. Taps use frames of no time,
 * so the craft bar moves only when a test steps real time. Each test opens the window, taps a row,
 * acts on it and compares the result with the starting state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/BluePrintsConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/PropConfig.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "game/Account.h"
#include "game/BluePrintsManager.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "support/FirstScene.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/scene/PackedSceneTest.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIBluePrints.h"

namespace {

using proto::Message;
namespace gt = game_test;

// Rows of the list, in order, before the fillers. The stone row also needs an item that has no row.
enum Row { kChestRow, kPlankRow, kAxeRow, kBreadRow, kStoneRow };

// A player at level 5 with 3 craft points and pockets of 2 wood, 4 stone, 2 planks and one free slot, the
// blueprint window's layout from the sample content, and a fake server that accepts learning, crafting and
// resetting.
class BluePrintsWindowTest : public scene_test::PackedSceneTest {
public:
    void SetUp() override {
        PackedSceneTest::SetUp();
        // The taps are sent to screen positions worked out from the layout, so the resolution is
        // fixed before the camera and the window exist.
        engine::Screen::SetResolution(800, 600);
        engine::Application::SetBuiltinResourcesPath(testing_support::SourceDir() / "content" / "resources");
        uiCamera = testing_support::BuildFirstScene();
        content.Add("ui/window/uiblueprints.prefab",
                    testing_support::TempFolder::Read(testing_support::SourceDir() / "content" / "ui" /
                                                      "window" / "uiblueprints.prefab"));
        // A fatal failure inside a helper ends only that helper. The wrapper makes it end this
        // set-up too.
        ASSERT_NO_FATAL_FAILURE(Install());
        UIManager::Instance().Init();

        PropConfig::Instance().Initialize(R"({"props":[
            {"id":100001,"name":"Wood","icon":"icon/wood","type":"prop","countslot":50},
            {"id":100002,"name":"Stone","icon":"icon/stone","type":"prop","countslot":50},
            {"id":100003,"name":"Plank","icon":"icon/plank","type":"prop","countslot":10},
            {"id":100011,"name":"Axe","desc":"Cuts trees","icon":"icon/axe","type":"equip","countslot":1},
            {"id":100021,"name":"Bread","icon":"icon/bread","type":"feed","countslot":10},
            {"id":100031,"name":"Chest","desc":"Holds things","icon":"icon/chest","type":"structure",
             "countslot":1}]})");
        // Against pockets of 2 wood, 4 stone and 2 planks, the chest lacks wood (2 of 5), the
        // plank can be made, and the bread has its 2 stone. The axe asks for level 8 from a player
        // at level 5.
        std::string rows = R"({"id":1,"propId":100031,"materials":[{"id":100001,"count":5},
                                {"id":100002,"count":1},{"id":100003,"count":2}]},
            {"id":2,"propId":100003,"materials":[{"id":100001,"count":1}]},
            {"id":3,"propId":100011,"levelLimit":8,"learnPoint":3},
            {"id":4,"propId":100021,"levelLimit":1,"learnPoint":2,"materials":[{"id":100002,"count":2}]},
            {"id":5,"propId":100002,"materials":[{"id":100001,"count":1},{"id":100001,"count":1},
                {"id":100001,"count":1},{"id":100001,"count":1},{"id":100001,"count":1},
                {"id":100001,"count":1},{"id":999999,"count":1}]})";
        // Nine fillers bring the list to 14 rows, enough for the scrolling test to push the first
        // ones out of view.
        for (int id = 6; id <= 14; ++id)
            rows += R"(,{"id":)" + std::to_string(id) + R"(,"propId":100001,"learnPoint":1})";
        BluePrintsConfig::Instance().Initialize(R"({"blueprint":[)" + rows + "]}");
        // The 7 points at level 5 are what the window shows after a reset. They differ from the 3
        // at login, so the two can't be confused.
        PlayerExpConfig::Instance().Initialize(R"({"levels":[{"level":5,"exp":900,"skillpoint":7}]})");

        // Learning and crafting are answered with empty messages, so the changes the tests see
        // come from the client's own handling and not from data in the reply.
        server.On<Message::CS_BlueprintLearn>(
            [](const auto&, auto& reply) { reply.Add(Message::SC_BlueprintLearn()); });
        server.On<Message::CS_CraftItem>(
            [](const auto&, auto& reply) { reply.Add(Message::SC_CraftItem()); });
        server.On<Message::CS_BlueprintReset>([](const auto&, auto& reply) {
            Message::SC_BlueprintReset answer;
            // Unlike the 30 given at login, so the reset test can tell that the price was taken
            // from this answer.
            answer.set_needgold(60);
            reply.Add(answer);
        });

        Account::Instance().OnLogin(Login());
        // The result is dropped: the call is there to make sure that the instance exists.
        ItemManager::Instance();
    }

    // Built afresh on each call. Besides the set-up, the interrupted-craft test logs in with it
    // again to restore the pockets between its cases.
    static Message::SC_Login Login() {
        auto login = gt::LoginReply();
        login.set_level(5);
        login.set_resetskillpointgold(30);
        gt::Fill(login.mutable_pockets(), gt::kPocketsUuid, gt::kPocketsBag,
                 {{0, gt::kWood, 2}, {1, gt::kStone, 4}, {2, gt::kPlank, 2}});
        proto::BlueprintProto* info = login.mutable_player()->mutable_blueprintinfo();
        info->set_point(3);
        // Chest, plank and stone start out learned; axe and bread do not. The bread costs 2 of the
        // 3 points, so it can be learned and leaves 1.
        for (int id : {1, 2, 5}) info->add_learnedlist(id);
        return login;
    }

    // Also used to reopen the window after a close. It returns null if the manager has no window,
    // so callers assert on the result first.
    std::shared_ptr<UIBluePrints> Open() {
        UIManager::Instance().Do<UIBluePrints>(UICmd::Open);
        auto window = UIManager::Instance().GetWindow<UIBluePrints>();
        EXPECT_TRUE(window);
        if (window) {
            EXPECT_TRUE(StepUntil([&] { return window->ready(); }));
        }
        // The material cells bind a frame after the window.
        Frames(2);
        return window;
    }

    // Frames of no time, so that taps leave the craft bar where it is.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) StepFrame(0.0f);
    }
    // A tap is a press and a release in separate frames, so that the UI sees both as events at the
    // same place. The target needs a RectTransform; a failed assertion here leaves only this
    // function, and the calling test goes on.
    void Tap(const engine::Component& target) {
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&target.transform());
        ASSERT_NE(rect, nullptr);
        const glm::vec2 at = testing_support::ScreenCentre(*rect, uiCamera);
        engine::Input::InjectPointerMove(at);
        engine::Input::InjectPointerDown(at);
        Frames(1);
        engine::Input::InjectPointerUp(at);
        Frames(1);
    }
    void TapRow(const UIBluePrints& window, int index) {
        // The list gives an object only for rows it currently shows, and null for those scrolled
        // away.
        engine::GameObject* row = window.scroll()->GetItem(index);
        ASSERT_NE(row, nullptr) << "row " << index << " is not on screen";
        Tap(row->transform().Find("toggle")->gameObject().transform());
    }
    static bool Flagged(const UIBluePrints& window, int index) {
        // The row must be on screen, because its object is used without a check.
        return window.scroll()->GetItem(index)->transform().Find("flag")->gameObject().activeSelf();
    }
    static bool Shown(const engine::Component* part) {
        // A missing part counts as not shown, and so does an active one under an inactive parent.
        return part && part->gameObject().activeInHierarchy();
    }
    // (slot, id, count) of the pockets.
    static std::vector<std::tuple<int, int, int>> Pockets() {
        std::vector<std::tuple<int, int, int>> stacks;
        const auto& pockets = InventoryManager::Instance().pockets();
        // Empty slots are left out, but each stack keeps its slot number, so a stack that moved
        // would still be noticed. Without pockets the list is empty.
        for (int i = 0; pockets && i < pockets->capacity(); ++i)
            if (const auto item = pockets->Find(i)) stacks.emplace_back(i, item->id(), item->count());
        return stacks;
    }
    static BluePrintsManager& blueprints() { return BluePrintsManager::Instance(); }

    engine::Camera* uiCamera = nullptr;
};

// The same stacks as in the login reply; the two must be changed together.
const std::vector<std::tuple<int, int, int>> kStartPockets{
    {0, gt::kWood, 2}, {1, gt::kStone, 4}, {2, gt::kPlank, 2}};

}  // namespace

TEST_F(BluePrintsWindowTest, EachTappedRowShowsItsMaterialsAndWhetherItIsLearnedCraftedOrOutOfReach) {
    auto window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(blueprints().selectedIndex(), kChestRow) << "opening selects the first blueprint";
    EXPECT_EQ(window->pointsText()->text(), "3");
    EXPECT_EQ(window->nameText()->text(), "Chest");
    EXPECT_EQ(window->descText()->text(), "Holds things");

    struct Case {
        int row;
        const char* name;
        std::vector<std::string> numbers;  // of the filled cells; the others are empty
        bool flagged;
        const char* level;  // nullptr: no level line
        const char* learn;  // nullptr: no Learn
        bool craft, craftable;
    };
    // A material reads as held/needed, and the held part turns red when it is too small: 2 wood
    // against the 5 that the chest needs.
    const std::string red2 = "<color=red>2</color>/5";
    // Opening has already selected the chest, so the plank comes first and each tap changes the
    // selection. The number of filled cells goes 1, 3, 0, 1, 6, which shows that cells are emptied
    // again as well as filled.
    const Case cases[] = {
        {kPlankRow, "Plank", {"2/1"}, false, nullptr, nullptr, true, true},
        {kChestRow, "Chest", {red2, "4/1", "2/2"}, false, nullptr, nullptr, true, false},
        {kAxeRow, "Axe", {}, true, "LVL <Color=#ffff00> 8</color> REQUIRED", nullptr, false, false},
        {kBreadRow, "Bread", {"4/2"}, true, nullptr, "LEARN 2", false, false},
        // Seven materials: six cells, and the seventh, held by nobody, still keeps Craft off.
        {kStoneRow,
         "Stone",
         {"2/1", "2/1", "2/1", "2/1", "2/1", "2/1"},
         false,
         nullptr,
         nullptr,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapRow(*window, c.row);
        EXPECT_EQ(blueprints().selectedIndex(), c.row);
        EXPECT_EQ(window->nameText()->text(), c.name);
        EXPECT_EQ(Flagged(*window, c.row), c.flagged);
        for (size_t i = 0; i < UIBluePrints::kMaterialCount; ++i) {
            const UIMaterial& cell = window->material(i);
            const bool filled = i < c.numbers.size();
            // Cells past the expected numbers must be empty, so anything left over from the row
            // before is caught.
            EXPECT_EQ(cell.empty(), !filled) << "cell " << i;
            EXPECT_EQ(cell.instance()->transform().Find("show")->gameObject().activeSelf(), filled);
            EXPECT_EQ(cell.instance()->transform().Find("empty")->gameObject().activeSelf(), !filled);
            if (!filled) continue;
            EXPECT_EQ(cell.number(), c.numbers[i]);
            // The same string is read from the layout's own text, so a cell that kept the number
            // without drawing it would fail.
            EXPECT_EQ(cell.instance()
                          ->transform()
                          .Find("show/text")
                          ->gameObject()
                          .GetComponent<engine::ui::Text>()
                          ->text(),
                      c.numbers[i]);
        }
        EXPECT_EQ(Shown(window->levelText()), c.level != nullptr);
        if (c.level) {
            EXPECT_EQ(window->levelText()->text(), c.level);
        }
        EXPECT_EQ(Shown(window->learnButton()), c.learn != nullptr);
        if (c.learn) {
            EXPECT_EQ(window->learnButton()->text(), c.learn);
        }
        // Whether Craft is shown and whether it can be pressed are separate questions: chest and
        // stone are learned and show it, but their materials keep it disabled.
        EXPECT_EQ(Shown(window->craftButton()), c.craft);
        if (c.craft) {
            EXPECT_EQ(window->craftButton()->interactable(), c.craftable);
        }
        EXPECT_FALSE(Shown(window->slider()));
    }
    // The stone row is still selected here, and its first material is wood.
    EXPECT_EQ(window->material(0).icon(), "icon/wood");

    // Craft held short does nothing when tapped.
    TapRow(*window, kChestRow);
    Tap(*window->craftButton());
    EXPECT_FALSE(window->crafting());
}

TEST_F(BluePrintsWindowTest, ABlueprintIsLearnedAndCraftedThroughTheServer) {
    auto window = Open();
    ASSERT_TRUE(window);
    TapRow(*window, kBreadRow);
    Tap(*window->learnButton());
    // Read straight after the tap: 3 points less the cost of 2. The window does not wait for the
    // server, whose request is checked further down.
    EXPECT_EQ(window->pointsText()->text(), "1");
    EXPECT_FALSE(Flagged(*window, kBreadRow)) << "the row is repainted as learned";
    EXPECT_FALSE(Shown(window->learnButton()));
    ASSERT_TRUE(Shown(window->craftButton()));
    EXPECT_TRUE(window->craftButton()->interactable());
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_BlueprintLearn>().size() == 1u; }));
    // The request carries the blueprint id 4, not the row index 3 or the id of the bread item.
    EXPECT_EQ(server.Requests<Message::CS_BlueprintLearn>()[0].id(), 4);

    Tap(*window->craftButton());
    EXPECT_TRUE(window->crafting());
    EXPECT_FALSE(Shown(window->craftButton()));
    ASSERT_TRUE(Shown(window->slider()));
    // The craft takes one second, so after 0.6 s the bar stands at 0.6 and the pockets are
    // untouched.
    StepFrame(0.6f);
    EXPECT_FLOAT_EQ(window->slider()->value(), 0.6f);
    EXPECT_EQ(Pockets(), kStartPockets) << "nothing made before the second is up";
    // This brings the total to 1.1 s, past the end of the craft.
    StepFrame(0.5f);
    EXPECT_FALSE(window->crafting());
    // The bread used 2 of the 4 stones and went into the free slot 3.
    EXPECT_EQ(Pockets(), (std::vector<std::tuple<int, int, int>>{
                             {0, gt::kWood, 2}, {1, gt::kStone, 2}, {2, gt::kPlank, 2}, {3, gt::kBread, 1}}));
    EXPECT_TRUE(Shown(window->craftButton()));
    EXPECT_FALSE(Shown(window->slider()));
    EXPECT_EQ(window->material(0).number(), "2/2") << "redrawn from the craft";
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_CraftItem>().size() == 1u; }));
    EXPECT_EQ(server.Requests<Message::CS_CraftItem>()[0].id(), 4);
}

TEST_F(BluePrintsWindowTest, ARunningCraftMakesTheBlueprintOfItsClickOrNothingOnceTheSelectionMoves) {
    struct Case {
        const char* name;
        // Plain function pointers, so the lambdas capture nothing and are handed the test and the
        // window. They can call TapRow through that reference because the fixture's members are
        // public.
        void (*interrupt)(BluePrintsWindowTest&, UIBluePrints&);
        bool crafts;
    };
    const Case cases[] = {
        // Bread is not learned, but its materials are there: a craft of whatever is selected would make it.
        {"another row tapped", [](BluePrintsWindowTest& t, UIBluePrints& w) { t.TapRow(w, kBreadRow); },
         false},
        {"window closed",
         [](BluePrintsWindowTest&, UIBluePrints&) { UIManager::Instance().Do<UIBluePrints>(UICmd::Close); },
         false},
        // Cleared where no event tells the window: the craft still makes what was clicked.
        {"selection cleared quietly",
         [](BluePrintsWindowTest&, UIBluePrints&) { BluePrintsManager::Instance().Select(-1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = Open();
        ASSERT_TRUE(window);
        TapRow(*window, kPlankRow);
        Tap(*window->craftButton());
        ASSERT_TRUE(window->crafting());
        // The interruption comes halfway. The taps themselves add no time, and the two steps after
        // it bring the total to 1.7 s, well past the one second of the craft.
        StepFrame(0.5f);
        c.interrupt(*this, *window);
        StepFrame(0.6f);
        StepFrame(0.6f);
        // In the case that crafts, one wood is used and the new plank takes the free slot 3,
        // although the stack in slot 2 holds only 2 of 10. One wood is left, enough for another
        // plank, so a craft that ran twice would show up.
        EXPECT_EQ(Pockets(),
                  c.crafts
                      ? (std::vector<std::tuple<int, int, int>>{
                            {0, gt::kWood, 1}, {1, gt::kStone, 4}, {2, gt::kPlank, 2}, {3, gt::kPlank, 1}})
                      : kStartPockets);
        EXPECT_FALSE(window->crafting());
        // The case that closes the window has destroyed it, so its slider is no longer looked at.
        if (!window->destroyed()) {
            EXPECT_FALSE(Shown(window->slider()));
        }
        // Gives the next case a new window. Where the case has closed it already, this has no
        // effect.
        UIManager::Instance().Do<UIBluePrints>(UICmd::Close);
        Frames(2);
        // Put the pockets back for the next case.
        Account::Instance().OnLogin(Login());
    }
    auto reopened = Open();
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->crafting()) << "a reopened window starts idle";
    // The plank was the last row tapped, yet opening selects the first blueprint again.
    EXPECT_EQ(blueprints().selectedIndex(), kChestRow);
}

TEST_F(BluePrintsWindowTest, RowsScrolledAwayAreSkippedAndReusedRowsSelectTheirOwnBlueprint) {
    auto window = Open();
    ASSERT_TRUE(window);
    TapRow(*window, kBreadRow);
    const float line = 85.0f;  // a row and its gap
    // Seven lines are 595 units, while the bread row, at index 3, ends by 4 times 85, which is
    // 340. It is therefore above the view and has no object.
    window->scroll()->SetContentAnchoredPosition(0, 7 * line);
    ASSERT_EQ(window->scroll()->GetItem(kBreadRow), nullptr);
    Tap(*window->learnButton());
    EXPECT_EQ(window->pointsText()->text(), "1");
    EXPECT_TRUE(Shown(window->craftButton())) << "the right side follows without the row";
    window->scroll()->SetContentAnchoredPosition(0, -7 * line);
    // The row had no object when the blueprint was learned, so its flag must have been worked out
    // from the current state when the row came back.
    EXPECT_FALSE(Flagged(*window, kBreadRow)) << "painted as learned once it scrolls back";

    // With nothing selected, the first row switched on selects the first blueprint, not the one its reused
    // cell showed before.
    blueprints().Select(-1);
    window->scroll()->SetContentAnchoredPosition(0, 7 * line);
    window->scroll()->SetContentAnchoredPosition(0, -7 * line);
    EXPECT_EQ(blueprints().selectedIndex(), kChestRow);
    EXPECT_EQ(window->nameText()->text(), "Chest");
}

TEST_F(BluePrintsWindowTest, ResetAsksForTheGoldAndRedrawsFromTheServersAnswer) {
    auto window = Open();
    ASSERT_TRUE(window);
    TapRow(*window, kBreadRow);
    // Learning the bread first gives the reset something to undo: the points fall to 1 and the row
    // loses its flag.
    Tap(*window->learnButton());
    ASSERT_FALSE(Flagged(*window, kBreadRow));

    Tap(*window->resetButton());
    auto tip = UIManager::Instance().GetWindow<UIConfirmTip>();
    ASSERT_TRUE(tip && UIManager::Instance().isUIShow<UIConfirmTip>());
    // The 30 comes from the login reply, as no reset has been answered yet.
    EXPECT_EQ(tip->messageText()->text(),
              "Are you sure you want to spend 30 <sprite name=gold> to reset all craft points back?");
    Tap(*tip->confirmButton());
    // The label goes from 1 to 7, the value of the level 5 row in the config. The wait is needed
    // because this change follows the server's answer and not the tap.
    ASSERT_TRUE(StepUntil([&] { return window->pointsText()->text() == "7"; }));
    EXPECT_EQ(server.Requests<Message::CS_BlueprintReset>().size(), 1u);
    EXPECT_TRUE(Flagged(*window, kBreadRow)) << "learned again only by the defaults";
    // The plank has no learning cost in the config and is still learned after the reset, while the
    // bread, which costs 2 points, is not.
    EXPECT_FALSE(Flagged(*window, kPlankRow));
    // The price from the answer replaces the 30 of the login.
    EXPECT_EQ(Account::Instance().resetPointGold, 60);
}
