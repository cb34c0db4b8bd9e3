/*
 * Runs the client from its start window into the home, against a content host and a game server
 * that the fixture provides. The server's replies are registered in SetUp; the test then publishes
 * the content, starts the client, presses the button for later and waits until the home shows.
 * After that it checks what was sent, what is on screen and what was logged.
 */
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/FieldConfig.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "entity/BasePlayer.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "scene/BaseScene.h"
#include "scene/HomeScene.h"
#include "scene/SceneManager.h"
#include "support/ClientRunTest.h"
#include "support/SourceDir.h"
#include "support/game/GameTestSupport.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIScene.h"
#include "ui/meta/UIStart.h"

namespace {

using proto::Message;

// The names of the fields a record carries.
std::vector<std::string> SetFields(const google::protobuf::Message& record) {
    // ListFields yields only the fields that are set, so the result shows what the client really
    // put into a message and not fields that merely read as defaults.
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    record.GetReflection()->ListFields(record, &fields);
    std::vector<std::string> names;
    for (const auto* field : fields) names.push_back(field->name());
    return names;
}

class HomeRoadTest : public testing_support::ClientRunTest {
protected:
    void SetUp() override {
        ClientRunTest::SetUp();
        Message::SC_Login login = game_test::LoginReply();
        login.set_isnew(1);
        server.Answer<Message::CS_Login>(login);
        Message::SC_EnterScene home;
        const auto status = google::protobuf::util::JsonStringToMessage(
            testing_support::ReadSourceFile("content/records/home.json"), &home);
        // A failure here leaves SetUp before the reply for entering the scene is registered.
        ASSERT_TRUE(status.ok()) << status.ToString();
        // Kept for the end of the test, where the scene must hold more entities than the reply had
        // records.
        homeRecords = home.resources_size() + home.buildings_size() + home.furnitures_size();
        server.Answer<Message::CS_EnterScene>(home);
    }

    int homeRecords = 0;
};

TEST_F(HomeRoadTest, ANewGuestGoesFromTheStartWindowIntoTheGeneratedHome) {
    // The content has to be on the host before Start, because the client fetches its missing
    // tables from there. A fatal failure inside a helper ends only the helper; the wrapping macro
    // ends the test too.
    ASSERT_NO_FATAL_FAILURE(PublishSample());
    // Opened before the client starts, so that the check at the end sees the messages of the whole
    // run.
    engine::Log::Capture log;
    // The app ships one table: the update brings the rest from the host before the tables load.
    ASSERT_NO_FATAL_FAILURE(Start(Shipped::Little));
    ASSERT_TRUE(ButtonsOffered()) << "the start window never offered its buttons";
    const auto window = StartWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->versionText(), nullptr);
    EXPECT_EQ(window->versionText()->text(), "V1.0.0");
    const auto& home = FieldConfig::Instance().homeField();
    ASSERT_NE(home, nullptr) << "the field table came from the host";
    // Exactly one request shows both that the table was downloaded and that it was not fetched
    // twice.
    EXPECT_EQ(site.host().requests(site.ContentPath(0, "data/conf/field.conf")), 1);
    EXPECT_EQ(server.postCount(), 0u) << "nothing goes to the game server before the player chooses";

    ASSERT_NO_FATAL_FAILURE(Press(window->laterButton()));
    // Waits for the map to change and for the play screen to be ready, since either alone would
    // let the checks below run too early. The window may not exist yet, hence the test for null
    // before ready().
    ASSERT_TRUE(Until([] {
        const auto screen = UIManager::Instance().GetWindow<UIScene>();
        return SceneManager::Instance().m_CurrentMapId == FieldConfig::Instance().homeField()->id && screen &&
               screen->ready();
    })) << "the home never showed";

    const auto logins = server.Requests<Message::CS_Login>();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(SetFields(logins[0]), std::vector<std::string>{"version"}) << "a guest sends no identity";
    EXPECT_EQ(logins[0].version(), site.appVersion());
    const auto entries = server.Requests<Message::CS_EnterScene>();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mapid(), home->id);
    EXPECT_TRUE(entries[0].ishome());
    const auto posts = server.posts();
    ASSERT_FALSE(posts.empty());
    ASSERT_FALSE(posts[0].frames.empty());
    // Requests gives the messages of one type and so cannot show the order between types; the raw
    // frames of the first post can.
    EXPECT_EQ(posts[0].frames[0].msgId, MessageUtil::ToID<Message::CS_Login>()) << "the login goes first";

    // What the player sees: the play screen over the generated home, the start window gone.
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIScene>());
    EXPECT_FALSE(window->visible()) << "the play screen took the start window's place";
    ASSERT_NE(dynamic_cast<HomeScene*>(SceneManager::Instance().scene()), nullptr);
    // Strictly greater, because the player is an entity without a record in those three lists:
    // with n records at least n + 1 are expected.
    EXPECT_GT(SceneManager::Instance().scene()->entitys().size(), static_cast<size_t>(homeRecords))
        << "the records and the player himself";
    ASSERT_NE(BasePlayer::self(), nullptr);
    EXPECT_EQ(Account::self()->uuid(), game_test::kPlayerUuid);
    // The sample pack has no pictures or music; anything else that went wrong is a fault.
    for (const auto& entry : log.entries()) {
        if (entry.message.find("data/texture/") != std::string::npos ||
            entry.message.find("data/audio/") != std::string::npos)
            continue;
        // Only errors fail the test; warnings may pass. The loop uses EXPECT, so one run reports
        // every unexpected error.
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
    }
}

}  // namespace
