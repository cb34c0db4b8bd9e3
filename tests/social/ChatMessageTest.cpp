/*
 * Checks the JSON form of ChatMessage: the order of its members, the defaults for missing ones,
 * and the inputs for which FromJson returns nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "social/ChatMessage.h"

namespace {

TEST(ChatMessageTest, WritesTheEightMembersInOrderAndReadsThemBack) {
    ChatMessage message;
    message.channel = "world_channel";
    message.senderName = "Ada";
    message.senderUuid = "77";
    message.senderHeadIcon = "http://pic/1";
    message.sendTime = 1700000000;
    message.targetUuid = "0";
    message.content = "héllo \"all\"";
    message.receiveTime = -3;
    const std::string json = message.ToJson();
    // The position checks pin the member order in the text, which a comparison of parsed values
    // would not notice.
    EXPECT_EQ(json.find("{\"channel\":"), 0u);
    EXPECT_LT(json.find("\"content\""), json.find("\"receiveTime\""));

    const auto back = ChatMessage::FromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channel, "world_channel");
    EXPECT_EQ(back->senderHeadIcon, "http://pic/1");
    EXPECT_EQ(back->sendTime, 1700000000);
    EXPECT_EQ(back->content, message.content);
    EXPECT_EQ(back->receiveTime, -3);

    // Text that is not UTF-8 still makes a record, with replacement characters.
    message.content = "bad \xFF byte";
    // The lone byte FF cannot occur in UTF-8. ToJson replaces it by U+FFFD, whose encoding is EF
    // BF BD, instead of failing.
    const auto replaced = ChatMessage::FromJson(message.ToJson());
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->content, "bad \xEF\xBF\xBD byte");
}

TEST(ChatMessageTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const auto message = ChatMessage::FromJson(R"({"channel":"55","extra":[1,{}],"sendTime":9})");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->channel, "55");
    EXPECT_EQ(message->sendTime, 9);
    EXPECT_EQ(message->senderName, "");
    EXPECT_EQ(message->receiveTime, 0);
}

TEST(ChatMessageTest, RefusesTextsThatAreNotARecord) {
    // One member of the wrong type refuses the whole record; nothing is converted, so "1234", 12.5
    // and true are no times. 18446744073709551615 is an integer, but above the largest signed
    // 64-bit value. The other cases are unfinished JSON or not an object.
    const char* cases[] = {
        "",
        "hello",
        "[]",
        "\"world_channel\"",
        "42",
        "null",
        R"({"channel":"world_channel")",
        R"({"channel":5})",
        R"({"senderName":["Ada"]})",
        R"({"content":{"text":"x"}})",
        R"({"sendTime":"1234"})",
        R"({"sendTime":12.5})",
        R"({"sendTime":true})",
        R"({"receiveTime":18446744073709551615})",
        R"({"targetUuid":0})",
    };
    for (const char* text : cases) EXPECT_FALSE(ChatMessage::FromJson(text)) << text;
}

}  // namespace
