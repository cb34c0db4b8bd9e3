#include <gtest/gtest.h>

#include "framework/BroadcastEvent.h"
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
