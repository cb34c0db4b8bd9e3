/*
 * Drives a live local game server over HTTP through LocalServerPeer, which posts protobuf messages
 * and hands back the status, the envelope and the decoded replies. Tests of the game log in first,
 * because the server answers nothing without a valid guid and token, and read the account's state
 * back with another login. Time belongs to the test: the server goes by peer.clock, which is set
 * forward to end trips without waiting. The last test fetches files from the asset host by plain
 * GET instead.
 */
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/assets/EncryptionUtil.h"
#include "net/proto/Message.pb.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/localserver/LocalServerPeer.h"

namespace {

using proto::Message;
using testing_support::LocalServerPeer;

constexpr int kHome = 100;
constexpr int kForest = 102;  // at (12.5, -8) on the map: 14.84 units from the home at (0, 0)
constexpr int kCity = 104;    // at (20, 18)
constexpr int kWalk = 1;
constexpr int kRun = 2;

// The home flag is derived from the id, so the two cannot disagree.
Message::CS_EnterScene Entry(int mapId) {
    Message::CS_EnterScene entry;
    entry.set_mapid(mapId);
    entry.set_ishome(mapId == kHome);
    return entry;
}

Message::CS_MoveToMap Trip(int toMapId, int moveType) {
    Message::CS_MoveToMap trip;
    trip.set_tomapid(toMapId);
    trip.set_movetype(moveType);
    return trip;
}

class LocalGameServerTest : public ::testing::Test {
protected:
    // The tests compare 0 for accepted, 1 for refused and, for trips, 3 for too little energy. -1
    // stands for no reply of the expected type, so a missing answer cannot pass as one of these.
    int EnterCode(int mapId) {
        const auto entry = Entry(mapId);
        const auto reply = peer.Post({&entry}).First<Message::SC_EnterScene>();
        return reply ? reply->code() : -1;
    }
    int TripCode(int toMapId, int moveType) {
        const auto trip = Trip(toMapId, moveType);
        const auto reply = peer.Post({&trip}).First<Message::SC_MoveToMap>();
        return reply ? reply->code() : -1;
    }
    // What the account holds now, as a login shows it.
    Message::SC_Login Relogin() {
        // This is a real login: it replaces the peer's token and ends the old one, while the guest
        // and a trip under way stay as they are. Without a reply the caller gets an empty message,
        // so its checks fail instead of value() throwing.
        const auto reply = peer.Login(peer.guid).First<Message::SC_Login>();
        EXPECT_TRUE(reply.has_value());
        return reply.value_or(Message::SC_Login());
    }

    LocalServerPeer peer;
};

TEST_F(LocalGameServerTest, ANewGuestLogsInAndComesBackAsTheSameGuestWithANewToken) {
    const auto first = peer.Login();
    ASSERT_EQ(first.status, 200);
    ASSERT_TRUE(first.envelope.has_value());
    EXPECT_EQ(first.envelope->errorCode, 0);
    EXPECT_EQ(first.envelope->serverTime, peer.clock.load());
    const auto guest = first.First<Message::SC_Login>();
    ASSERT_TRUE(guest.has_value());
    EXPECT_EQ(guest->isnew(), 1);
    EXPECT_GT(guest->guid(), 0);
    EXPECT_EQ(guest->currentmapid(), kHome);
    EXPECT_EQ(guest->movetype(), 0);
    EXPECT_EQ(guest->player().name(), "Survivor");
    EXPECT_NE(guest->player().uuid(), 0);
    EXPECT_NE(guest->pockets().uuid(), 0);
    EXPECT_EQ(guest->energy(), guest->maxenergy());
    const std::string firstToken = peer.token;
    ASSERT_FALSE(firstToken.empty());

    const auto again = Relogin();
    EXPECT_EQ(again.isnew(), 0);
    EXPECT_EQ(again.guid(), guest->guid());
    EXPECT_EQ(again.player().uuid(), guest->player().uuid());
    EXPECT_NE(peer.token, firstToken);

    const Message::CS_Mail_Sync heartbeat;
    // Code 8 is the answer to a post without a valid login. A guest has one valid token at a time,
    // so a second login shuts out the first session.
    EXPECT_EQ(peer.PostAs(peer.guid, firstToken, {&heartbeat}).envelope->errorCode, 8)
        << "the old token ended";
    EXPECT_EQ(peer.Post({&heartbeat}).envelope->errorCode, 0);

    LocalServerPeer::Exchange other = peer.Login(0);
    EXPECT_NE(other.First<Message::SC_Login>()->guid(), guest->guid()) << "no guid: another guest";
}

TEST_F(LocalGameServerTest, TheHeartbeatAndTheFriendListAreAnsweredInOrder) {
    peer.Login();
    const Message::CS_Mail_Sync heartbeat;
    const Message::CS_ReqFriends friends;
    // Both messages travel in one post. Replies come in the order of the requests, so they are
    // picked by position and the casts check their types.
    const auto answer = peer.Post({&heartbeat, &friends});
    ASSERT_EQ(answer.replies.size(), 2u);
    const auto* mail = dynamic_cast<const Message::SC_Mail_Sync*>(answer.replies[0].get());
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->unreadmailcount(), 0);
    ASSERT_NE(dynamic_cast<const Message::SC_ReqFriends*>(answer.replies[1].get()), nullptr);
    EXPECT_EQ(answer.envelope->token, peer.token);
}

TEST_F(LocalGameServerTest, APostWithoutAValidLoginSendsTheClientBackToItsStart) {
    peer.Login();
    struct Case {
        const char* what;
        int64_t guid;
        std::string token;
    };
    const Message::CS_Mail_Sync heartbeat;
    const auto entry = Entry(kHome);
    // Guid and token have to match as a pair. Two messages go into the post and neither is
    // answered, so the login is checked before any message is served.
    for (const Case& c : {Case{"no login at all", 0, ""}, Case{"the guid with no token", peer.guid, ""},
                          Case{"the guid with another token", peer.guid, peer.token + "0"},
                          Case{"another guid with the token", peer.guid + 1, peer.token}}) {
        const auto answer = peer.PostAs(c.guid, c.token, {&heartbeat, &entry});
        ASSERT_TRUE(answer.envelope.has_value()) << c.what;
        EXPECT_EQ(answer.envelope->errorCode, 8) << c.what;
        EXPECT_TRUE(answer.replies.empty()) << c.what;
    }
}

// A form or frame that cannot be read fails the whole post with 400, and an oversized one with
// 413. A complete frame whose message is unknown or does not decode still gives 200, with no reply
// in it. One server takes all the cases and must log a guest in at the end.
TEST_F(LocalGameServerTest, BadRequestsAreRefusedAndTheServerGoesOn) {
    const std::string form = "application/x-www-form-urlencoded";
    struct Case {
        const char* what;
        std::string contentType;
        std::string body;
        long status;
    };
    // "AAAAEgAB" is a frame header announcing 18 bytes of which 6 came.
    for (const Case& c :
         {Case{"an empty body", form, "", 400}, Case{"no data", form, "guid=0&token=&clientTime=0", 400},
          Case{"data that is not Base64", form, "guid=0&token=&data=%%%zz", 400},
          Case{"a frame cut short", form, "guid=0&token=&data=AAAAEgAB", 400},
          Case{"a guid that is no number", form, "guid=ab&token=&data=", 400},
          Case{"not a form", "application/json", R"({"guid":1})", 400},
          Case{"an unknown message, unanswered", form, "guid=0&token=&data=AAAABn%2F%2F", 200},
          Case{"a login that does not decode", form, "guid=0&token=&data=AAAACAAB%2F%2F8%3D", 200},
          Case{"far too large", form, "guid=0&token=&data=" + std::string(2 << 20, 'A'), 413}}) {
        const auto answer = peer.PostBody(c.contentType, c.body);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_TRUE(answer.replies.empty()) << c.what;
    }
    EXPECT_TRUE(peer.Login().First<Message::SC_Login>().has_value()) << "the server still answers";
}

TEST_F(LocalGameServerTest, TheHomeIsTheSampleHomeAndOnlyTheFieldOneStandsOnCanBeEntered) {
    peer.Login();
    Message::SC_EnterScene expected;
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(
                    testing_support::ReadSourceFile("content/records/home.json"), &expected)
                    .ok());
    // Equals compares the code along with the other fields, so the record first gets the code of a
    // successful reply.
    expected.set_code(0);
    const auto entry = Entry(kHome);
    const auto home = peer.Post({&entry}).First<Message::SC_EnterScene>();
    ASSERT_TRUE(home.has_value());
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*home, expected));
    EXPECT_GT(home->buildings_size(), 0);

    for (const int refused : {kForest, 999, 107}) EXPECT_EQ(EnterCode(refused), 1) << "field " << refused;
}

TEST_F(LocalGameServerTest, AWalkEndsWhenTheServerClockPassesItsReachTime) {
    peer.Login();
    // The reach time counts from the clock at which the trip is accepted, so the start is taken
    // first. The distance is sqrt(12.5 x 12.5 + 8 x 8) = 14.84, and 14.84 x 19.557 = 290.2 is
    // rounded up to 291 seconds.
    const int64_t start = peer.clock;
    ASSERT_EQ(TripCode(kForest, kWalk), 0);
    auto walking = Relogin();
    EXPECT_EQ(walking.movetype(), kWalk);
    EXPECT_EQ(walking.tomapid(), kForest);
    EXPECT_EQ(walking.currentmapid(), kHome);
    EXPECT_EQ(walking.reachtime(), start + 291) << "ceil(14.84 x 19.557)";
    EXPECT_EQ(walking.energy(), 100) << "walking is free";

    // During the walk neither end can be entered. The trip is over once the clock equals the reach
    // time: 290 is refused and 291 accepted.
    peer.clock = start + 290;
    EXPECT_EQ(EnterCode(kForest), 1) << "not there yet";
    EXPECT_EQ(EnterCode(kHome), 1) << "left home";
    peer.clock = start + 291;
    EXPECT_EQ(EnterCode(kForest), 0);
    const auto arrived = Relogin();
    EXPECT_EQ(arrived.currentmapid(), kForest);
    EXPECT_EQ(arrived.movetype(), 0);
    EXPECT_EQ(arrived.reachtime(), 0);
}

TEST_F(LocalGameServerTest, RunningCostsEnergyAndRunsTheRestOfAWalk) {
    peer.Login();
    const int64_t start = peer.clock;
    ASSERT_EQ(TripCode(kForest, kRun), 0);
    auto running = Relogin();
    // 14.84 x 0.3609 = 5.36 is rounded up to 6, plus 1 makes 7, and 100 - 7 = 93. The energy spent
    // also gives the time: 7 x 0.55 = 3.85, rounded up to 4 seconds.
    EXPECT_EQ(running.energy(), 93) << "ceil(14.84 x 0.3609) + 1";
    EXPECT_EQ(running.reachtime(), start + 4) << "ceil(7 x 0.55)";

    peer.clock = start + 4;
    // The run has ended by the clock alone, so the way back is accepted without entering the
    // forest first. As a walk it costs nothing and takes 291 seconds again.
    ASSERT_EQ(TripCode(kHome, kWalk), 0);
    peer.clock = start + 4 + 95;  // 196 s of the walk left
    const Message::CS_RunInMidWay run;
    const auto answer = peer.Post({&run}).First<Message::SC_RunInMidWay>();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->code(), 0);
    // The price is for what is left: 196 of 291 seconds is about 10.0 of the 14.84 units, 10.0 x
    // 0.3609 = 3.6 is rounded up to 4, and plus 1 makes 5, so 93 - 5 = 88. The time is 5 x 0.55 =
    // 2.75, rounded up to 3 seconds from now.
    const auto switched = Relogin();
    EXPECT_EQ(switched.movetype(), kRun);
    EXPECT_EQ(switched.energy(), 88) << "five for the rest";
    EXPECT_EQ(switched.reachtime(), peer.clock + 3);
}

TEST_F(LocalGameServerTest, TripsTheServerCannotMakeAreRefused) {
    peer.Login();
    struct Case {
        const char* what;
        int toMapId;
        int moveType;
    };
    // A new guest stands at home with no trip under way, so these refusals come from the field or
    // the move itself. They must leave no trip behind, or the walk accepted below would be
    // refused.
    for (const Case& c : {Case{"the field one stands on", kHome, kWalk}, Case{"a closed field", 105, kWalk},
                          Case{"a field off the map", 107, kWalk}, Case{"no such field", 999, kWalk},
                          Case{"no move", kForest, 0}, Case{"no such move", kForest, 7}})
        EXPECT_EQ(TripCode(c.toMapId, c.moveType), 1) << c.what;

    const Message::CS_RunInMidWay run;
    EXPECT_EQ(peer.Post({&run}).First<Message::SC_RunInMidWay>()->code(), 1) << "no walk to run";
    ASSERT_EQ(TripCode(kForest, kWalk), 0);
    EXPECT_EQ(TripCode(kCity, kWalk), 1) << "a trip under way";

    // Runs back and forth until the energy is spent.
    peer.clock += 1000;
    // The 1000 seconds have finished the walk to the forest, so the first run goes to the city.
    int target = kCity;
    int result = 0;
    // Stops at the first refusal; 40 bounds the loop should none come. The 100 seconds let a run
    // end before the next begins, since a trip under way would be refused with 1 and hide the 3.
    for (int i = 0; i < 40 && result == 0; ++i, target = target == kCity ? kForest : kCity) {
        result = TripCode(target, kRun);
        peer.clock += 100;
    }
    EXPECT_EQ(result, 3);
    EXPECT_LT(Relogin().energy(), 100);
}

TEST_F(LocalGameServerTest, TheAssetHostServesThePackedContentAndNothingElse) {
    const std::string base = peer.server().assetHostUrl();
    const auto& site = testing_support::SampleSite();
    // The query takes no part in finding the file. The sources are served under other names:
    // gameflag.txt as gameflag.json and version.txt as version_V1.0.0.json.
    const auto flags = peer.Get(base + "Android/gameflag.json?time=12");
    EXPECT_EQ(flags.status, 200);
    EXPECT_EQ(flags.text(), testing_support::ReadSourceFile("content/resources/gameflag.txt"));
    EXPECT_EQ(peer.Get(base + "Android/version_V1.0.0.json").text(),
              testing_support::ReadSourceFile("content/resources/version.txt"));
    const std::string updateList = EncryptionUtil::GetEncryptFilePath("data/conf/updatefilelist.conf");
    const auto list = peer.Get(base + "Android/v1.0.0/" + updateList + "?version=1.0");
    EXPECT_EQ(list.status, 200) << updateList;
    EXPECT_EQ(list.text(), testing_support::TempFolder::Read(site.packed() / updateList));

    const std::string host = peer.server().gameServerUrl();
    // A missing file, a folder, a path outside the asset prefix and the bare server address all
    // give 404. So does %2e%2e, an escaped "..", although that path would lead back to
    // gameflag.json, which is served: the step up is refused, not resolved.
    for (const std::string& refused :
         {base + "Android/missing.json", base + "Android/v1.0.0",
          base + "Android/%2e%2e/Android/gameflag.json", host + "other/Android/gameflag.json", host})
        EXPECT_EQ(peer.Get(refused).status, 404) << refused;
}

}  // namespace
