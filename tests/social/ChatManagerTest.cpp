#include <gtest/gtest.h>

#include "framework/BroadcastEvent.h"
#include "social/ChatEvent.h"
#include "social/ChatManager.h"
#include "support/EngineTest.h"

namespace {
class ChatManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BroadcastEvent::Clear();
        ChatManager::ClearInstance();
    }
    void TearDown() override {
        BroadcastEvent::Clear();
        ChatManager::ClearInstance();
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(ChatManagerTest, FollowsStartAndStopEventsAndInitRegistersOnce) {
    auto& chat = ChatManager::Instance();
    chat.Init();
    chat.Init();
    EXPECT_EQ(BroadcastEvent::HandlerCount("start_chat_service"), 1u);
    BroadcastEvent::Dispatch("start_chat_service", Args{});
    EXPECT_TRUE(chat.subscribed());
    BroadcastEvent::Dispatch("stop_chat_service", Args{});
    EXPECT_FALSE(chat.subscribed());
    BroadcastEvent::Dispatch("start_chat_service", Args{});
    chat.Destroy();
    EXPECT_FALSE(chat.subscribed());
}

TEST(ChatEventTest, TheChatNamesAreTheOnesEveryClientUses) {
    const struct {
        const char* constant;
        const char* name;
    } names[] = {
        {ChatEvent::MQTT_MESSAGE, "mqtt_message"},
        {ChatEvent::CHAT_MESSAGE, "chat_message"},
        {ChatEvent::START_CHAT_SERVICE, "start_chat_service"},
        {ChatEvent::STOP_CHAT_SERVICE, "stop_chat_service"},
        {ChatManager::WORLD_CHANNEL, "world_channel"},
    };
    for (const auto& n : names) EXPECT_STREQ(n.constant, n.name);
}
