/*
 * Drives GameServer from received bytes to handler calls and checks the state around them.
 * Receiving only queues a message; each StepFrame then takes one from the queue, shows the tip for
 * its code if the tables have one, and calls the handlers registered for its type in order.
 * Handlers may change that list while it is being walked, and several tests fix what happens then.
 * The rest cover Clear, a record that cannot be sent and the server clock, which frame time moves
 * on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "config/ErrorCodeConfig.h"
#include "config/TextConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/Ticker.h"
#include "net/GameServer.h"
#include "net/ServerTime.h"
#include "net/proto/Message.pb.h"
#include "support/GameServerTest.h"
#include "ui/framework/UIFloatTip.h"
#include "ui/framework/UIManager.h"

namespace {

using proto::Message;
using testing_support::FakeGameServer;

// A batch holding one record, framed by the fake server's own Reply so that the tests need not
// name an identifier.
template <class T>
std::vector<uint8_t> FrameOf(const T& record) {
    FakeGameServer::Reply reply;
    reply.Add(record);
    return reply.batch();
}

Message::SC_CraftItem CraftReply(int code) {
    Message::SC_CraftItem reply;
    reply.set_code(code);
    return reply;
}

// The text of the floating tip shown last, or "" when none was shown since the window manager was made.
std::string LatestTip() {
    // Asked first, so that merely looking for a tip does not go to Instance() when there is no
    // manager.
    if (!UIManager::HasInstance()) {
        return "";
    }
    const auto window = UIManager::Instance().GetWindow<UIFloatTip>();
    return window && window->data().size() == 1 ? window->data()[0].GetString() : "";
}

class GameServerDispatchTest : public testing_support::GameServerTest {
protected:
    void SetUp() override {
        // The base class prepares the surroundings first; the instance is looked up only after
        // that.
        GameServerTest::SetUp();
        game = &GameServer::Instance();
    }
    void Receive(const std::vector<uint8_t>& frame) { game->DataRecived(frame); }

    GameServer* game = nullptr;
};

// Notes each call as text with the message's value, such as "A1", so one comparison covers both
// order and content. The handlers that change registrations go through `game`, which is null until
// a test sets it. This is not engine::Log, which the tests write out in full.
struct Log {
    std::vector<std::string> calls;
    GameServer* game = nullptr;
    void A(const Message::SC_CraftItem& m) { calls.push_back("A" + std::to_string(m.code())); }
    void B(const Message::SC_CraftItem& m) { calls.push_back("B" + std::to_string(m.code())); }
    void OnceA(const Message::SC_CraftItem& m) {
        calls.push_back("onceA" + std::to_string(m.code()));
        game->UnRegister(this, &Log::OnceA);
    }
    void OnceB(const Message::SC_CraftItem& m) {
        calls.push_back("onceB" + std::to_string(m.code()));
        game->UnRegister(this, &Log::OnceB);
    }
    // The order matters: it leaves the list before B joins, so B ends up in the place just freed.
    void AddsB(const Message::SC_CraftItem& m) {
        calls.push_back("addsB" + std::to_string(m.code()));
        game->UnRegister(this, &Log::AddsB);
        game->Register(this, &Log::B);
    }
    void Throws(const Message::SC_CraftItem&) {
        // Noted before the throw, so that a test can see the handler was reached.
        calls.push_back("throws");
        throw std::runtime_error("handler broke");
    }
    void Login(const Message::SC_Login& m) { calls.push_back("login" + std::to_string(m.level())); }
};

TEST_F(GameServerDispatchTest, TheInstanceIsOneKeptObjectNamedGameServer) {
    EXPECT_EQ(&GameServer::Instance(), game);
    engine::GameObject* object = engine::GameObject::Find("GameServer");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<GameServer>(), game);
}

TEST_F(GameServerDispatchTest, OneMessagePerFrameInArrivalOrder) {
    Log log;
    game->Register(&log, &Log::A);
    Receive(FrameOf(CraftReply(1)));
    Receive(FrameOf(CraftReply(2)));
    Receive(FrameOf(CraftReply(3)));
    EXPECT_TRUE(log.calls.empty());
    StepFrame();
    EXPECT_EQ(log.calls, std::vector<std::string>{"A1"});
    StepFrame();
    StepFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A1", "A2", "A3"}));
}

TEST_F(GameServerDispatchTest, DuplicateRegistrationsRunTwiceAndUnRegisterRemovesOne) {
    Log log;
    game->Register(&log, &Log::A);
    game->Register(&log, &Log::A);
    game->Register(&log, &Log::B);
    Receive(FrameOf(CraftReply(0)));
    StepFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A0", "A0", "B0"}));

    log.calls.clear();
    // Takes away one of the two A entries; the other still runs for the next message.
    game->UnRegister(&log, &Log::A);
    Log other;
    game->UnRegister(&other, &Log::B);  // another object: not registered, nothing happens
    Receive(FrameOf(CraftReply(1)));
    StepFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A1", "B1"}));

    game->UnRegister(&log, &Log::A);
    game->UnRegister(&log, &Log::B);
    // With no handler left, the next message must still leave the queue, or it would block those
    // behind it.
    EXPECT_EQ(game->handlerCount(61), 0u);
    Receive(FrameOf(CraftReply(2)));
    StepFrame();
    EXPECT_EQ(game->pendingMessages(), 0u);
}

// The pass walks the list by position. OnceA at 0 removes itself, OnceB slides from 1 to 0, and
// the pass goes on at 1, which is now the end. OnceB is therefore passed over for message 1 and
// gets message 2.
TEST_F(GameServerDispatchTest, SelfRemovingHandlersShiftTheNextOneToTheNextMessage) {
    Log log;
    log.game = game;
    game->Register(&log, &Log::OnceA);
    game->Register(&log, &Log::OnceB);
    Receive(FrameOf(CraftReply(1)));
    Receive(FrameOf(CraftReply(2)));
    StepFrame();
    EXPECT_EQ(log.calls, std::vector<std::string>{"onceA1"});
    StepFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"onceA1", "onceB2"}));
}

// B joins the list during the pass for message 4 but first runs for message 5. AddsB removes
// itself from position 1, B moves in there, and the pass goes on at 2, the end of a list of two.
TEST_F(GameServerDispatchTest, AHandlerAddedDuringThePassRunsInThatPass) {
    Log log;
    log.game = game;
    game->Register(&log, &Log::A);
    game->Register(&log, &Log::AddsB);
    Receive(FrameOf(CraftReply(4)));
    StepFrame();
    // AddsB left position 1 and B took its place at the end of the list: the pass reads the length anew.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A4", "addsB4"}));
    log.calls.clear();
    Receive(FrameOf(CraftReply(5)));
    StepFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A5", "B5"}));
}

// A stands behind Throws and so runs for neither message. The exception is caught and logged, the
// throwing handler stays registered, and the queue still moves on by one message a frame.
TEST_F(GameServerDispatchTest, AThrowingHandlerEndsOnlyThatMessage) {
    Log log;
    game->Register(&log, &Log::Throws);
    game->Register(&log, &Log::A);
    Receive(FrameOf(CraftReply(1)));
    Receive(FrameOf(CraftReply(2)));
    engine::Log::Capture capture;
    StepFrame();
    EXPECT_EQ(log.calls, std::vector<std::string>{"throws"});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "handler broke"));
    StepFrame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"throws", "throws"}));
    EXPECT_EQ(game->pendingMessages(), 0u);
}

TEST_F(GameServerDispatchTest, TheCodeTipShowsBeforeTheHandlersWhetherOrNotAnyIsRegistered) {
    // A code becomes a tip in two steps: 14 leads to the text ID FAR, and FAR to "Too far away".
    // Code 0 is given a text to show that the table decides, not the value 0.
    TextConfig::Instance().Initialize(
        R"({"texts":[{"ID":"FAR","VALUE_EN":"Too far away"},{"ID":"OK","VALUE_EN":"Done"}]})");
    ErrorCodeConfig::Instance().Initialize(
        R"({"errorcodes":[{"code":14,"text":"FAR"},{"code":0,"text":"OK"}]})");
    std::string tipSeenByHandler;
    struct Probe {
        std::string* seen;
        // Reads the tip from inside the handler, the only place that can tell whether it was shown
        // first.
        void On(const Message::SC_Attack&) { *seen = LatestTip(); }
    } probe{&tipSeenByHandler};
    game->Register(&probe, &Probe::On);

    Message::SC_Attack attack;
    attack.set_code(14);
    Message::SC_Login login;  // no code field at all
    login.set_level(2);
    // Frame by frame: the tip each message leaves (the window keeps the newest text until its layout is up).
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> steps = {
        {FrameOf(attack), "Too far away"},
        {FrameOf(CraftReply(3)), ""},  // no text for 3
        {FrameOf(login), ""},          // never a tip, although code 0 has a text
        {FrameOf(Message::SC_Mail_List{}), ""},
        {FrameOf(CraftReply(0)), "Done"},  // no handler; code 0 has a text in this table
    };
    for (const auto& [frame, tip] : steps) {
        SCOPED_TRACE(tip);
        // Drops the manager together with its tip. Otherwise the steps that expect "" could read
        // the text of an earlier one.
        UIManager::ClearInstance();
        Receive(frame);
        StepFrame();
        EXPECT_EQ(LatestTip(), tip);
    }
    EXPECT_EQ(tipSeenByHandler, "Too far away");
}

TEST_F(GameServerDispatchTest, ClearForgetsTheLoginAndReceivedMessagesButKeepsHandlers) {
    Log log;
    game->Register(&log, &Log::Login);
    Message::SC_Login login;
    login.set_level(3);
    // Still queued when Clear runs, so it is dropped. Only the login received afterwards reaches
    // the handler, hence one "login3" and not two.
    Receive(FrameOf(login));
    game->SetGuid(99);
    game->token = "t";
    game->Clear();
    EXPECT_EQ(game->pendingMessages(), 0u);
    EXPECT_EQ(game->guid, 0);
    EXPECT_TRUE(game->token.empty());
    Receive(FrameOf(login));
    StepFrame();
    EXPECT_EQ(log.calls, std::vector<std::string>{"login3"});
}

TEST_F(GameServerDispatchTest, HandlersBoundToASharedObjectStopWithIt) {
    auto log = std::make_shared<Log>();
    game->Register(MessageHandler<Message::SC_CraftItem>(log, &Log::A));
    // Watches whether the registration keeps the object alive. It must not: once log is reset the
    // object is gone, and the second message has to pass by the handler without calling into it.
    std::weak_ptr<Log> watch = log;
    std::vector<std::string> seen;
    Receive(FrameOf(CraftReply(1)));
    StepFrame();
    // Copied while the object still exists, since its list of calls goes with it.
    seen = log->calls;
    log.reset();
    Receive(FrameOf(CraftReply(2)));
    StepFrame();
    EXPECT_EQ(seen, std::vector<std::string>{"A1"});
    EXPECT_TRUE(watch.expired());
}

TEST_F(GameServerDispatchTest, ARecordWithoutIdentifierIsNotSent) {
    engine::Log::Capture capture;
    game->Send(proto::BagProto{});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no message id for BagProto"));
    // Ten frames give a queued request time to go out, so a count of 0 does not come from looking
    // too early.
    for (int i = 0; i < 10; ++i) {
        StepFrame();
    }
    EXPECT_EQ(server.postCount(), 0u);
}

TEST_F(GameServerDispatchTest, TheServerClockRunsOnFrameTimeBetweenReplies) {
    game->serverTime().Sync(100);
    // Ten seconds of 50 ms frames.
    for (int i = 0; i < 200; ++i) {
        StepFrame(0.05f);
    }
    // 200 * 0.05 s makes 10 s, so 110 is expected. 109 is allowed because the float steps may add
    // up to just under the tenth second.
    EXPECT_GE(game->time(), 109);
    EXPECT_LE(game->time(), 110);
    // A sync sets the clock outright, backwards as well as forwards.
    game->serverTime().Sync(50);
    EXPECT_EQ(game->time(), 50);
}

TEST_F(GameServerDispatchTest, TheServerClockRunsPastTheThirtyTwoBitRange) {
    game->serverTime().Sync(2147483647);
    // A little over a second per frame, so that rounding cannot cost a tick: 2147483647 + 3 =
    // 2147483650.
    for (int i = 0; i < 3; ++i) StepFrame(1.001f);
    EXPECT_EQ(game->time(), int64_t{2147483650});
    game->serverTime().Sync(std::numeric_limits<int64_t>::max());
    // Adding 1 here would be signed overflow, so the clock has to check for the top before it
    // adds.
    StepFrame(1.001f);
    EXPECT_EQ(game->time(), std::numeric_limits<int64_t>::max()) << "the tick stops at the top";
}

}  // namespace
