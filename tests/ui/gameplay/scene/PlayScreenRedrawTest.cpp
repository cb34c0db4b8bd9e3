/*
 * Checks what the play screen redraws when the game state behind it changes: weapon durability,
 * food count, player and enemy panels, chat line, sneak pictures and the friend bar. Each test
 * logs in and enters the home, then changes the account record, raises a broadcast event or taps a
 * button, and compares the children of the screen, found by path, with the expected state. Most
 * redraws are checked right after the change without a frame in between, so they have to happen
 * inside the event itself. Several tests replace a configuration table or account data first, to
 * reach zero maxima and missing rows. The remaining tests cover the windows and the support call
 * behind the menu buttons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "config/EquipConfig.h"
#include "config/MonsterConfig.h"
#include "config/PropConfig.h"
#include "config/TextConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/EquipPart.h"
#include "game/EquipsVO.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "social/ChatManager.h"
#include "social/ChatMessage.h"
#include "social/FriendLogic.h"
#include "support/FakeSdks.h"
#include "support/ui/PlayScreenTest.h"
#include "ui/gameplay/UIBluePrints.h"
#include "ui/gameplay/UIIconTips.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/meta/UIChat.h"
#include "ui/meta/UIFriend.h"
#include "ui/meta/UIMail.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UIStore.h"

namespace {

using play_screen_test::PlayScreenTest;
using proto::Message;

constexpr int kAxe = 100011;    // a tool of duration 60
constexpr int kBeans = 100021;  // food
constexpr int kWood = 100001;   // neither food nor equipment
// The equipment slots are plain integers in the bag and in requests, so the enum values are
// converted once here.
constexpr int kMain = static_cast<int>(EquipPart::Main);
constexpr int kAssist = static_cast<int>(EquipPart::Assist);

// The count has two meanings: for food it is the number of pieces, for a tool it is the remaining
// durability. Item(kAxe, 30) is therefore one axe at half of its duration of 60.
std::shared_ptr<proto::ItemProto> Item(int id, int count) {
    auto item = std::make_shared<proto::ItemProto>();
    item->set_id(id);
    item->set_count(count);
    return item;
}

class PlayScreenRedrawTest : public PlayScreenTest {
protected:
    template <class T>
    static T* Part(const UIScene& screen, const char* path) {
        engine::Transform* t = screen.Find(path);
        // Null comes back both for a missing child and for a child without this component. Some
        // callers use the result unchecked, so their path must exist in the layout.
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    static bool Shown(const UIScene& screen, const char* path) {
        engine::Transform* t = screen.Find(path);
        // A missing child counts as not shown, the same as an inactive one. Only the child's own
        // flag is read, not whether a parent hides it.
        return t && t->gameObject().activeSelf();
    }
    static std::string TextOf(const UIScene& screen, const char* path) {
        const auto* text = Part<engine::ui::Text>(screen, path);
        return text ? text->text() : "<none>";
    }
    static void Equip(int slot, std::shared_ptr<proto::ItemProto> item) {
        // This changes the local record directly without the server, and a null item empties the
        // slot. The screen follows through the record's change notification.
        Account::self()->equips()->Update(slot, std::move(item));
    }
    // The equipment table of the sample pack with the axe's row changed (or dropped, for null).
    static void SetAxeRow(const std::optional<int>& duration) {
        // The table is read from the file on each call, so changes made for an earlier case do not
        // pile up.
        auto table = nlohmann::json::parse(testing_support::ReadSourceFile("content/conf/equip.json"));
        auto& rows = table["equips"];
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if ((*it)["id"] != kAxe) continue;
            if (duration)
                (*it)["duration"] = *duration;
            else
                rows.erase(it);
            break;
        }
        EquipConfig::Instance().Initialize(table.dump());
    }
    // The window type open on a layer, if it is T.
    template <class T>
    static bool Open(UILayer layer) {
        // The pointer is null when the layer has no window, so it is checked before the types are
        // compared.
        const UIWindowType* open = UIManager::Instance().layerWindow(layer);
        return open && *open == UIWindowType::Of<T>();
    }
};

TEST_F(PlayScreenRedrawTest, TheAttackButtonShowsTheWeaponsDurabilityOverItsTableDuration) {
    LogIn();
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    ASSERT_FALSE(Shown(*screen, "btn_main/Slider")) << "bare handed";
    ASSERT_TRUE(Shown(*screen, "btn_main/default"));
    struct Case {
        const char* why;
        std::optional<int> duration;
        int durability;
        float bar;
    };
    // The bar is durability over duration: 30 / 60 = 0.5. A duration of 0 is raised to 1, so 1 / 1
    // = 1. Without a row the divisor is 1 as well, and 3 / 1 = 3 is shown as a full bar of 1.
    const std::vector<Case> cases{
        {"over its duration", 60, 30, 0.5f},
        {"a duration of 0 counts as 1", 0, 1, 1.0f},
        {"without a row the durability is over 1", std::nullopt, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The row must be changed before the axe is equipped, because the bar is drawn from the
        // table at that moment.
        SetAxeRow(c.duration);
        Equip(kMain, Item(kAxe, c.durability));
        EXPECT_TRUE(Shown(*screen, "btn_main/Slider"));
        EXPECT_FLOAT_EQ(Part<engine::ui::Slider>(*screen, "btn_main/Slider")->value(), c.bar);
        EXPECT_TRUE(Shown(*screen, "btn_main/icon"));
        EXPECT_FALSE(Shown(*screen, "btn_main/default"));
        EXPECT_FALSE(Shown(*screen, "btn_main/down"));
    }
    // A press and release run the code that swaps the bare-hand pictures, and with a weapon in
    // hand it must bring back neither of them.
    const glm::vec2 attack = At(*screen, "btn_main");
    Down(attack);
    Up(attack);
    EXPECT_TRUE(Shown(*screen, "btn_main/icon")) << "pressing with a weapon keeps its icon";
    EXPECT_FALSE(Shown(*screen, "btn_main/default"));
    EXPECT_FALSE(Shown(*screen, "btn_main/down"));

    // Emptying the hand has to undo all three parts: the bar and the icon go, and the bare-hand
    // picture returns.
    Equip(kMain, nullptr);
    EXPECT_FALSE(Shown(*screen, "btn_main/Slider"));
    EXPECT_FALSE(Shown(*screen, "btn_main/icon"));
    EXPECT_TRUE(Shown(*screen, "btn_main/default"));
}

TEST_F(PlayScreenRedrawTest, TheAssistButtonCountsFoodOnly) {
    LogIn();
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(Shown(*screen, "btn_assist/icon"));
    Equip(kAssist, Item(kBeans, 3));
    EXPECT_TRUE(Shown(*screen, "btn_assist/icon"));
    EXPECT_EQ(TextOf(*screen, "btn_assist/text"), "3");
    Tap(At(*screen, "btn_assist"));
    // The request arrives at the server some frames after the tap. It names the slot that is used,
    // not the item.
    ASSERT_TRUE(Until([&] { return !server.Requests<Message::CS_UseItem>().empty(); }))
        << "the food is eaten";
    EXPECT_EQ(server.Requests<Message::CS_UseItem>()[0].index(), kAssist);
    // Wood is not food, so the count of 3 from before must be cleared and not replaced by 5.
    Equip(kAssist, Item(kWood, 5));
    EXPECT_EQ(TextOf(*screen, "btn_assist/text"), "");
    // A fresh count of 2 is set first, so the text left after emptying the slot is told apart from
    // the earlier "" and "3".
    Equip(kAssist, Item(kBeans, 2));
    Equip(kAssist, nullptr);
    EXPECT_FALSE(Shown(*screen, "btn_assist/icon"));
    EXPECT_EQ(TextOf(*screen, "btn_assist/text"), "2") << "an emptied slot only hides the icon";
}

TEST_F(PlayScreenRedrawTest, ThePlayerPanelShowsLevelNameHealthAndExperience) {
    auto reply = game_test::LoginReply();
    reply.mutable_player()->set_name("Record name");
    reply.mutable_player()->set_health(40);
    // With a maximum of 0 the bar would divide by zero. Counting it as 1 gives 40 / 1, which the
    // slider shows as full.
    reply.mutable_player()->set_maxhealth(0);
    LogIn(reply);
    Account& account = Account::Instance();
    // This is an integer division, so the share need not be exactly a quarter: a maximum of 10
    // gives 2, which is 0.2. For that reason the expected fill is worked out again from both
    // numbers below.
    account.exp = account.maxExp() / 4;
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(*screen, "playerInfo/txt_level"), "LV." + std::to_string(account.level));
    EXPECT_EQ(TextOf(*screen, "playerInfo/txt_name"), "Record name");
    EXPECT_EQ(TextOf(*screen, "playerInfo/txt_health"), "HP: 40");
    EXPECT_FLOAT_EQ(Part<engine::ui::Slider>(*screen, "playerInfo/health")->value(), 1.0f)
        << "a maximum of 0 counts as 1";
    // The expected fill divides by this value, so a maximum of 0 has to stop the test first.
    ASSERT_GT(account.maxExp(), 0);
    EXPECT_NEAR(Part<engine::ui::Image>(*screen, "playerInfo/exp_line")->fillAmount(),
                static_cast<float>(account.exp) / static_cast<float>(account.maxExp()), 1e-6f);

    account.AddLevel(1);
    EXPECT_EQ(TextOf(*screen, "playerInfo/txt_level"), "LV." + std::to_string(account.level));
}

TEST_F(PlayScreenRedrawTest, TheEnemyPanelShowsAnyMonsterWhoseHealthChanges) {
    LogIn();
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    ASSERT_FALSE(Shown(*screen, "enemyInfo"));
    // Setting the name raises no event, so it appears only with the next redraw, which the health
    // change below causes. Once set, it is shown in place of the record's name.
    Account::Instance().selfName = "Social name";
    const int health = Account::self()->health();
    Account::self()->AddHealth(-15);
    EXPECT_EQ(TextOf(*screen, "playerInfo/txt_health"), "HP: " + std::to_string(health - 15))
        << "the own record's health event redraws the player";
    EXPECT_EQ(TextOf(*screen, "playerInfo/txt_name"), "Social name");
    EXPECT_FALSE(Shown(*screen, "enemyInfo"));
    // The event says that an enemy was entered while none is there, so the panel and the attack
    // button's picture must stay hidden.
    BroadcastEvent::Dispatch(EventConst::ENEMY_VISIT_ENTER, Args{});
    EXPECT_FALSE(Shown(*screen, "enemyInfo")) << "no enemy: nothing";
    EXPECT_FALSE(Shown(*screen, "btn_main/Image"));

    struct Case {
        const char* why;
        int id;
        int health;
        float scale;
    };
    // The half and the expected scale are worked out from the walker's own row, so they follow the
    // table. Half is an integer division: a health of 45 would give 22, and a scale of 22 / 45.
    auto walker = MonsterConfig::Instance().GetItem(20001);
    ASSERT_TRUE(walker) << "the sample walker";
    const std::vector<Case> cases{
        {"a monster at half health", 20001, walker->health / 2,
         static_cast<float>(walker->health / 2) / static_cast<float>(walker->health)},
        {"a monster without a row has a maximum of 0, counted as 1", 1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto record = std::make_shared<proto::MonsterProto>();
        record->set_uuid(8000 + c.id);
        // The id 1 has no monster row, so the maximum is 0. Counted as 1 it gives 0 / 1 = 0,
        // whereas 0 / 0 would be not a number.
        record->set_id(c.id);
        record->set_health(c.health);
        const auto monster = std::make_shared<MonsterVO>(record);
        BroadcastEvent::Dispatch(EventConst::UPDATE_CHAR_HEALTH, Args{monster});
        ASSERT_TRUE(Shown(*screen, "enemyInfo"));
        EXPECT_EQ(TextOf(*screen, "enemyInfo/txt_name"), monster->name());
        EXPECT_EQ(TextOf(*screen, "enemyInfo/txt_health"), std::to_string(c.health));
        // The enemy's bar is an image stretched along x and not a slider, so its length is read
        // from the scale.
        const float scale = screen->Find("enemyInfo/img_health")->localScale().x;
        EXPECT_FALSE(std::isnan(scale));
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
    // Each of these lacks a character record and must be ignored; after them the exit event still
    // has to hide the panel.
    for (const Args& odd : {Args{}, Args{"monster"}, Args{42}, Args{nullptr}})
        BroadcastEvent::Dispatch(EventConst::UPDATE_CHAR_HEALTH, odd);
    BroadcastEvent::Dispatch(EventConst::ENEMY_VISIT_EXIT, Args{});
    EXPECT_FALSE(Shown(*screen, "enemyInfo"));
}

TEST_F(PlayScreenRedrawTest, ChatLinesShowAsPlainTextAndTheRedDotGoesOnceChatStarts) {
    LogIn();
    // The flag is static, so it is shared by all play screens and outlives each of them. It has to
    // be set before the screen is built for the dot to appear.
    UIScene::m_isShowLabaHongDian = true;
    auto screen = EnterHome();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Shown(*screen, "btn_chat/btn_laba/btn_hongdian"));
    const auto* line = Part<engine::ui::Text>(*screen, "btn_chat/text");
    ASSERT_NE(line, nullptr);
    auto message = std::make_shared<ChatMessage>();
    // Both the sender and the content carry tags, which must come out letter by letter, joined by
    // a colon.
    message->senderName = "<b>Ann</b>";
    message->content = "<color=red>over here</color>";
    BroadcastEvent::Dispatch(ChatManager::WORLD_CHANNEL, Args{message});
    EXPECT_EQ(line->text(), "<b>Ann</b>:<color=red>over here</color>");
    EXPECT_FALSE(line->supportRichText()) << "a broker client's text is never markup";
    // A message of the wrong type and a missing one leave the last good line in place and do not
    // blank it.
    BroadcastEvent::Dispatch(ChatManager::WORLD_CHANNEL, Args{"not a record"});
    BroadcastEvent::Dispatch(ChatManager::WORLD_CHANNEL, Args{});
    EXPECT_EQ(line->text(), "<b>Ann</b>:<color=red>over here</color>");

    // Starting the service hides the dot on the open screen and also clears the static flag, which
    // is what keeps it away from the next screen.
    Account::Instance().StartChatService();
    EXPECT_FALSE(Shown(*screen, "btn_chat/btn_laba/btn_hongdian"));
    EXPECT_FALSE(UIScene::m_isShowLabaHongDian);
    UIManager::Instance().Do<UIScene>(UICmd::Close);
    UIManager::Instance().Do<UIScene>(UICmd::Open, Args{});
    // The old pointer still refers to the closed screen, so the new one must be fetched before
    // looking at the dot.
    screen = Screen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(Shown(*screen, "btn_chat/btn_laba/btn_hongdian")) << "a later screen has no dot";
}

TEST_F(PlayScreenRedrawTest, TheChatButtonOpensChatOnlyWhenAllowedAndElseTellsWhy) {
    LogIn();
    auto screen = EnterHome();
    ASSERT_TRUE(screen);
    ASSERT_FALSE(Account::Instance().IsAllowChat());
    Tap(At(*screen, "btn_chat"));
    ASSERT_TRUE(Open<UIIconTips>(UILayer::Tip) || UIManager::Instance().GetWindow<UIIconTips>());
    const Args tip = UIManager::Instance().GetWindow<UIIconTips>()->data();
    // The size is asserted before the entries are read, so a shorter list ends the test instead of
    // being read past its end.
    ASSERT_EQ(tip.size(), 6u);
    EXPECT_EQ(tip[0].GetString(), TextConfig::GetLanguangeString("quit_game_title", "NOTICE"));
    EXPECT_EQ(tip[1].GetString(),
              TextConfig::GetLanguangeString(
                  "CHAT_BUILD_FIRST", "Please build a Signal Tower first. You can learn it from blueprint."));
    EXPECT_TRUE(tip[2].IsNull());
    EXPECT_TRUE(tip[3].IsNull());
    EXPECT_TRUE(tip[4].GetBool()) << "confirm only";
    // The expected icon is looked up by the same item id that the screen uses, so a changed table
    // changes both sides.
    EXPECT_EQ(tip[5].GetString(), PropConfig::Instance().GetItem(UIScene::kChatTipItemId)->icon);
    // The tip is closed before the second tap, so that nothing lies over the chat button.
    UIManager::Instance().Do<UIIconTips>(UICmd::Close);

    Account::Instance().StartChatService();
    Tap(At(*screen, "btn_chat"));
    EXPECT_TRUE(Open<UIChat>(UILayer::Main));
}

TEST_F(PlayScreenRedrawTest, WithoutTheSignalTowerRowTheChatButtonDoesNothing) {
    LogIn();
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    auto table = nlohmann::json::parse(testing_support::ReadSourceFile("content/conf/prop.json"));
    auto& rows = table["props"];
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if ((*it)["id"] == UIScene::kChatTipItemId) {
            // Erasing invalidates the iterator, so the loop has to stop at once.
            rows.erase(it);
            break;
        }
    // The table is replaced while the screen is already open; the row is looked up at the click,
    // which then finds nothing.
    PropConfig::Instance().Initialize(table.dump());
    screen->OnChatClick();
    Frame();
    EXPECT_FALSE(UIManager::Instance().GetWindow<UIIconTips>());
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIScene>());
}

TEST_F(PlayScreenRedrawTest, MenuButtonsOpenTheirWindowsWithNoArguments) {
    LogIn();
    struct Case {
        const char* button;
        const UIWindowType& type;
        UILayer layer;
    };
    // Five of the windows open on the main layer and only the settings on the sub layer, which
    // decides below whether the play screen stays visible.
    const std::vector<Case> cases{
        {"btn_inventory", UIWindowType::Of<UIInventory>(), UILayer::Main},
        {"btn_blueprints", UIWindowType::Of<UIBluePrints>(), UILayer::Main},
        {"btn_mail", UIWindowType::Of<UIMail>(), UILayer::Main},
        {"btn_store", UIWindowType::Of<UIStore>(), UILayer::Main},
        {"btn_friend", UIWindowType::Of<UIFriend>(), UILayer::Main},
        {"btn_setting", UIWindowType::Of<UISettings>(), UILayer::Sub},
    };
    auto screen = EnterHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // From the second round on this checks the screen fetched at the end of the round before,
        // so it also proves that closing the window brought the play screen back.
        ASSERT_TRUE(screen);
        Tap(At(*screen, c.button));
        const UIWindowType* open = UIManager::Instance().layerWindow(c.layer);
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(*open == c.type) << open->name();
        // Empty arguments are part of the check: a button must not pass on leftovers from its
        // click event.
        EXPECT_EQ(UIManager::Instance().currentWindow()->data(), Args{});
        // A main window puts the play screen on the back-stack; the settings open over it.
        EXPECT_EQ(screen->destroyed() || !screen->visible(), c.layer == UILayer::Main);
        UIManager::Instance().Do(c.type, UICmd::Close, Args{});
        // A main window may have destroyed the old screen, so the pointer is renewed before the
        // next button is tapped.
        screen = Screen();
    }
}

TEST_F(PlayScreenRedrawTest, TheSupportButtonAsksForTheHelpScreenWithThePlayersIdentity) {
    testing_support::FakeSdks sdks;
    LogIn();
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    const std::string url = GameConst::HttpServerUrl();
    const std::string uid = std::to_string(Account::self()->uuid());
    const std::string name = Account::self()->name();
    // The first request goes out while the social name is unset and carries the record's name. The
    // second follows after it is set and must carry the social name.
    Tap(At(*screen, "btn_elva"));
    Account::Instance().selfName = "Social name";
    screen->OnElvaClick();
    // Each click makes three calls in a fixed order: the application name, the user name, then the
    // help screen. The last one repeats the name and adds the uid and the server address, which
    // also serves as the tag.
    const std::vector<std::string> expected{
        "SetName Emberhold",
        "SetUserName " + name,
        "ShowOperations " + name + "|" + uid + "|" + url + "||1 elva-custom-metadata{elva-tags=" + url + "}",
        "SetName Emberhold",
        "SetUserName Social name",
        "ShowOperations Social name|" + uid + "|" + url + "||1 elva-custom-metadata{elva-tags=" + url + "}",
    };
    EXPECT_EQ(sdks.support->calls(), expected);
}

TEST_F(PlayScreenRedrawTest, TheSneakButtonTogglesThePlayerAndThePicturesFollowTheChange) {
    LogIn();
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    // The two pictures are switched through the enabled flag of their Image components, so asking
    // whether the objects are active would not show the change.
    auto* normal = Part<engine::ui::Image>(*screen, "btn_sneak/normal");
    auto* sneak = Part<engine::ui::Image>(*screen, "btn_sneak/sneak");
    ASSERT_TRUE(normal && sneak);
    const glm::vec2 button = At(*screen, "btn_sneak");
    Tap(button);
    EXPECT_TRUE(Self()->isSneak());
    EXPECT_FALSE(normal->enabled());
    EXPECT_TRUE(sneak->enabled());
    // A second tap must bring back the player's state and both pictures, which shows that the
    // button toggles and does not only switch on.
    Tap(button);
    EXPECT_FALSE(Self()->isSneak());
    EXPECT_TRUE(normal->enabled());
    EXPECT_FALSE(sneak->enabled());
}

TEST_F(PlayScreenRedrawTest, InAFriendsHomeTheBarShowsTheFriendAndItsButtonLeaves) {
    LogIn();
    ASSERT_TRUE(EnterHome());
    EH::FriendLogic& friends = Account::Instance().friendLogic();
    // The same friend, uuid 77, is put into two lists with different names and levels, so the bar
    // reveals which list its entry came from.
    Message::SC_ReqFriends list;
    proto::BaseFrdInfo* bo = list.add_friends();
    bo->set_uuid(77);
    bo->set_name("Bo");
    bo->set_level(7);
    friends.handleReqFriends(list);
    // This is a copy, because `bo` points into the first reply and changing it there would alter
    // that message.
    proto::BaseFrdInfo special = *bo;
    special.set_name("Bo the special");
    special.set_level(9);
    friends.AddSpecialFriend(special);

    Message::SC_EnterFriendHome reply;
    reply.set_frienduuid(77);
    // The reply is registered before the visit is asked for, and its uuid must be the friend's.
    server.Answer<Message::CS_EnterFriendHome>(reply);
    SceneManager::Instance().EnterFriendHome(77);
    ASSERT_TRUE(Until([] {
        // There may be no scene for a while during the change, so the pointer is checked before
        // its type is read.
        const BaseScene* scene = SceneManager::Instance().scene();
        return scene && scene->type() == SceneType::HomeFriend;
    }));
    const auto screen = Screen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(Shown(*screen, "btn_interact"));
    EXPECT_FALSE(Shown(*screen, "btn_build"));
    ASSERT_TRUE(Shown(*screen, "img_friendexit"));
    // The special friend entry was added last and supplies both the name and the level 9, not the
    // 7 from the first list.
    EXPECT_EQ(TextOf(*screen, "img_friendexit/txt_playername"), "Bo the special") << "the later list wins";
    EXPECT_EQ(TextOf(*screen, "img_friendexit/txt_level"), "Lv9");

    // The recorder must be listening before the tap. Only the single event is checked, not the
    // change of scene that may follow it.
    game_test::EventRecorder leave(EventConst::SCENE_TRIGGER_BOUND);
    Tap(At(*screen, "img_friendexit/btn_exit"));
    EXPECT_EQ(leave.count(), 1u);
}

}  // namespace
