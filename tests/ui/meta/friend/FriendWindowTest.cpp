/*
 * Opens the friend window over a fake server and checks its rows, their buttons and the requests
 * that taps send. The server's answer is held in one message, which a test may edit after SetUp as
 * long as it does so before opening the window, because it is read when the request arrives.
 * Button states depend on both the friend's own flags and the account's left counts, so the tests
 * vary the two separately. Gift answers then change the account and the drawn row, which is
 * checked after a few frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/FieldConfig.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "sdk/SDKManager.h"
#include "social/FriendLogic.h"
#include "support/ui/MetaWindowTest.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/meta/UIFriend.h"
#include "ui/meta/UIFriendItem.h"

namespace {

using proto::Message;

constexpr int64_t kBob = 501;
constexpr int64_t kCid = 502;

// The friend window of the sample layout over the fake server, whose friend list holds Bob (can be given
// energy and has energy to collect) and Cid (already given today).
class FriendWindowTest : public ui_test::MetaWindowTest {
protected:
    void SetUp() override {
        MetaWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetUpWindows({"uifriend"}));
        FieldConfig::Instance().Initialize(R"({"fields":[{"id":100,"isHome":true}]})");
        Account::Instance().OnLogin(game_test::LoginReply());
        Account::Instance().friendLogic().RegisterMsg();
        // Captures the fixture, not a copy of the list, so changes a test makes to friends before
        // the window asks are part of the answer.
        server.On<Message::CS_ReqFriends>([this](const auto&, auto& reply) { reply.Add(friends); });
        friends.set_sendenergyleftcount(3);
        friends.set_getenergyleftcount(2);
        Add(kBob, "Bob", 1, 1);
        Add(kCid, "<b>Cid</b>", 0, 0);
    }
    // Entries keep the order of the calls, which is also the order of the rows: Bob is row 0 and
    // Cid row 1.
    void Add(int64_t uuid, const std::string& name, int cangift, int havegift) {
        proto::BaseFrdInfo* entry = friends.add_friends();
        entry->set_uuid(uuid);
        entry->set_name(name);
        // Gives each friend a different level without another argument: 501 % 100 = 1 for Bob and
        // 2 for Cid.
        entry->set_level(static_cast<int>(uuid % 100));
        entry->set_cangift(cangift);
        entry->set_havegift(havegift);
        entry->set_status(1);
    }
    // The window open with the server's list drawn.
    std::shared_ptr<UIFriend> OpenWithList() {
        // Waits for exactly two friends, so a test with another number of them has to open the
        // window itself. The two frames after the wait let the rows be drawn from the list.
        auto window = Open<UIFriend>();
        if (!window) return nullptr;
        EXPECT_TRUE(StepUntil([] { return Account::Instance().friendLogic().FriendList().size() == 2; }));
        Frames(2);
        return window;
    }
    // Null when the scroll has no cell at the index or the cell has no UIFriendItem.
    UIFriendItem* Row(const UIFriend& window, int index) {
        engine::GameObject* cell = window.scroll()->GetItem(index);
        return cell ? cell->GetComponent<UIFriendItem>() : nullptr;
    }
    // The row's shown buttons, by their layout names.
    static std::vector<std::string> Buttons(const UIFriendItem& row) {
        // The fixed order lets tests use positions: of each gift pair one button shows, so a full
        // row gives sending at 0, collecting at 1 and the home button at 2.
        std::vector<std::string> shown;
        for (const auto* button : {&row.m_BtnSendGift, &row.m_BtnCantSendGift, &row.m_BtnReceiveGift,
                                   &row.m_BtnReceivedGift, &row.m_BtnHome})
            if (Shown(button->get())) shown.push_back((*button)->gameObject().name());
        return shown;
    }

    Message::SC_ReqFriends friends;
};

TEST_F(FriendWindowTest, OpeningAsksForTheListAndDrawsOneRowPerFriend) {
    auto window = OpenWithList();
    ASSERT_TRUE(window);
    EXPECT_GE(server.Requests<Message::CS_ReqFriends>().size(), 1u);
    EXPECT_EQ(window->tip()->text(), "");
    UIFriendItem* bob = Row(*window, 0);
    UIFriendItem* cid = Row(*window, 1);
    ASSERT_TRUE(bob && cid);
    EXPECT_EQ(bob->m_TxtName->text(), "Bob");
    EXPECT_EQ(bob->m_TxtLv->text(), "1");
    EXPECT_FALSE(Shown(bob->m_TxtState.get()));
    EXPECT_EQ(Buttons(*bob), (std::vector<std::string>{"btn_sendgift", "btn_receivegift", "btn_home"}));
    EXPECT_EQ(Buttons(*cid), (std::vector<std::string>{"btn_cantsendgift", "btn_receivedgift", "btn_home"}));
    // A player's name is drawn as typed.
    EXPECT_FALSE(cid->m_TxtName->supportRichText());
}

TEST_F(FriendWindowTest, TheButtonsFollowTheAccountsCountsAndRowsWithoutAUuidOfferNothing) {
    // Bob's own flags still allow both gifts, so his blocked buttons below can only come from the
    // account's counts being used up.
    friends.set_sendenergyleftcount(0);
    friends.set_getenergyleftcount(0);
    friends.mutable_friends(1)->set_uuid(0);  // only a social id so far
    auto window = OpenWithList();
    ASSERT_TRUE(window);
    EXPECT_EQ(Buttons(*Row(*window, 0)),
              (std::vector<std::string>{"btn_cantsendgift", "btn_receivedgift", "btn_home"}));
    EXPECT_TRUE(Buttons(*Row(*window, 1)).empty());
}

TEST_F(FriendWindowTest, AnEmptyListShowsTheEmptyText) {
    friends.clear_friends();
    auto window = Open<UIFriend>();
    ASSERT_TRUE(window);
    // Waits for the request and not for the list, whose size is zero before the answer as well as
    // after it.
    ASSERT_TRUE(StepUntil([&] { return !server.Requests<Message::CS_ReqFriends>().empty(); }));
    Frames(3);
    EXPECT_EQ(window->scroll()->DataCount(), 0);
    EXPECT_EQ(window->tip()->text(), "");  // the text table has no entry: its default
}

TEST_F(FriendWindowTest, SendingEnergyShowsTheDialogOnlyWhenTheServerAccepts) {
    int code = 7;
    // Holds code by reference, so the one handler refuses the first tap with 7 and accepts the
    // second once code is 0.
    server.On<Message::CS_SendGiftEnergy>([&](const auto& request, auto& reply) {
        Message::SC_SendGiftEnergy answer;
        answer.set_code(code);
        answer.mutable_friend_()->set_uuid(request.uuid());
        answer.set_sendleftcount(2);
        reply.Add(answer);
    });
    auto window = OpenWithList();
    ASSERT_TRUE(window);
    TapAt(Row(*window, 0)->m_BtnSendGift.get());
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_SendGiftEnergy>().size() == 1; }));
    // Time for the refusal to be handled; without it the missing dialog would prove nothing.
    Frames(3);
    EXPECT_EQ(server.Requests<Message::CS_SendGiftEnergy>()[0].uuid(), kBob);
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIConfirmTip>());  // refused: no dialog

    code = 0;
    TapAt(Row(*window, 0)->m_BtnSendGift.get());
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().isUIShow<UIConfirmTip>(); }));
    EXPECT_EQ(Account::Instance().sendEnergyLeftCount, 2);
    EXPECT_EQ(Account::Instance().friendLogic().FriendList()[0]->cangift(), 0);
    Frames(2);
    // Two sends are still left, so it is Bob's own flag, now 0, that switched his button and not
    // the account's count.
    EXPECT_EQ(Buttons(*Row(*window, 0))[0], "btn_cantsendgift");
}

TEST_F(FriendWindowTest, CollectingAndVisitingGoToTheServer) {
    server.On<Message::CS_GetGiftEnergy>([](const auto& request, auto& reply) {
        Message::SC_GetGiftEnergy answer;
        answer.mutable_friend_()->set_uuid(request.uuid());
        answer.set_energy(55);
        answer.set_getleftcount(1);
        reply.Add(answer);
    });
    auto window = OpenWithList();
    ASSERT_TRUE(window);
    TapAt(Row(*window, 0)->m_BtnReceiveGift.get());
    // The count started at 2 and the answer sets 1, so this change shows that the answer was
    // handled.
    ASSERT_TRUE(StepUntil([] { return Account::Instance().getEnergyLeftCount == 1; }));
    EXPECT_EQ(server.Requests<Message::CS_GetGiftEnergy>().at(0).uuid(), kBob);
    Frames(2);
    EXPECT_EQ(Buttons(*Row(*window, 0))[1], "btn_receivedgift");

    TapAt(Row(*window, 1)->m_BtnHome.get());
    ASSERT_TRUE(StepUntil([&] { return !server.Requests<Message::CS_EnterFriendHome>().empty(); }));
    EXPECT_EQ(server.Requests<Message::CS_EnterFriendHome>()[0].frienduuid(), kCid);
    // Visiting a friend closes the window as well as sending the request.
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIFriend>());
}

}  // namespace
