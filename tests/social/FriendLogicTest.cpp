/*
 * Tests FriendLogic between the fake social SDK and the scripted game server. The social friend
 * list becomes provisional rows and a list of tokens, which is sent to the server; the server's
 * friend reply then replaces the rows. Token requests made before login wait on a retry timer, and
 * gift and share replies change the account's counters and energy. Tests script the server's
 * answer first, then send, then step frames until the reply has been handled.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "sdk/SDKManager.h"
#include "social/FriendLogic.h"
#include "startup/GameManager.h"
#include "support/FakeSdks.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using game_test::EventRecorder;
using proto::Message;

class FriendLogicTest : public game_test::GameNetTest {
protected:
    // Used as the key of the scripted social answer, so it has to equal the query the adapter
    // builds, field order included.
    static constexpr const char* kFriendsQuery =
        "me/friends?fields=id,first_name,last_name,gender,locale,picture.type(large),email";

    static EH::FriendLogic& friends() { return Account::Instance().friendLogic(); }

    // A guest login over the game server, taken to its end as the launcher's handler does.
    void LogIn(int energy = 100) {
        auto reply = game_test::LoginReply();
        reply.set_energy(energy);
        // The maximum is fixed at 150 for every test; the share test relies on it as the cap.
        reply.set_maxenergy(150);
        server.Answer<Message::CS_Login>(reply);
        Account::Instance().Login();
        ASSERT_TRUE(StepUntil([] { return Account::self() != nullptr; }));
        GameManager::Instance().OnLoginSuccess(Args{true});
    }
    // A social login whose friend list answers `reply`.
    void SocialLogIn(const std::string& reply) {
        // The login result and the friend list are scripted before login, so both are there as
        // soon as the adapter asks. A test that needs a game account calls LogIn first.
        sdks.social->loginResult.userId = "10001";
        sdks.social->graph[kFriendsQuery] = {reply, ""};
        SDKManager::Instance().initSDK(PlatformType::PT_FB, nullptr);
        SDKManager::Instance().login(std::nullopt, nullptr);
        Frames(2);
        ASSERT_TRUE(SDKManager::Instance().getIsLoggedIn());
    }
    // Every token list the server was sent.
    std::vector<std::vector<std::string>> Tokens() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& request : server.Requests<Message::CS_Friend_Tokens>())
            out.emplace_back(request.tokens().begin(), request.tokens().end());
        return out;
    }
    void AnnounceTokens() {
        friends().reqGetFriendInfoList();
        // Waits for the first announcement of a test. Once one has been sent this holds at once,
        // so tests that announce again wait for a count of two themselves.
        ASSERT_TRUE(StepUntil([&] { return !Tokens().empty(); }));
    }
    // The friend window asks for the list; the server answers with `reply`.
    void ReceiveFriends(const Message::SC_ReqFriends& reply) {
        server.Answer<Message::CS_ReqFriends>(reply);
        // The recorder has to exist before the request goes out, or the event could be missed. The
        // result of the wait is not checked: if no event comes, stepping ends after two seconds
        // and the caller judges the list.
        EventRecorder updated("update_friend_list");
        GameServer::Instance().Send(Message::CS_ReqFriends());
        StepUntil([&] { return updated.count() == 1; }, std::chrono::seconds(2));
    }
    static proto::BaseFrdInfo Entry(int64_t uuid, int status, const std::string& token = "",
                                    const std::string& name = "") {
        proto::BaseFrdInfo entry;
        entry.set_uuid(uuid);
        entry.set_status(status);
        entry.set_token(token);
        entry.set_name(name);
        // Both gift flags start at 1, so a reply that was applied shows as a change to 0.
        entry.set_cangift(1);
        entry.set_havegift(1);
        return entry;
    }
    static std::vector<int64_t> Uuids() {
        std::vector<int64_t> out;
        for (const auto& row : friends().FriendList()) out.push_back(row->uuid());
        return out;
    }

    // Installed for the whole test: a member lives from before SetUp to after TearDown.
    testing_support::FakeSdks sdks;
};

TEST_F(FriendLogicTest, AGuestsTokensWaitForTheLoginWithOneTimerAndHandlersRegisterOnce) {
    // No account exists yet, so the request is kept and a timer retries it. Neither the three
    // seconds of retries nor the second request may add another timer.
    friends().reqGetFriendInfoList();
    EXPECT_TRUE(friends().retrying());
    TickSeconds(3);
    friends().reqFriendState({});
    EXPECT_TRUE(friends().retrying());
    LogIn();
    TickSeconds(1);
    EXPECT_FALSE(friends().retrying());
    ASSERT_TRUE(StepUntil([&] { return !Tokens().empty(); }));
    // A guest has no social friends, but the announcement is still sent: one request with an empty
    // token list.
    EXPECT_EQ(Tokens(), std::vector<std::vector<std::string>>{{}});
    EXPECT_TRUE(friends()._isSendFriendTokens);
    EXPECT_FALSE(friends()._isGetFriend);

    // Asked once more so that a registration made on each call would show up as a count above one.
    friends().reqFriendState({});
    for (uint32_t id :
         {MessageUtil::ToID<Message::SC_ReqFriends>(), MessageUtil::ToID<Message::SC_Share>(),
          MessageUtil::ToID<Message::SC_GetGiftEnergy>(), MessageUtil::ToID<Message::SC_SendGiftEnergy>()})
        EXPECT_EQ(GameServer::Instance().handlerCount(id), 1u) << id;
}

TEST_F(FriendLogicTest, SocialFriendsBecomeRowsUntilTheServerAnswersAndTheirIdsAreRemembered) {
    LogIn();
    SocialLogIn(R"({"data":[{"id":"11","first_name":"Bo","last_name":"Li",
        "picture":{"data":{"url":"https://pic/bo.jpg"}}},{"id":"22","first_name":"Cy","last_name":"Ma"}]})");
    AnnounceTokens();
    // The social ids serve as tokens, in the order of the answer, and are stored joined by an
    // underscore for runs in which the social list comes back empty.
    EXPECT_EQ(Tokens().back(), (std::vector<std::string>{"11", "22"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("friendUidList"), "11_22");
    ASSERT_EQ(friends().FriendList().size(), 2u);
    EXPECT_EQ(friends().FriendList()[0]->token(), "11");
    // These rows come from the social list alone, and that has no game uuid to give. They serve
    // until the server's reply arrives.
    EXPECT_FALSE(friends().FriendList()[0]->has_uuid());
    EXPECT_EQ(friends().FriendInfoList()[1].name, "Cy Ma");
    EXPECT_EQ(friends().getUserPictureByUserId("11"), "https://pic/bo.jpg");
    // 22 is a friend without a picture and 33 is no friend at all; both give an empty address.
    EXPECT_EQ(friends().getUserPictureByUserId("22"), "");
    EXPECT_EQ(friends().getUserPictureByUserId("33"), "");

    // Another social answer rebuilds the rows instead of adding to them.
    friends().reqGetFriendInfoList();
    ASSERT_TRUE(StepUntil([&] { return Tokens().size() == 2; }));
    EXPECT_EQ(friends().FriendList().size(), 2u);

    // The reply repeats uuid 501. The first entry wins, so the row keeps token 11 and the one
    // named "second of 501" is dropped. Online 502 moves ahead of offline 501. The name sent for
    // 501 gives way to "Bo Li", the social name found by token 11.
    Message::SC_ReqFriends reply;
    reply.set_sendenergyleftcount(4);
    reply.set_getenergyleftcount(6);
    *reply.add_friends() = Entry(501, 0, "11", "from server");
    *reply.add_friends() = Entry(502, 1, "22", "Cy");
    *reply.add_friends() = Entry(501, 1, "33", "second of 501");
    ReceiveFriends(reply);
    EXPECT_EQ(Uuids(), (std::vector<int64_t>{502, 501}));
    EXPECT_EQ(friends().FriendList()[1]->name(), "Bo Li");
    EXPECT_EQ(Account::Instance().sendEnergyLeftCount, 4);
    EXPECT_EQ(Account::Instance().getEnergyLeftCount, 6);
    EXPECT_TRUE(friends().IsFriend(501));
}

TEST_F(FriendLogicTest, AnEmptySocialListAnnouncesTheRememberedIds) {
    // Stands for ids remembered by an earlier run. The social list that follows is valid but
    // empty, so these are announced in its place.
    engine::PlayerPrefs::SetString("friendUidList", "11_22");
    LogIn();
    SocialLogIn(R"({"data":[]})");
    AnnounceTokens();
    EXPECT_EQ(Tokens().back(), (std::vector<std::string>{"11", "22"}));
    EXPECT_TRUE(friends()._isGetFriend);

    // A social answer that is not a list changes nothing and still announces.
    sdks.social->graph[kFriendsQuery] = {R"({"error":{"code":190}})", ""};
    friends().reqGetFriendInfoList();
    ASSERT_TRUE(StepUntil([&] { return Tokens().size() == 2; }));
    EXPECT_EQ(Tokens().back(), (std::vector<std::string>{"11", "22"}));
}

TEST_F(FriendLogicTest, TheListPutsOnlinePlayersFirstAndARefusedReplyKeepsIt) {
    LogIn();
    AnnounceTokens();
    Message::SC_ReqFriends reply;
    *reply.add_friends() = Entry(1, 0);
    *reply.add_friends() = Entry(2, 1);
    *reply.add_friends() = Entry(3, 0);
    *reply.add_friends() = Entry(4, 2);
    ReceiveFriends(reply);
    const auto order = Uuids();
    ASSERT_EQ(order.size(), 4u);
    // Statuses 1 and 2 both rank before 0, so uuids 2 and 4 take the first two places. They are
    // compared as a set because their order among themselves is not part of the check.
    EXPECT_EQ((std::set<int64_t>{order[0], order[1]}), (std::set<int64_t>{2, 4}));

    engine::Log::Capture log;
    Message::SC_ReqFriends refused;
    // A code other than 0 marks a refusal. Its entry with uuid 9 must not get into the list, even
    // though it is well formed.
    refused.set_code(3);
    *refused.add_friends() = Entry(9, 1);
    ReceiveFriends(refused);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "好友数据返回错误 code = 3"));
    EXPECT_EQ(Uuids(), order);
}

TEST_F(FriendLogicTest, GiftRepliesFollowTheServersCounters) {
    LogIn(90);
    AnnounceTokens();
    Message::SC_ReqFriends list;
    *list.add_friends() = Entry(1, 1);
    *list.add_friends() = Entry(2, 1);
    ReceiveFriends(list);

    struct Case {
        const char* name;
        int code;
        bool withFriend;
        bool applied;
    };
    // The two cases that must change nothing run first, while flags and counters still have their
    // starting values. The accepted one comes last because its changes would carry over into any
    // case after it.
    for (const Case& c : {Case{"refused", 2, true, false}, Case{"no friend", 0, false, false},
                          Case{"accepted", 0, true, true}}) {
        Message::SC_SendGiftEnergy sent;
        sent.set_code(c.code);
        sent.set_sendleftcount(2);
        // The sent gift names friend 2 and the received one friend 1, so mixing up the two
        // handlers or their rows would show in the flags below.
        if (c.withFriend) sent.mutable_friend_()->set_uuid(2);
        Message::SC_GetGiftEnergy got;
        got.set_code(c.code);
        got.set_getleftcount(5);
        got.set_energy(123);
        if (c.withFriend) got.mutable_friend_()->set_uuid(1);
        server.Answer<Message::CS_SendGiftEnergy>(sent);
        server.Answer<Message::CS_GetGiftEnergy>(got);
        // Taken before sending, so that the posts of earlier cases cannot satisfy the wait below.
        const size_t posts = server.postCount();
        GameServer::Instance().Send(Message::CS_SendGiftEnergy());
        GameServer::Instance().Send(Message::CS_GetGiftEnergy());
        // Both replies handled: the post was answered and nothing waits in the queue.
        ASSERT_TRUE(StepUntil([&] {
            return server.postCount() > posts && platform::HttpClient::Shared().inFlight() == 0 &&
                   GameServer::Instance().pendingMessages() == 0;
        }));
        EXPECT_EQ(friends().FriendList()[1]->cangift(), c.applied ? 0 : 1) << c.name;
        EXPECT_EQ(friends().FriendList()[0]->havegift(), c.applied ? 0 : 1) << c.name;
        // The reply's energy is the new total, not a gift to add.
        EXPECT_EQ(Account::Instance().energy, c.applied ? 123 : 90) << c.name;
        // The server's remaining counts are taken over as they are, 2 and 5. In the other cases
        // they stay at 0, although the refused reply carried the same numbers.
        EXPECT_EQ(Account::Instance().sendEnergyLeftCount, c.applied ? 2 : 0) << c.name;
        EXPECT_EQ(Account::Instance().getEnergyLeftCount, c.applied ? 5 : 0) << c.name;
    }
}

TEST_F(FriendLogicTest, AShareSendsTheRewardRequestAndItsReplyAddsEnergyUpToTheMaximum) {
    // Starts 10 below the maximum of 150, so the reward of an accepted share is cut off at 150.
    LogIn(140);
    AnnounceTokens();
    Account::Instance().shareLeftCount = 3;
    Message::SC_Share accepted;
    server.Answer<Message::CS_Share>(accepted);
    EventRecorder shared("facebook_share_success");
    EventRecorder energy("update_energy");
    friends().OnShareSuccess();
    // The share event and the stored flag come from the call itself, before any reply. Energy and
    // the remaining count change once the server has accepted.
    EXPECT_EQ(shared.count(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FB_share_Wall"), 1);
    ASSERT_TRUE(StepUntil([&] { return energy.count() == 1; }));
    EXPECT_EQ(Account::Instance().energy, 150);
    EXPECT_EQ(Account::Instance().shareLeftCount, 2);

    Message::SC_Share refused;
    refused.set_code(5);
    server.Answer<Message::CS_Share>(refused);
    engine::Log::Capture log;
    friends().OnShareSuccess();
    // Steps until the refusal has been logged, so the count is read after the reply was handled.
    // It stays at 2, while an accepted share would have lowered it to 1.
    ASSERT_TRUE(StepUntil([&] { return log.Contains(engine::LogLevel::Error, "分享获取体力返回code = 5"); }));
    EXPECT_EQ(Account::Instance().shareLeftCount, 2);
}

TEST_F(FriendLogicTest, StateTextsAndChatContacts) {
    // Just 0 and 1 have a text. Status 2 gives an empty one, although the friend list ranks such a
    // player among those online.
    for (const auto& [status, text] :
         std::vector<std::pair<int, std::string>>{{0, "<color=#ff2b01>Off-line</color>"},
                                                  {1, "<color=#4ebf02>On-line</color>"},
                                                  {2, ""},
                                                  {-1, ""}})
        EXPECT_EQ(EH::FriendLogic::getStateText(Entry(1, status)), text) << status;
    // Contacts are unique by uuid and the first one wins: the second entry with uuid 7 is ignored,
    // name and status included, and uuid 8 makes it two.
    friends().AddSpecialFriend(Entry(7, 1, "", "Met in chat"));
    friends().AddSpecialFriend(Entry(7, 0, "", "Same uuid"));
    friends().AddSpecialFriend(Entry(8, 0));
    ASSERT_EQ(friends().SpecialFriendList().size(), 2u);
    EXPECT_EQ(friends().SpecialFriendList()[0]->name(), "Met in chat");
    EXPECT_FALSE(friends().IsFriendFull());
}

}  // namespace
