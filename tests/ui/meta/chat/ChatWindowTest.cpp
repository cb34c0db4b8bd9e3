/*
 * Drives the chat window from taps and typed text through to a broker, and checks both ends: a raw
 * peer reads what the window published and publishes what the window must show. SetUp answers the
 * friend request, logs in and waits for the friend list, so a test starts with friends known but
 * no window open. World chat uses the topic "world_channel", while a private message goes to the
 * topic named by the receiver's uuid. Answers arrive some frames later, so the tests wait with
 * Until on a visible result and use a fixed number of frames mainly to show that nothing more
 * happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/FieldConfig.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "social/ChatManager.h"
#include "social/FriendLogic.h"
#include "support/ChatTest.h"
#include "support/ui/MetaWindowTest.h"
#include "ui/framework/UIFloatTip.h"
#include "ui/meta/ChatScrollItem.h"
#include "ui/meta/UIChat.h"
#include "ui/meta/UIChatItem.h"
#include "ui/meta/UIChatPanel.h"
#include "ui/meta/UIFriendChatPanel.h"
#include "ui/meta/UIWorldChatPanel.h"

namespace {

using proto::Message;
using testing_support::MqttPeer;

// The chat window of the sample layouts, logged in as player 77 with friends 555 ("Fay") and 556 ("Gil"), the
// chat connection on the program's real broker and a raw peer on it; the world contacts are 901 and 902.
class ChatWindowTest : public social_test::ChatTestOf<ui_test::MetaWindowTest> {
protected:
    // The second friend in the server's answer, so the one not selected when the friend panel
    // opens; the first, kFriend, is.
    static constexpr int64_t kOther = 556;

    // The handlers are set before the login and before any window opens, so a request finds its
    // answer ready. A fatal assertion only leaves the function it stands in, which is why the
    // helpers are wrapped in ASSERT_NO_FATAL_FAILURE: without it SetUp would go on after a failed
    // login.
    void SetUp() override {
        ChatTestOf::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            SetUpWindows({"chat/uichat", "chat/uiworldchatpanel", "chat/uifriendchatpanel",
                          "chat/uichatpanel", "chat/uichatfrienditem", "chat/chatitem"}));
        FieldConfig::Instance().Initialize(R"({"fields":[{"id":100,"isHome":true}]})");
        server.On<Message::CS_ReqFriends>([](const auto&, auto& reply) {
            Message::SC_ReqFriends answer;
            // The order matters: the tests expect Fay to be selected first and take Gil from
            // friends()[1].
            for (const auto& [uuid, name] :
                 {std::pair<int64_t, const char*>{kFriend, "Fay"}, {kOther, "Gil"}}) {
                proto::BaseFrdInfo* entry = answer.add_friends();
                entry->set_uuid(uuid);
                entry->set_name(name);
                entry->set_level(4);
            }
            reply.Add(answer);
        });
        // Read once, here, so a derived fixture has to change the flag before it calls this SetUp.
        // Without the handler the request is still recorded by the server, and a test can deliver
        // the answer itself.
        if (answerContacts)
            server.On<Message::CS_ReqSpecialFrdInfo>([](const auto&, auto& reply) { reply.Add(Contacts()); });
        ChatManager::Instance().Init();
        ASSERT_NO_FATAL_FAILURE(LogIn());
        ASSERT_NO_FATAL_FAILURE(Ready());
        // Registered before the request goes out, so that the friend list is filled from the
        // answer the next lines wait for.
        Account::Instance().friendLogic().RegisterMsg();
        GameServer::Instance().Send(Message::CS_ReqFriends());
        ASSERT_TRUE(Until([] { return Account::Instance().friendLogic().FriendList().size() == 2; }));
    }
    // Shared by the server's handler and by the test that delivers the answer by hand. One name
    // carries a colour tag, so that a test can tell a name drawn as typed from one drawn as
    // markup.
    static Message::SC_ReqSpecialFrdInfo Contacts() {
        Message::SC_ReqSpecialFrdInfo answer;
        for (int64_t uuid : {901, 902}) {
            proto::BaseFrdInfo* entry = answer.add_frdlist();
            entry->set_uuid(uuid);
            entry->set_name(uuid == 901 ? "<color=red>Gus</color>" : "Hal");
            entry->set_level(7);
        }
        return answer;
    }
    // Returns null if the window did not open, which callers check with ASSERT_TRUE. The wait uses
    // EXPECT because gtest's fatal assertions need a function returning void; after a timeout the
    // window is still returned and the test is already marked as failed.
    std::shared_ptr<UIChat> OpenChat() {
        auto window = Open<UIChat>();
        if (!window) return nullptr;
        EXPECT_TRUE(Until([&] { return window->worldPanel() && window->worldPanel()->ready(); }));
        return window;
    }
    // The world and the friend panel each hold a UIChatPanel with the input and the rows. The
    // argument must be one of these two and not null, as the second cast is dereferenced
    // unchecked; wait for the panel first.
    static UIChatPanel& View(const std::shared_ptr<UIWidget>& panel) {
        if (auto world = std::dynamic_pointer_cast<UIWorldChatPanel>(panel)) return *world->chatPanel();
        return *std::dynamic_pointer_cast<UIFriendChatPanel>(panel)->chatPanel();
    }
    // Focuses the input field with a tap and types `text` into it.
    void Type(UIChatPanel& view, const std::string& text) {
        TapAt(view.inputField());
        engine::Input::InjectText(text);
        // The injected text is taken in during a frame, so callers can read content() right after
        // this returns.
        Frame();
    }
    void Send(UIChatPanel& view) { TapAt(view.GetComponent<engine::ui::Button>("sendBtn")); }
    // (bubble, name, message) of the rows shown, oldest first.
    static std::vector<std::string> Rows(const UIChatPanel& view) {
        std::vector<std::string> rows;
        for (const auto& item : view.items()) {
            const ChatScrollItem* row = item.get();
            // Rows without a bubble are skipped, so the size of the result counts filled rows, not
            // the places in items().
            if (!row || !row->current()) continue;
            // A row marks its side by which bubble is current: if it is the one self() returns,
            // the message is the player's own, as in "self:Ada:hello all".
            rows.push_back(std::string(row->current() == row->self() ? "self:" : "other:") +
                           row->current()->m_NameTxt->text() + ":" + row->current()->m_MsgTxt->text());
        }
        return rows;
    }

    bool answerContacts = true;
};

TEST_F(ChatWindowTest, AWorldMessageGoesToTheBrokerAndComesBackIntoTheWorldPanel) {
    MqttPeer peer = Peer();
    // Subscribed before anything is sent, since a broker passes an ordinary message only to those
    // subscribed when it arrives.
    ASSERT_TRUE(peer.Subscribe(Topic("world_channel")));
    auto window = OpenChat();
    ASSERT_TRUE(window);
    auto world = std::dynamic_pointer_cast<UIWorldChatPanel>(window->worldPanel());
    ASSERT_TRUE(Until([&] { return world->items().size() == 2; }));
    EXPECT_TRUE(world->items()[0]->toggle()->isOn());
    EXPECT_EQ(world->items()[0]->nameText()->text(), "<color=red>Gus</color>");
    // The tag in the text above proves little alone, as text() gives the raw string; this flag is
    // what keeps it from being drawn as colour.
    EXPECT_FALSE(world->items()[0]->nameText()->supportRichText());
    EXPECT_EQ(Account::Instance().friendLogic().SpecialFriendList().size(), 2u);

    UIChatPanel& view = View(world);
    Type(view, "hello all");
    EXPECT_EQ(view.content(), "hello all");
    Send(view);
    EXPECT_EQ(view.content(), "");
    ASSERT_TRUE(peer.WaitForMessages(1));
    // The quotes are part of the search, so the text must be a complete JSON string and not a
    // piece of a longer one.
    EXPECT_NE(peer.messages()[0].payload.find("\"hello all\""), std::string::npos);
    ASSERT_TRUE(Until([&] { return Rows(view).size() == 1; }));
    EXPECT_EQ(Rows(view)[0], "self:Ada:hello all");

    ASSERT_TRUE(peer.Publish(Topic("world_channel"), Record("world_channel", "<b>hi</b>"), 1));
    ASSERT_TRUE(Until([&] { return Rows(view).size() == 2; }));
    EXPECT_EQ(Rows(view)[1], "other:Peer:<b>hi</b>");
    EXPECT_FALSE(view.items()[1]->current()->m_MsgTxt->supportRichText());
}

TEST_F(ChatWindowTest, APrivateMessageShowsAtOnceGoesOutAtLevelOneAndTheAnswerComesBack) {
    MqttPeer peer = Peer();
    // The peer listens on the friend's topic, "555", where the outgoing message lands; the answer
    // further down is published to "77", the player's own.
    ASSERT_TRUE(peer.Subscribe(Topic(std::to_string(kFriend))));
    auto window = OpenChat();
    ASSERT_TRUE(window);
    TapAt(window->tabs()[1]->m_Normal.get());
    // The friend panel may not exist until its tab was tapped, so the wait tests the pointer
    // before it asks for ready().
    ASSERT_TRUE(Until([&] { return window->friendPanel() && window->friendPanel()->ready(); }));
    auto panel = std::dynamic_pointer_cast<UIFriendChatPanel>(window->friendPanel());
    ASSERT_TRUE(Until([&] { return panel->currentFriend() == kFriend; }));
    EXPECT_EQ(window->currentPanel(), window->friendPanel());
    EXPECT_FALSE(window->worldPanel()->selfVisible());

    UIChatPanel& view = View(panel);
    Type(view, "see you");
    engine::Input::InjectKeyDown(engine::KeyCode::Return);  // held: sends once, the input is empty after
    Frames(3);
    engine::Input::InjectKeyUp(engine::KeyCode::Return);
    ASSERT_TRUE(peer.WaitForMessages(1));
    EXPECT_EQ(peer.messages()[0].qos, 1);
    ASSERT_TRUE(Until([&] { return Rows(view).size() == 1; }));
    EXPECT_EQ(Rows(view)[0], "self:Ada:see you");

    // The last argument of Record names Fay as sender, which files the answer under the friend now
    // selected.
    ASSERT_TRUE(peer.Publish(Topic("77"), Record("77", "ok", std::to_string(kFriend)), 1));
    ASSERT_TRUE(Until([&] { return Rows(view).size() == 2; }));
    EXPECT_EQ(Rows(view)[1], "other:Peer:ok");
    // Still one after the whole exchange: the key was held for three frames without sending again,
    // and the answer went to another topic than the one this peer reads.
    EXPECT_EQ(peer.received(), 1u);
}

TEST_F(ChatWindowTest, TheInputHoldsFiftyNineCodePointsAndAnEmptyInputSendsNothing) {
    MqttPeer peer = Peer();
    ASSERT_TRUE(peer.Subscribe(Topic("world_channel")));
    auto window = OpenChat();
    ASSERT_TRUE(window);
    UIChatPanel& view = View(window->worldPanel());
    // Sent while the input is still empty. A message from this tap would be the peer's first, so
    // the payload check below would fail as well as the count.
    Send(view);
    std::string text;
    // 59 of these make 118 bytes, so a limit that counted bytes instead of code points would cut
    // the text short.
    for (int i = 0; i < 59; ++i) text += "\xC3\xA9";  // two bytes each
    Type(view, text);
    EXPECT_EQ(view.content(), text);
    // The sixtieth code point: it must change neither the panel's content nor the field's own
    // text.
    Type(view, "x");
    EXPECT_EQ(view.content(), text);
    EXPECT_EQ(view.inputField()->text(), text);
    Send(view);
    ASSERT_TRUE(peer.WaitForMessages(1));
    EXPECT_NE(peer.messages()[0].payload.find(text), std::string::npos);
    EXPECT_FALSE(peer.WaitForMessages(2, std::chrono::milliseconds(200)));
}

TEST_F(ChatWindowTest, PayloadsThatAreNotChatRecordsAreDroppedAndTheNextGoodOneArrives) {
    auto window = OpenChat();
    ASSERT_TRUE(window);
    UIChatPanel& view = View(window->worldPanel());
    MqttPeer peer = Peer();
    engine::Log::Capture log;
    const std::string topic = Topic("world_channel");
    // Text that is no JSON, an array in place of an object, a missing channel, a content that is a
    // number, an empty payload, and broken UTF-8: 0xC3 opens a two-byte sequence, but 0x28 cannot
    // continue it.
    const std::vector<std::string> bad = {
        "not json",
        "[1,2]",
        R"({"senderName":"x","content":"no channel"})",
        R"({"channel":"world_channel","content":5})",
        "",
        std::string("{\"channel\":\"world_channel\",\"content\":\"\xC3\x28\"}")};
    for (const std::string& payload : bad) ASSERT_TRUE(peer.Publish(topic, payload, 1));
    // Sent last by the same peer on the same topic, so the bad ones come before it. Once it shows
    // they have had their turn, and the ten extra frames would reveal a late row.
    ASSERT_TRUE(peer.Publish(topic, Record("world_channel", "good"), 1));
    ASSERT_TRUE(Until([&] { return !Rows(view).empty(); }));
    Frames(10);
    EXPECT_EQ(Rows(view), std::vector<std::string>{"other:Peer:good"});
    // A lower bound for six payloads: the test leaves open which of them are dropped without a
    // warning.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 4u);
}

TEST_F(ChatWindowTest, TeamSaysComingSoonAndAContactRowVisitsFromHome) {
    auto window = OpenChat();
    ASSERT_TRUE(window);
    // Kept to compare by identity: tapping the team tab must leave both the tab and the panel as
    // they were.
    const auto* world = window->currentTab();
    TapAt(window->tabs()[2]->m_Normal.get());
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIFloatTip>());
    EXPECT_EQ(window->currentTab(), world);
    EXPECT_EQ(window->currentPanel(), window->worldPanel());

    auto panel = std::dynamic_pointer_cast<UIWorldChatPanel>(window->worldPanel());
    ASSERT_TRUE(Until([&] { return panel->items().size() == 2; }));
    TapAt(panel->items()[1]->visitButton());
    ASSERT_TRUE(Until([&] { return !server.Requests<Message::CS_EnterFriendHome>().empty(); }));
    EXPECT_EQ(server.Requests<Message::CS_EnterFriendHome>()[0].frienduuid(), 902);
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIChat>());
}

TEST_F(ChatWindowTest, TheWorldHistoryFillsRowByRowAndTheTwentyFirstRowTakesTheOldestsPlace) {
    MqttPeer peer = Peer();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(peer.Publish(Topic("world_channel"), Record("world_channel", std::to_string(i)), 1));
    ASSERT_TRUE(Until(
        [] { return ChatManager::Instance().GetMessageListFromChannel("world_channel").size() == 20; }));
    auto window = OpenChat();
    ASSERT_TRUE(window);
    UIChatPanel& view = View(window->worldPanel());
    // At 0.2 s a row, half a second gives two or three rows. The bounds of one and four leave room
    // for the frames that passed while the window opened, yet still fail if all twenty appear at
    // once.
    for (int i = 0; i < 30; ++i) ChatTestOf::Frame();  // half a second: a row each 0.2 s
    EXPECT_GE(Rows(view).size(), 1u);
    EXPECT_LE(Rows(view).size(), 4u);
    ASSERT_TRUE(Until([&] { return Rows(view).size() == 20; }));
    EXPECT_EQ(Rows(view).front(), "other:Peer:0");

    ASSERT_TRUE(peer.Publish(Topic("world_channel"), Record("world_channel", "new"), 1));
    ASSERT_TRUE(Until([&] { return Rows(view).back() == "other:Peer:new"; }));
    EXPECT_EQ(Rows(view).size(), 20u);
    // The list stays at twenty: "new" enters at the end, "0" drops out, and "1" is now the oldest.
    EXPECT_EQ(Rows(view).front(), "other:Peer:1");
}

TEST_F(ChatWindowTest, ARecordFromAFriendWhoIsNotSelectedShowsWhenThatFriendIsSelected) {
    MqttPeer peer = Peer();
    auto window = OpenChat();
    ASSERT_TRUE(window);
    TapAt(window->tabs()[1]->m_Normal.get());
    ASSERT_TRUE(Until([&] { return window->friendPanel() && window->friendPanel()->ready(); }));
    auto panel = std::dynamic_pointer_cast<UIFriendChatPanel>(window->friendPanel());
    ASSERT_TRUE(Until([&] { return panel->friends().size() == 2 && panel->currentFriend() == kFriend; }));
    UIChatPanel& view = View(panel);

    ASSERT_TRUE(peer.Publish(Topic("77"), Record("77", "from Gil", std::to_string(kOther)), 1));
    // The record is stored under the player's own channel whoever sent it, so this wait proves it
    // arrived before the test checks that Fay's view stays empty.
    ASSERT_TRUE(Until([] { return ChatManager::Instance().GetMessageListFromChannel("77").size() == 1; }));
    Frames(3);
    EXPECT_TRUE(Rows(view).empty());

    TapAt(panel->friends()[1]->toggle());
    EXPECT_EQ(panel->currentFriend(), kOther);
    ASSERT_TRUE(Until([&] { return Rows(view).size() == 1; }));
    EXPECT_EQ(Rows(view)[0], "other:Peer:from Gil");
}

class ChatWindowLateAnswerTest : public ChatWindowTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which reads the flag when it registers the handlers.
        answerContacts = false;
        ChatWindowTest::SetUp();
    }
};

TEST_F(ChatWindowLateAnswerTest, AContactAnswerAfterTheWindowClosedIsNotHandled) {
    auto window = OpenChat();
    ASSERT_TRUE(window);
    // The request must be out before the window closes; otherwise the answer below would not be a
    // late one.
    ASSERT_TRUE(Until([&] { return !server.Requests<Message::CS_ReqSpecialFrdInfo>().empty(); }));
    UIManager::Instance().Do<UIChat>(UICmd::Close);
    Frames(2);
    // Drops the test's own reference, which would otherwise keep the closed window alive when the
    // answer comes.
    window.reset();
    Deliver(Contacts());
    Frames(3);
    EXPECT_TRUE(Account::Instance().friendLogic().SpecialFriendList().empty());
}

}  // namespace
