/*
 * Drives GameServer against a fake HTTP server, one stepped game frame at a time. Tests queue
 * requests with Send and step frames until a condition holds. They then read what the server
 * recorded, what reached the handler in received, or what the reply left in the token and the
 * clock. Sends gather into a batch before they are posted, and replies pass through a queue before
 * dispatch, so a result is read only after the frames it needs have been stepped.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/Base64.h"
#include "framework/pool/PoolManager.h"
#include "net/GameServer.h"
#include "net/HttpRequest.h"
#include "net/proto/Message.pb.h"
#include "platform/http/HttpClient.h"
#include "startup/GameManager.h"
#include "support/GameServerTest.h"

namespace {

using proto::Message;
using testing_support::FakeGameServer;

// Target of the reply handler. Both vectors grow together, so index i in each belongs to the same
// reply, and the frame number lets a test tell delivery in one frame from delivery spread over
// several.
struct Received {
    std::vector<int> codes;
    std::vector<int64_t> frames;
    void OnCraft(const Message::SC_CraftItem& reply) {
        codes.push_back(reply.code());
        frames.push_back(engine::Time::frameCount());
    }
};

Message::CS_CraftItem Craft(int id) {
    Message::CS_CraftItem craft;
    craft.set_id(id);
    return craft;
}

Message::SC_CraftItem CraftReply(int code) {
    Message::SC_CraftItem reply;
    reply.set_code(code);
    return reply;
}

// GoogleTest builds a new fixture for each test, so received starts empty. Its address goes to
// Register, while game only points at the object Instance() returns and does not own it.
class GameServerTransportTest : public testing_support::GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        game = &GameServer::Instance();
    }
    GameServer* game = nullptr;
    Received received;
};

TEST_F(GameServerTransportTest, ARequestGoesOutAsOneFormPostAndItsReplyReachesTheHandlerOnALaterFrame) {
    // The code depends on the id that arrived: 42 is answered with 0 and anything else with 9. The
    // 0 expected further down therefore also shows that the id was read correctly on the server
    // side.
    server.On<Message::CS_CraftItem>([](const Message::CS_CraftItem& request, FakeGameServer::Reply& reply) {
        reply.Add(CraftReply(request.id() == 42 ? 0 : 9));
    });
    game->Register(&received, &Received::OnCraft);
    // Game time 2.5 s when the request leaves: clientTime is truncated to 2.
    for (int i = 0; i < 5; ++i) {
        StepFrame(0.5f);
    }
    game->Send(Craft(42));

    ASSERT_TRUE(StepUntil([&] { return !received.codes.empty(); }));
    const auto posts = server.posts();
    ASSERT_EQ(posts.size(), 1u);
    const FakeGameServer::Post& post = posts[0];
    // The size checks abort the test on failure, because the lines after them index into the
    // vectors.
    ASSERT_EQ(post.fields.size(), 4u);
    EXPECT_EQ(post.fields[0], (std::pair<std::string, std::string>{"guid", "0"}));
    EXPECT_EQ(post.fields[1], (std::pair<std::string, std::string>{"token", ""}));
    EXPECT_EQ(post.fields[2], (std::pair<std::string, std::string>{"clientTime", "2"}));
    EXPECT_EQ(post.fields[3].first, "data");
    EXPECT_TRUE(post.framesComplete);
    ASSERT_EQ(post.frames.size(), 1u);
    EXPECT_EQ(post.frames[0].msgId, 60u);
    // 0x08 is the tag of field 1 as a varint (1 * 8 + 0), and 42 fits in the single byte that
    // follows.
    EXPECT_EQ(post.frames[0].payload, (std::vector<uint8_t>{0x08, 42}));
    EXPECT_EQ(received.codes, std::vector<int>{0});
    // The request above went out with an empty token, so this one came in with the reply.
    EXPECT_EQ(game->token, "fake-token");
    EXPECT_EQ(game->time(), 1000);
    // The request object went back to its pool.
    const auto pool = PoolManager::FindPool(ObjectPool<HttpRequest>::Id());
    // Both checks abort the test, since the last line dereferences the pool and the result of the
    // cast.
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(dynamic_cast<ObjectPoolBase*>(pool.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ObjectPoolBase*>(pool.get())->storeCount(), 1u);
}

TEST_F(GameServerTransportTest, SendsWithinTheBatchWindowShareOnePostInSendOrder) {
    game->SetGuid(-77);
    game->Send(Craft(1));
    // The sends fall into different frames, so sharing a post depends on the time window and not
    // on being sent in the same frame.
    StepFrame(0.02f);
    // A request without fields sits in the middle to show that a frame with an empty payload keeps
    // its place between two others.
    game->Send(Message::CS_RunInMidWay{});
    game->Send(Craft(3));
    ASSERT_TRUE(StepUntil([&] { return server.postCount() == 1; }));
    // Nothing more is waiting: a later send starts a new batch and a second post.
    game->Send(Craft(4));
    ASSERT_TRUE(StepUntil([&] { return server.postCount() == 2; }));

    const auto posts = server.posts();
    ASSERT_EQ(posts[0].frames.size(), 3u);
    EXPECT_EQ(posts[0].frames[0].msgId, 60u);
    EXPECT_EQ(posts[0].frames[1].msgId, 17u);
    EXPECT_TRUE(posts[0].frames[1].payload.empty());
    EXPECT_EQ(posts[0].frames[2].payload, (std::vector<uint8_t>{0x08, 3}));
    EXPECT_EQ(*posts[0].Field("guid"), "-77");
    ASSERT_EQ(posts[1].frames.size(), 1u);
    // Counted over both posts: ids 1, 3 and 4. The request without fields is of another type and
    // is not included.
    EXPECT_EQ(server.Requests<Message::CS_CraftItem>().size(), 3u);
}

TEST_F(GameServerTransportTest, TheBatchWaitsWhileTheGameClockIsPaused) {
    game->Send(Craft(1));
    engine::Time::setTimeScale(0.0f);
    // Thirty steps of 0.1 s make 3 s of frame time, but at scale 0 the game clock gains nothing
    // and the batch stays where it is.
    for (int i = 0; i < 30; ++i) {
        StepFrame(0.1f);
    }
    EXPECT_EQ(server.postCount(), 0u);
    // The scale is static state, so it has to be put back. The check before it is an EXPECT, which
    // lets a failing test still get here.
    engine::Time::setTimeScale(1.0f);
    EXPECT_TRUE(StepUntil([&] { return server.postCount() == 1; }));
}

TEST_F(GameServerTransportTest, SeveralPostsMayBeInFlight) {
    server.Answer<Message::CS_CraftItem>(CraftReply(0));
    game->Register(&received, &Received::OnCraft);
    // Replies are held back from here on, so two waiting posts mean the second left before the
    // first was answered.
    server.Hold();
    game->Send(Craft(1));
    // The first post must have reached the server before the second send. Otherwise both requests
    // could share one batch and the count of waiting posts would not get to 2.
    ASSERT_TRUE(StepUntil([&] { return server.waiting() == 1; }));
    game->Send(Craft(2));
    ASSERT_TRUE(StepUntil([&] { return server.waiting() == 2; }));
    EXPECT_TRUE(received.codes.empty());
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return received.codes.size() == 2; }));
    EXPECT_EQ(server.postCount(), 2u);
}

TEST_F(GameServerTransportTest, AReplyOfSeveralFramesReachesTheGameOverAsManyFrames) {
    server.On<Message::CS_CraftItem>([](const Message::CS_CraftItem&, FakeGameServer::Reply& reply) {
        reply.Add(CraftReply(1));
        reply.Add(CraftReply(2));
        reply.Add(CraftReply(3));
    });
    game->Register(&received, &Received::OnCraft);
    game->Send(Craft(1));
    // The second half of the condition covers a first message that was already dispatched by the
    // time the queue is looked at, when fewer than three would be left in it.
    ASSERT_TRUE(StepUntil([&] { return game->pendingMessages() == 3 || !received.codes.empty(); }));
    ASSERT_TRUE(StepUntil([&] { return received.codes.size() == 3; }));
    EXPECT_EQ(received.codes, (std::vector<int>{1, 2, 3}));
    // One message is handled per frame with no gap between them: if the first arrives in frame
    // 100, the others arrive in 101 and 102.
    EXPECT_EQ(received.frames[1], received.frames[0] + 1);
    EXPECT_EQ(received.frames[2], received.frames[1] + 1);
}

TEST_F(GameServerTransportTest, ANonZeroErrorCodeSyncsTheClockFillsTheTokenAndRelogsWithoutReadingFrames) {
    server.setErrorCode(5);
    server.setServerTime(777);
    server.setToken("first");
    server.On<Message::CS_CraftItem>([](const Message::CS_CraftItem&, FakeGameServer::Reply& reply) {
        reply.Add(CraftReply(0));
        reply.Add(CraftReply(0));
    });
    game->Register(&received, &Received::OnCraft);
    // Set by hand so that the wait below ends on the error reply clearing it.
    GameManager::Instance().IsLogedIn = true;
    game->Send(Craft(1));
    ASSERT_TRUE(StepUntil([&] { return !GameManager::Instance().IsLogedIn; }));
    EXPECT_EQ(game->time(), 777);
    EXPECT_EQ(game->token, "first");
    // The reply carried two well-formed frames, yet none was queued. The extra frames stepped next
    // would give a queued one time to reach the handler.
    EXPECT_EQ(game->pendingMessages(), 0u);
    for (int i = 0; i < 5; ++i) {
        StepFrame();
    }
    EXPECT_TRUE(received.codes.empty());
}

TEST_F(GameServerTransportTest, TheFirstTokenAfterClearStays) {
    server.setToken("first");
    game->Send(Craft(1));
    ASSERT_TRUE(StepUntil([&] { return game->token == "first"; }));
    server.setToken("second");
    game->Send(Craft(2));
    // The token is expected not to change, so there is no change to wait for. The test waits for
    // the post to arrive, then for the transfer to end, and steps one more frame before it reads
    // the token.
    ASSERT_TRUE(StepUntil([&] { return server.postCount() == 2; }));
    ASSERT_TRUE(StepUntil([&] { return platform::HttpClient::Shared().inFlight() == 0; }));
    StepFrame();
    EXPECT_EQ(game->token, "first");
    EXPECT_EQ(*server.posts()[1].Field("token"), "first");

    game->SetGuid(12);
    game->Clear();
    EXPECT_EQ(game->guid, 0);
    EXPECT_EQ(game->token, "");
    // Clear emptied the token, so this request goes out without one, and the "second" in its reply
    // is accepted because the slot is free again.
    game->Send(Craft(3));
    ASSERT_TRUE(StepUntil([&] { return game->token == "second"; }));
    EXPECT_EQ(*server.posts()[2].Field("token"), "");
}

TEST_F(GameServerTransportTest, APostThatFailsAtTheHttpLevelIsLostWithAnErrorLine) {
    server.Answer<Message::CS_CraftItem>(CraftReply(0));
    game->Register(&received, &Received::OnCraft);
    server.setStatus(500);
    // The capture starts before the send so that the error line cannot be missed. The searched
    // text must match what GameServer logs and has to change along with it.
    engine::Log::Capture log;
    game->Send(Craft(1));
    ASSERT_TRUE(StepUntil([&] { return log.Contains(engine::LogLevel::Error, "GameServer 收取数据出错"); }));

    // A server that is gone: the connection fails.
    server.Stop();
    // Without this the line from the 500 reply would satisfy the next wait at once, before the
    // failed connection had been tried.
    log.Clear();
    game->Send(Craft(2));
    ASSERT_TRUE(StepUntil([&] { return log.Contains(engine::LogLevel::Error, "GameServer 收取数据出错"); }));
    for (int i = 0; i < 5; ++i) {
        StepFrame();
    }
    EXPECT_TRUE(received.codes.empty());
    EXPECT_EQ(game->pendingMessages(), 0u);
}

TEST_F(GameServerTransportTest, BadRepliesAreLoggedAndDroppedWithoutCrashing) {
    // Builds the bytes of one well-formed frame through the same Reply class the server handlers
    // fill.
    const auto frame = [](const auto& record) {
        FakeGameServer::Reply reply;
        reply.Add(record);
        return reply.batch();
    };
    const auto join = [](std::vector<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all;
        for (const auto& p : parts) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    };
    const std::vector<uint8_t> good = frame(CraftReply(7));
    // A frame is a four-byte length, high byte first, then a two-byte id and the payload. The
    // length counts the six header bytes too, so 7 means one payload byte. Id 46 has no record
    // type.
    const std::vector<uint8_t> unknownId = {0, 0, 0, 7, 0, 46, 0x08};
    // 0x08 announces a varint, but 0xFF has its continuation bit set and no byte follows, so the
    // payload cannot be parsed although the frame length is right.
    const std::vector<uint8_t> undecodable = {0, 0, 0, 8, 0, 61, 0x08, 0xFF};
    // Read as a signed number this length is -16. The next one is 2147483647, far more than the
    // data holds.
    const std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xF0, 0, 61};
    const std::vector<uint8_t> huge = {0x7F, 0xFF, 0xFF, 0xFF, 0, 61};
    const std::vector<uint8_t> tooShort = {0, 0, 0, 5, 0, 61};
    const std::vector<uint8_t> zero = {0, 0, 0, 0, 0, 61};
    const std::string goodData = Base64::Encode(good);

    struct Case {
        const char* name;
        std::optional<std::string> body;  // a raw body, or the envelope with `frames`
        std::vector<uint8_t> frames;
        size_t queued;
    };
    // An unknown id or a bad payload costs only its own frame, because the length still tells
    // where the next one starts. A bad length ends the reading: good, negative, good queues 1
    // message and not 2. Frames read before the damage are kept.
    const std::vector<Case> cases = {
        {"not JSON", "<html>oops</html>", {}, 0},
        {"JSON but not an object", "[1,2]", {}, 0},
        {"empty body", "", {}, 0},
        {"no errorCode", R"({"serverTime":5,"token":"t","data":")" + goodData + "\"}", {}, 0},
        {"errorCode of the wrong kind", R"({"errorCode":"0","data":")" + goodData + "\"}", {}, 0},
        {"data not Base64", R"({"errorCode":0,"serverTime":5,"data":"@@@@"})", {}, 0},
        {"data of the wrong kind", R"({"errorCode":0,"data":12})", {}, 0},
        {"unknown id, then a good frame", std::nullopt, join({unknownId, good}), 1},
        {"undecodable payload, then a good frame", std::nullopt, join({undecodable, good}), 1},
        {"good frame, then a negative length", std::nullopt, join({good, negative, good}), 1},
        {"good frame, then a length past the data", std::nullopt, join({good, huge}), 1},
        {"length below 6", std::nullopt, join({tooShort, good}), 0},
        {"length 0", std::nullopt, join({zero, good}), 0},
        {"final frame cut short", std::nullopt,
         join({good, std::vector<uint8_t>(good.begin(), good.end() - 1)}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are replaced in each round, so nothing of the previous case remains. A
        // null body selects the normal envelope around the extra frames.
        server.setRawBody(c.body);
        server.setExtraFrames(c.frames);
        engine::Log::Capture log;
        const size_t before = server.postCount();
        game->Send(Message::CS_Revive{});
        // No transfer is in flight before the batch leaves either, so the post count must have
        // risen as well for the wait to mean that this reply is finished.
        ASSERT_TRUE(StepUntil(
            [&] { return server.postCount() > before && platform::HttpClient::Shared().inFlight() == 0; }));
        // The reply was handled in the frame its transfer finished, after the dispatch of that frame.
        EXPECT_EQ(game->pendingMessages(), c.queued);
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
        // Empties the queue, so that the next case counts only its own messages.
        while (game->pendingMessages() > 0) {
            StepFrame();
        }
    }
}

TEST_F(GameServerTransportTest, AReplyWithoutServerTimeLeavesTheClock) {
    server.setServerTime(500);
    game->Send(Craft(1));
    ASSERT_TRUE(StepUntil([&] { return game->time() == 500; }));
    server.setServerTime(std::nullopt);
    game->Send(Craft(2));
    ASSERT_TRUE(
        StepUntil([&] { return server.postCount() == 2 && platform::HttpClient::Shared().inFlight() == 0; }));
    StepFrame();
    // The clock may have moved on during the stepped frames, so only a lower bound is checked. A
    // missing value read as 0 would fail it.
    EXPECT_GE(game->time(), 500);
    // A smaller server value winds it back.
    server.setServerTime(20);
    game->Send(Craft(3));
    ASSERT_TRUE(StepUntil([&] { return game->time() == 20; }));
    // Past January 2038 the server's seconds no longer fit in 32 bits.
    server.setServerTime(4102444800);
    game->Send(Craft(4));
    // The largest signed 32-bit number is 2147483647. Cut down to that type, this value would come
    // out as -192522496.
    ASSERT_TRUE(StepUntil([&] { return game->time() == 4102444800; }));
}

}  // namespace
