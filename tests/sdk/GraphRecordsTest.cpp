/*
 * Tests the JSON readers for Graph replies and the login record. A reader gives an empty result
 * when the text cannot serve as its record; the friend readers otherwise skip or blank the parts
 * they can do without, while the login record is stricter about types.
 */
#include <gtest/gtest.h>

#include "sdk/FriendInfo.h"
#include "sdk/FriendResultInfo.h"
#include "sdk/LoggerRoleInfo.h"

namespace {

using SDK::FriendInfo;
using SDK::FriendResultInfo;

TEST(GraphRecordsTest, AProfileReadsItsIdAsDigitsOrANumberAndItsPicture) {
    const auto profile = FriendInfo::FromJson(R"({
        "id":"10215550001","first_name":"Ada","last_name":"Byron","gender":"female","locale":"en_GB",
        "email":"ada@example.com","age_range":{"min":21,"max":"x"},
        "picture":{"data":{"height":200,"is_silhouette":false,"url":"https://pic/ada.jpg","width":200}}})");
    ASSERT_TRUE(profile);
    // The id needs 64 bits: 10215550001 is above 4294967295, the largest unsigned 32-bit value.
    EXPECT_EQ(profile->id, 10215550001);
    EXPECT_EQ(profile->first_name, "Ada");
    EXPECT_EQ(profile->locale, "en_GB");
    EXPECT_EQ(profile->picture.at("data").url, "https://pic/ada.jpg");
    EXPECT_FALSE(profile->picture.at("data").is_silhouette);
    // The value of max is text, so that entry is left out and min stays.
    EXPECT_EQ(profile->age_range, (std::map<std::string, int>{{"min", 21}}));

    const auto numbered = FriendInfo::FromJson(R"({"id":77,"name":7})");
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->id, 77);
    EXPECT_EQ(numbered->name, "");  // a member of the wrong type stays empty
}

TEST(GraphRecordsTest, RepliesThatAreNotAUserAreRefused) {
    const char* cases[] = {
        "",
        "<html>Service unavailable</html>",
        "[]",
        R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})",
        R"({"first_name":"NoId"})",
        R"({"id":"12a"})",
        R"({"id":"-5"})",
        R"({"id":""})",
        R"({"id":"99999999999999999999"})",
        R"({"id":18446744073709551615})",
        R"({"id":1.5})",
        R"({"id":null})",
    };
    // A user stands or falls with its id, which must be a whole number that fits.
    // 99999999999999999999 is past the signed 64-bit limit, and 18446744073709551615 fits only the
    // unsigned type, where a plain cast would turn it into -1.
    for (const char* text : cases) EXPECT_FALSE(FriendInfo::FromJson(text)) << text;
}

TEST(GraphRecordsTest, AFriendListReadsItsFirstPageAndLeavesThePagingAlone) {
    const auto list = FriendResultInfo::FromJson(R"({
        "data":[{"id":"11","first_name":"Bo","last_name":"Li"},{"name":"no id"},42,{"id":22}],
        "paging":{"cursors":{"before":"QVFI","after":"QVFJ"},"next":"https://graph/next"},
        "summary":{"total_count":120,"bad":"x"}})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->data.size(), 2u);
    EXPECT_EQ(list->data[0].id, 11);
    EXPECT_EQ(list->data[1].id, 22);
    // Of the four entries, the one with only a name and the bare 42 are counted as dropped; the
    // other two keep their order.
    EXPECT_EQ(list->dropped, 2u);
    EXPECT_EQ(list->summary, (std::map<std::string, int>{{"total_count", 120}}));
    EXPECT_TRUE(list->paging.empty());

    for (const char* text :
         {"not json", R"({"error":{"code":4}})", R"({"data":{"id":"11"}})", R"({"summary":{}})", "null"})
        EXPECT_FALSE(FriendResultInfo::FromJson(text)) << text;
    // An empty list is a valid answer; a reply without the data member is not.
    EXPECT_TRUE(FriendResultInfo::FromJson(R"({"data":[]})"));
}

TEST(GraphRecordsTest, TheLoginRecordReadsBackInAnyOrder) {
    SDK::LoggerRoleInfo record;
    record.platform = "fb";
    record.token = 1234567890123;
    record.selfName = "Ada";
    EXPECT_EQ(record.ToJson(),
              R"({"platform":"fb","account":"","token":1234567890123,"picture":"","selfName":"Ada"})");
    const auto back = SDK::LoggerRoleInfo::FromJson(R"({"selfName":"Ada","token":5,"platform":"gg"})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->platform, "gg");
    EXPECT_EQ(back->token, 5);
    // Missing members are accepted, as picture and account were above, but one of the wrong type
    // refuses the whole record, even a number given as text.
    for (const char* text : {"", "[]", R"({"token":"5"})", R"({"platform":1})"})
        EXPECT_FALSE(SDK::LoggerRoleInfo::FromJson(text)) << text;
}

}  // namespace
