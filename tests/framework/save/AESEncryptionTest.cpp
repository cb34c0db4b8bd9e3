#include <gtest/gtest.h>

#include <string>

#include "framework/save/AESCipher.h"
#include "framework/save/AESEncryption.h"

namespace {

// Known answers, made once with the openssl command line, the key and vector given as the bytes the padding
// rule makes of the texts below ("k3y0f16charsabcd" and 16 blanks; "0123456789abcdef"):
//   printf '%s' "$PLAIN" | openssl enc -aes-256-ecb -K "$KEYHEX" -nosalt -base64 -A
//   printf '%s' "$PLAIN" | openssl enc -aes-256-cbc -K "$KEYHEX" -iv "$IVHEX" -nosalt -base64 -A
constexpr const char* kKey = "k3y0f16charsabcd";
constexpr const char* kVector = "0123456789abcdef";

struct KnownAnswer {
    const char* plain;
    const char* ecb;
    const char* cbc;
};

constexpr KnownAnswer kKnownAnswers[] = {
    {"", "ZOEKLmaIEqrIvhOpNgdolg==", "MESDlQOWcavVckATGzoJVA=="},
    {R"(<main>{"level":12,"name":"Rowan"}</main>)",
     "mLCYO0n/P5OAu6VERzQPpPY3IoanIaXSjtwHIaZisqVZIO0Z8e7yflE0aKnKRQ2S",
     "wQN8XO02BzMAdAsnJPK9gP7Hh0do1YRwGh0BZdXIzqTwOJClLPg3NaOWz4i7SyEQ"},
    {"Grüße, 世界 ✓",
     "77/RpbanW1dQEqSzb8fvRUXEFu4ET1jxR+LLeCZNs9E=", "xQFa51S4l6CVaIdN8yxWvSr0fqbcfpZVCghEfdN9hhU="},
};

TEST(AESEncryption, MatchesTheKnownAnswersInBothModes) {
    for (const auto& answer : kKnownAnswers) {
        SCOPED_TRACE(answer.plain);
        EXPECT_EQ(AESEncryption::AESEncrypt(answer.plain, kKey).value(), answer.ecb);
        EXPECT_EQ(AESEncryption::AESEncrypt(answer.plain, kKey, kVector).value(), answer.cbc);
        EXPECT_EQ(AESEncryption::AESDecrypt(answer.ecb, kKey).value(), answer.plain);
        EXPECT_EQ(AESEncryption::AESDecrypt(answer.cbc, kKey, kVector).value(), answer.plain);
    }
}

// Keys are 32 bytes made from text: padded with blanks to 32 characters, as UTF-8, cut at 32 bytes. Each key
// below encrypts "x" to the answer openssl gave for the bytes in the comment.
TEST(AESEncryption, KeysAreMadeFromTextByPaddingAndCutting) {
    struct Case {
        const char* key;
        const char* x;
    };
    const Case cases[] = {
        {"k3y0f16charsabcd", "lEwv4Gf/+msPtAJSWZ5utg=="},                          // the key, 16 blanks
        {"k3y0f16charsabcd                ", "lEwv4Gf/+msPtAJSWZ5utg=="},          // the same bytes
        {"abcdefghijklmnopqrstuvwxyz0123456789ABCD", "UpF/w9/DpAvhMpQN/oUy7Q=="},  // its first 32 bytes
        {"ключ", "NYJybT3EvH0HMzTvE5y+Sw=="},              // 8 bytes of 4 characters, 28 blanks, cut at 32
        {"éééééééééééééééé", "0iC4GpZKmf0PTy4zIscchQ=="},  // 32 bytes already; the 16 blanks are cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AESEncryption::AESEncrypt("x", c.key).value(), c.x);
    }
}

TEST(AESEncryption, DecryptionFailuresAreErrorsWithoutText) {
    const std::string good = AESEncryption::AESEncrypt("some text", kKey).value();
    std::string flippedLast = good;
    flippedLast[flippedLast.size() - 4] = flippedLast[flippedLast.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        std::string data;
        std::string key;
        const char* reason;
    };
    const Case cases[] = {
        {"not base64!", kKey, "not Base64"},
        {"QUJD", kKey, "not whole blocks"},  // three bytes
        {"", kKey, "not whole blocks"},
        {good, "k3y0f16charsabce", "does not fit"},
        {good, " k3y0f16charsabcd", "does not fit"},  // one blank in front moves every byte
        {flippedLast, kKey, "does not fit"},
        // Right padding, wrong text: the byte 0xff, which is never UTF-8 (printf '\xff' | openssl enc ...).
        {"SnqufD8cLFtCgidyg7utow==", kKey, "not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data + " / " + c.key);
        const auto result = AESEncryption::AESDecrypt(c.data, c.key);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
    }
    EXPECT_FALSE(AESEncryption::AESDecrypt(AESEncryption::AESEncrypt("abc", kKey, kVector).value(), kKey,
                                           "0123456789abcdeX")
                     .ok());
}

// The reader decrypts every nested document with one cipher: each text must start afresh.
TEST(AESCipher, OneCipherGivesEveryTextTheAnswerOfAFreshOne) {
    AESCipher ecb(kKey);
    AESCipher cbc(kKey, kVector);
    for (int round = 0; round < 2; ++round) {
        for (const auto& answer : kKnownAnswers) {
            EXPECT_EQ(ecb.Encrypt(answer.plain).value(), answer.ecb);
            EXPECT_EQ(cbc.Encrypt(answer.plain).value(), answer.cbc);
            EXPECT_EQ(ecb.Decrypt(answer.ecb).value(), answer.plain);
            EXPECT_EQ(cbc.Decrypt(answer.cbc).value(), answer.plain);
        }
        EXPECT_FALSE(ecb.Decrypt("QUJD").ok());  // a failure leaves nothing behind for the next text
    }
}

}  // namespace
