/*
 * Opens the bag window with a chosen set of pocket and worn items and checks the role panel inside
 * it: level, name, meters, attributes, equipment slots and the preview figure that turns under a
 * drag. Each test logs in first, and those that go through the window then call OpenRole, which
 * stores the window and panel that the other helpers read. After that a test changes the account
 * record, dispatches broadcast events or injects pointer input, and reads texts and object states
 * back from the panel's transform tree. Later tests cover teardown, a layout without children and
 * worn items that add little or nothing to the attributes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "entity/PlayerView.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/Layers.h"
#include "game/Account.h"
#include "game/BagUtil.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/PlayerVO.h"
#include "net/proto/Message.pb.h"
#include "support/ui/InventoryWindowTest.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIEquipItem.h"
#include "ui/gameplay/UIGoodInfoTips.h"
#include "ui/gameplay/UIPlayer.h"
#include "ui/gameplay/UIPlayerRotate.h"
#include "ui/gameplay/UIRole.h"

namespace {

using game_test::kAxe;
using game_test::kHat;
using game_test::kShoes;
using game_test::kWood;
using inventory_test::InventoryWindowTest;

// These are indices into the equipment bag and equally into role->equips(). The gesture test also
// uses kHair as a pocket index, so that both bags hold something at the same number.
constexpr int kHair = 0;
constexpr int kFoot = 3;
constexpr int kMain = 4;

class UIRoleTest : public InventoryWindowTest {
protected:
    // Opens the bag in its Normal mode and waits until the role panel and its slots are drawn.
    UIRole& OpenRole() {
        // Both pointers stay in the fixture because Text, Figure and DragTurn read role. None of
        // them may be called before this method has run.
        window = Open();
        EXPECT_TRUE(window && window->role());
        role = window->role();
        // The short circuit matters: equips()[0] is touched only once the panel itself reports
        // ready.
        EXPECT_TRUE(FramesUntil([&] { return role->ready() && role->equips()[0]->ready(); }));
        Frame();
        return *role;
    }
    std::string Text(const char* path) const {
        // A wrong path yields "(missing)", so the comparison fails with a readable value instead
        // of dereferencing null. An object that is found must carry a Text component.
        const engine::Transform* t = role->transform()->Find(path);
        return t ? t->gameObject().GetComponent<engine::ui::Text>()->text() : "(missing)";
    }
    // Whether the slot shows its empty-slot picture.
    static bool Empty(const UIEquipItem& slot) {
        return slot.transform()->Find("bg")->gameObject().activeSelf();
    }
    engine::Transform* Figure() const {
        // Gives null while there is no figure or the figure has no view yet. Turn() uses the
        // result unchecked, so it needs a panel whose figure exists.
        PlayerView* view = role->player() ? role->player()->playerView() : nullptr;
        return view ? view->transform() : nullptr;
    }
    // The figure's turn about the up axis away from facing the viewer, in degrees.
    float Turn() const {
        // Facing the viewer means looking along -z, hence both signs are flipped: forward (0, 0,
        // -1) gives atan2(0, 1) = 0 degrees, and forward (-1, 0, 0) gives atan2(1, 0) = 90
        // degrees.
        const glm::vec3 f = Figure()->forward();
        return glm::degrees(std::atan2(-f.x, -f.z));
    }
    // Presses on the turn surface, crosses the drag threshold (the first drag event turns nothing), then
    // moves `step` units right on each of `frames` frames and releases.
    float DragTurn(float step, int frames) {
        const glm::vec2 start = Centre(*role->rotate());
        // The pointer is placed on the surface before it goes down, and the press gets a frame of
        // its own so that the later moves count as a drag from this point.
        engine::Input::InjectPointerMove(start);
        engine::Input::InjectPointerDown(start);
        Frame();
        glm::vec2 at = start + glm::vec2(40.0f, 0.0f);
        engine::Input::InjectPointerMove(at);
        Frame();
        // The baseline is read after the jump of 40 units, so the result covers the counted steps
        // alone.
        const float before = Turn();
        for (int i = 0; i < frames; ++i) {
            // Positions are absolute and add up, so each frame reports a movement of exactly
            // `step`.
            at.x += step;
            engine::Input::InjectPointerMove(at);
            Frame();
        }
        // This must be read before the release, which turns the figure back to the viewer. Turn()
        // lies between -180 and 180 degrees, so the plain difference holds only for drags that do
        // not cross that edge; the largest one used here is about 35 degrees.
        const float turned = Turn() - before;
        engine::Input::InjectPointerUp(at);
        Frame();
        return turned;
    }

    // Shared ownership keeps the window and the panel objects alive after Destroy, which lets the
    // teardown test still ask role->player().
    std::shared_ptr<UIInventory> window;
    std::shared_ptr<UIRole> role;
};

TEST_F(UIRoleTest, ShowsTheBareLevelNameHealthMetersAttributesAndWornEquipment) {
    // The first list fills the pockets, the second the equipment bag; each entry starts with the
    // slot index and the item id.
    LogIn({}, {{kHair, kHat, 30}, {kFoot, kShoes, 30}, {kMain, kAxe, 60}});
    // Level, hunger and thirst are set before the panel opens, because writing these fields
    // directly raises no event that would redraw them.
    Account::Instance().level = 7;
    Account::self()->hungerSystem.value = 61;
    Account::self()->thirstySystem.value = 42;
    OpenRole();

    EXPECT_EQ(Text("state/level"), "7") << "the bare number, no prefix";
    EXPECT_EQ(Text("state/name"), "Ada");
    EXPECT_EQ(Text("state/heath"), "100");
    const auto* bar =
        role->transform()->Find("state/Slider")->gameObject().GetComponent<engine::ui::Slider>();
    EXPECT_FLOAT_EQ(bar->maxValue(), 100.0f);
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);
    EXPECT_EQ(Text("state/panel_state/hunger/txt_hunger"), "61");
    EXPECT_EQ(Text("state/panel_state/thirst/txt_thirst"), "42");
    // The axe's attack and speed, own defense 2 with hat 3 and shoes 1, the shoes' move speed.
    EXPECT_EQ(Text("attribute/panel_attack/txt_attack"), "8");
    EXPECT_EQ(Text("attribute/panel_defense/txt_defense"), "6");
    EXPECT_EQ(Text("attribute/panel_speed/txt_speed"), "7");
    EXPECT_EQ(Text("attribute/panel_attackspeed/txt_attackspeed"), "0.8");
    // The position in equips() must match the slot's own index, since events and move requests
    // address a slot by that number. Slots 0, 3 and 4 are worn here, and the others must show the
    // empty picture.
    for (int i = 0; i < UIRole::kEquipCount; ++i) {
        const auto& slot = role->equips()[static_cast<size_t>(i)];
        EXPECT_EQ(slot->type, ItemDragType::Equip);
        EXPECT_EQ(slot->index, i);
        EXPECT_EQ(Empty(*slot), i != kHair && i != kFoot && i != kMain) << "slot " << i;
    }
}

TEST_F(UIRoleTest, ThePreviewFigureIsAnInterfaceFigureAndNoSecondLivePlayer) {
    LogIn({}, {{kMain, kAxe, 60}});
    OpenRole();
    const auto& figure = role->player();
    ASSERT_TRUE(figure);
    engine::Transform* root = Figure();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), role->transform());
    EXPECT_EQ(root->GetSiblingIndex(), 0) << "drawn behind the panel";
    EXPECT_EQ(root->localPosition(), glm::vec3(-345.0f, -227.0f, -58.0f));
    EXPECT_EQ(root->localScale(), glm::vec3(200.0f));
    EXPECT_NEAR(Turn(), 0.0f, 1e-3f);
    EXPECT_EQ(role->rotate()->player.get(), root);
    // The layer has to be right on each part of the figure, not just on its root, so the whole
    // subtree is walked.
    for (const engine::Transform* t : root->gameObject().GetComponentsInChildren<engine::Transform>(true))
        EXPECT_EQ(t->gameObject().layer(), Layers::UI) << t->gameObject().name();
    // The figure must come without the HUD, tip, movement and shadow parts checked here; it only
    // shows what is worn.
    EXPECT_FALSE(figure->isSuper());
    EXPECT_FALSE(figure->playerHud());
    EXPECT_FALSE(figure->openHud());
    EXPECT_FALSE(figure->textTip());
    EXPECT_FALSE(figure->cc());
    EXPECT_FALSE(figure->navAgent());
    EXPECT_FALSE(figure->playerView()->shadowRoot());
    // This compares pointers: the figure shares the account's record instead of holding a copy, so
    // changes to the record are visible to it as well.
    EXPECT_EQ(figure->playerVO(), Account::self()) << "it wears what the player wears";

    // Reopening keeps the same figure.
    Close();
    Frame();
    // Open() is called directly, so role still points to the panel from before the close. The
    // figure is then compared with the one taken at the start.
    Open();
    EXPECT_EQ(role->player(), figure);
}

TEST_F(UIRoleTest, ThePreviewFigureShowsNoHealthNumbers) {
    LogIn({}, {{kMain, kAxe, 60}});
    OpenRole();
    ASSERT_TRUE(role->player());
    const engine::Transform* canvas = UIManager::Instance().root();
    ASSERT_TRUE(canvas);
    // The number of children under the UI root stands in for "a number was shown". It is taken
    // after the window is open, so that the window itself does not count.
    const int before = canvas->childCount();
    // The figure shares this record, so the loss of health concerns it too and could have raised a
    // number.
    Account::self()->AddHealth(-5);
    Frame(3);
    EXPECT_EQ(canvas->childCount(), before) << "no number over the figure";
    // Where a live player's number would have gone.
    UIManager::Instance().ShowPlayerTextBlood("- 5", nullptr);
    Frame(3);
    EXPECT_EQ(canvas->childCount(), before + 1);
}

TEST_F(UIRoleTest, DraggingTurnsWithTheSquareOfTheMovementAndTheReleaseFacesTheViewerAgain) {
    LogIn({});
    OpenRole();
    // Ten events of 1 unit give -55 x 1 x 0.016 x 10 = -8.8 degrees. With steps of 2 units the
    // square makes it four times as much, -35.2 degrees.
    const float slow = DragTurn(1.0f, 10);
    EXPECT_NEAR(Turn(), 0.0f, 1e-3f) << "one frame after the release the figure faces the viewer";
    const float fast = DragTurn(2.0f, 10);
    // A drag right turns by -55 x movement^2 x frame time per event.
    EXPECT_NEAR(slow, -55.0f * 1.0f * 0.016f * 10, 0.05f);
    EXPECT_NEAR(fast, 4.0f * slow, 0.2f);
    EXPECT_NEAR(Turn(), 0.0f, 1e-3f);
    // Squaring drops the sign of the movement, so the direction needs a check of its own.
    EXPECT_GT(DragTurn(-1.0f, 10), 0.0f) << "a drag left turns the other way";
}

TEST_F(UIRoleTest, SlotGesturesWorkOnTheEquipmentBag) {
    // Wood lies in the pockets at the index where the hat is worn, so a mix-up of the two bags
    // would show.
    LogIn({{kHair, kWood, 5}}, {{kHair, kHat, 30}, {kMain, kAxe, 60}});
    OpenRole();
    const auto& equips = role->equips();
    const auto& pockets = InventoryManager::Instance().pockets();

    Tap(Centre(*equips[kHair]));
    ASSERT_TRUE(ItemManager::Instance().select());
    EXPECT_EQ(ItemManager::Instance().select()->uuid, game_test::kEquipsUuid);
    EXPECT_EQ(ItemManager::Instance().select()->index, kHair);
    // The pause keeps this tap from counting as the first half of the double tap that follows. At
    // frames of 0.016 s it lasts about half a second.
    Frame(30);

    // Asked to go into the pockets, whatever they hold at the same index; the wood stays where it is.
    DoubleTap(Centre(*equips[kHair]));
    // The request reaches the server some steps later. Expecting exactly one also proves that the
    // earlier tap sent none.
    ASSERT_TRUE(StepUntil([&] { return server.Requests<proto::Message::CS_MoveItem>().size() == 1u; }));
    const auto move = server.Requests<proto::Message::CS_MoveItem>()[0];
    EXPECT_EQ(move.fromuuid(), game_test::kEquipsUuid);
    EXPECT_EQ(move.fromindex(), kHair);
    EXPECT_EQ(move.touuid(), game_test::kPocketsUuid);
    ASSERT_TRUE(pockets->Find(kHair));
    EXPECT_EQ(pockets->Find(kHair)->id(), kWood);

    // The hand emptied by the reply: only that slot and the attributes are redrawn.
    BagUtil::Delete(game_test::kEquipsUuid, kMain);
    EXPECT_TRUE(Empty(*equips[kMain]));
    EXPECT_FALSE(Empty(*equips[kHair]));
    // An attack of 5 and a speed of 1 are the bare-hand values, replacing the axe's 8 and 0.8.
    EXPECT_EQ(Text("attribute/panel_attack/txt_attack"), "5");
    EXPECT_EQ(Text("attribute/panel_attackspeed/txt_attackspeed"), "1");

    // Long presses: the tooltip for the worn hat, nothing over the emptied hand.
    LongPress(Centre(*equips[kHair]), [&] {
        auto tip = ui().GetWindow<UIGoodInfoTips>();
        ASSERT_TRUE(tip && ui().isUIShow<UIGoodInfoTips>());
        EXPECT_EQ(tip->data()[0].GetInt(), kHat);
    });
    EXPECT_FALSE(ui().isUIShow<UIGoodInfoTips>());
    Frame(30);
    LongPress(Centre(*equips[kMain]), [&] { EXPECT_FALSE(ui().isUIShow<UIGoodInfoTips>()); });
}

TEST_F(UIRoleTest, EventsRedrawTheirPartsAndIgnoreBadArguments) {
    LogIn({}, {{kMain, kAxe, 60}});
    OpenRole();
    const auto record = Account::self();

    // The meters redraw on their own events, without a full redraw (the level stays as drawn).
    Account::Instance().level = 9;
    record->hungerSystem.value = 12;
    BroadcastEvent::Dispatch(EventConst::UPDATE_HUNGER);
    record->thirstySystem.value = 13;
    BroadcastEvent::Dispatch(EventConst::UPDATE_THIRSTY);
    EXPECT_EQ(Text("state/panel_state/hunger/txt_hunger"), "12");
    EXPECT_EQ(Text("state/panel_state/thirst/txt_thirst"), "13");
    EXPECT_EQ(Text("state/level"), "1");

    // Indices the panel has no slot for, and mistyped or missing ones, change nothing.
    for (const Args& bad : {Args{7}, Args{-1}, Args{99}, Args{"4"}, Args{}})
        BroadcastEvent::Dispatch(EventConst::EQUIP_REFRESH_ITEM, bad);
    // A text in place of a record must not pass for the player's own death, which would close the
    // bag.
    BroadcastEvent::Dispatch(EventConst::UPDATE_CHAR_HEALTH, Args{"nobody"});
    EXPECT_EQ(Text("attribute/panel_attack/txt_attack"), "8");
    EXPECT_TRUE(window->selfVisible());

    record->AddHealth(-30);
    EXPECT_EQ(Text("state/heath"), "70");
    EXPECT_TRUE(window->selfVisible());
    // Health goes from 100 to 70 to 0, and only the last step hides the window.
    record->AddHealth(-70);
    EXPECT_EQ(Text("state/heath"), "0");
    EXPECT_FALSE(window->selfVisible()) << "dying closes the whole bag";
}

TEST_F(UIRoleTest, DestroyingTheWindowTakesTheFigureAndEveryHandlerAlong) {
    LogIn({}, {{kMain, kAxe, 60}});
    OpenRole();
    ASSERT_TRUE(role->player());
    // The handle is taken while the figure still exists, since Figure() finds nothing after the
    // destruction. Its get() turns null once the object is gone.
    const engine::Ref<engine::GameObject> figure = Figure()->gameObject().ref();
    window->Destroy();
    Frame();
    EXPECT_FALSE(role->player());
    EXPECT_FALSE(figure.get());
    // With the bag destroyed no listener may remain for these events, neither from the panel nor
    // from its figure.
    for (const char* event : {EventConst::EQUIP_REFRESH_ITEM, EventConst::UPDATE_CHAR_HEALTH,
                              EventConst::UPDATE_HUNGER, EventConst::UPDATE_THIRSTY})
        EXPECT_EQ(BroadcastEvent::HandlerCount(event), 0u) << event;
    // Raising an event and a death once more would run any handler left behind into destroyed
    // objects.
    BroadcastEvent::Dispatch(EventConst::EQUIP_REFRESH_ITEM, Args{kMain});
    Account::self()->AddHealth(-100);
}

TEST_F(UIRoleTest, APanelOverABareLayoutDrawsWhatItHasAndNeverCrashes) {
    LogIn({}, {{kMain, kAxe, 60}});
    // The panel sits on an object without children and outside any window, so each lookup of a
    // child comes back empty.
    engine::GameObject& bare = engine::GameObject::CreateWith<engine::ui::RectTransform>("bare");
    auto panel = UIWidget::Create<UIRole>(&bare.transform());
    ASSERT_TRUE(FramesUntil([&] { return panel->ready(); }));
    panel->Refresh(Args{});
    EXPECT_FALSE(panel->rotate());
    EXPECT_TRUE(panel->player()) << "the figure needs no child of the layout";
    for (const char* event : {EventConst::EQUIP_REFRESH_ITEM, EventConst::UPDATE_HUNGER,
                              EventConst::UPDATE_THIRSTY, EventConst::UPDATE_CHAR_HEALTH})
        BroadcastEvent::Dispatch(event, Args{kMain});
    // The panel goes before the object it was built on, and the last frame lets the destruction
    // finish within the test.
    panel->Destroy();
    engine::Destroy(bare);
    Frame();
}

TEST_F(UIRoleTest, WornItemsWithoutAnEquipRowOrWithoutDurabilityDrawLikeBareHands) {
    constexpr int kBody = 1;
    // The bare item has no equipment row, the rag's durability is 0.
    LogIn({}, {{kMain, 100041, 1}, {kBody, 100019, 1}});
    OpenRole();
    EXPECT_EQ(Text("attribute/panel_attack/txt_attack"), "5");
    EXPECT_EQ(Text("attribute/panel_attackspeed/txt_attackspeed"), "1");
    // Own defense is 2, so the rag still adds 1 although its durability is 0.
    EXPECT_EQ(Text("attribute/panel_defense/txt_defense"), "3");
    // Adding no attack does not make a slot empty: both items must still be drawn as worn.
    EXPECT_FALSE(Empty(*role->equips()[kMain]));
    EXPECT_FALSE(Empty(*role->equips()[kBody]));
    ASSERT_TRUE(role->player());
}

}  // namespace
