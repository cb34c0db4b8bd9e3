/*
 * Pins the byte layout of frames and what happens to malformed ones. A frame is a 4-byte length, a
 * 2-byte identifier and a protobuf payload, both numbers high byte first, and the length counts
 * the 6 header bytes too. Write builds a frame, Cut splits a batch by the lengths alone, and
 * Decode turns one frame into a record. Header and Concat assemble raw bytes by hand, so that
 * broken lengths and payloads can be tried.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Log.h"
#include "net/FrameCodec.h"
#include "net/proto/Message.pb.h"

namespace {

using Bytes = std::vector<uint8_t>;
using proto::Message;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

Bytes Header(int32_t length, uint16_t id) {
    // Shifting the unsigned form also gives the right bytes for negative lengths: -8 goes out as
    // FF FF FF F8.
    const auto l = static_cast<uint32_t>(length);
    return {static_cast<uint8_t>(l >> 24), static_cast<uint8_t>(l >> 16), static_cast<uint8_t>(l >> 8),
            static_cast<uint8_t>(l),       static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)};
}

std::vector<Bytes> CutAll(const Bytes& batch) {
    std::vector<Bytes> frames;
    // Cut hands out views, so each frame is copied before the callback returns.
    FrameCodec::Cut(batch, [&](std::span<const uint8_t> f) { frames.emplace_back(f.begin(), f.end()); });
    return frames;
}

Bytes CraftReply(int code) {
    Message::SC_CraftItem reply;
    reply.set_code(code);
    return FrameCodec::Write(61, reply);
}

TEST(FrameCodecTest, WritesLengthIdentifierAndPayloadBigEndian) {
    Message::CS_TakeAll take;
    take.set_uuid(0x1234);
    const Bytes frame = FrameCodec::Write(62, take);
    // Length 9 is 6 header bytes plus 3 of payload. 0x08 is the tag of field 1 as a varint. 0x1234
    // splits into its low seven bits 0x34, sent with the continuation bit as 0xB4, and the
    // remaining 0x24.
    EXPECT_EQ(frame, Concat({Header(9, 62), {0x08, 0xB4, 0x24}}));
    const Bytes big = FrameCodec::Write(0x0102, take);
    EXPECT_EQ(big[4], 0x01);
    EXPECT_EQ(big[5], 0x02);
}

TEST(FrameCodecTest, CutsABatchIntoItsFramesInOrder) {
    const Bytes a = CraftReply(0);
    const Bytes b = FrameCodec::Write(20, Message::SC_Revive{});
    const Bytes c = CraftReply(7);
    const auto frames = CutAll(Concat({a, b, c}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], a);
    EXPECT_EQ(frames[1], b);
    EXPECT_EQ(frames[2], c);
}

// After a bad length the start of the next frame is unknown, so Cut gives up the rest of the
// batch: in the first five cases a whole frame follows the bad header and is still not delivered.
// INT32_MAX also catches a 32-bit sum of position and length, which would overflow after the 8
// bytes of the good frame.
TEST(FrameCodecTest, BadLengthsEndTheBatchKeepingTheFramesBefore) {
    const Bytes good = CraftReply(3);
    const struct {
        const char* name;
        Bytes tail;
    } cases[] = {
        {"zero length", Concat({Header(0, 61), good})},
        {"length below 6", Concat({Header(5, 61), good})},
        {"negative length", Concat({Header(-8, 61), good})},
        {"most negative length", Concat({Header(INT32_MIN, 61), good})},
        {"beyond the data", Concat({Header(INT32_MAX, 61), good})},
        {"final frame cut short", Bytes(good.begin(), good.end() - 1)},
        {"four bytes left", Bytes{0, 0, 0, 9}},
        {"three bytes left", Bytes{0, 0, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture log;
        const auto frames = CutAll(Concat({good, c.tail}));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], good);
    }
    EXPECT_TRUE(CutAll({}).empty());
    EXPECT_TRUE(CutAll({0, 0, 0, 6}).empty());
    // A frame of exactly six bytes is whole: 4 < 6 lets it be read.
    EXPECT_EQ(CutAll(Header(6, 20)).size(), 1u);
}

TEST(FrameCodecTest, DecodesTheRecordOfTheIdentifier) {
    Message::SC_UseItem reply;
    reply.set_code(2);
    reply.add_backpack()->set_uuid(77);
    const auto decoded = FrameCodec::Decode(FrameCodec::Write(57, reply));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->msgId, 57u);
    // A generated type has a single descriptor object, so comparing pointers is enough to tell the
    // type.
    ASSERT_EQ(decoded->message->GetDescriptor(), Message::SC_UseItem::descriptor());
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*decoded->message, reply));

    // Six bytes leave an empty payload, which protobuf reads as a record with nothing set.
    const auto empty = FrameCodec::Decode(Header(6, 114));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->message->GetDescriptor(), Message::SC_Mail_List::descriptor());
}

TEST(FrameCodecTest, UndecodableFramesAreDroppedAndLogged) {
    // In the payload cases, 0xFF announces another varint byte that never comes, 0x40 promises 64
    // bytes where 1 follows, and 0x0F asks for wire type 7, which does not exist.
    const struct {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"unknown identifier", Header(6, 46)},
        {"identifier beyond the table", Header(6, 0xFFFF)},
        {"identifier 0", Header(6, 0)},
        {"truncated varint", Concat({Header(8, 61), {0x08, 0xFF}})},
        {"length-delimited past the end", Concat({Header(9, 57), {0x12, 0x40, 0x08}})},
        {"invalid wire type", Concat({Header(8, 61), {0x0F, 0x01}})},
        {"shorter than a header", Bytes{0, 0, 0, 6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture log;
        EXPECT_FALSE(FrameCodec::Decode(c.frame).has_value());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
}

TEST(FrameCodecTest, UnknownFieldsAreSkippedOnReading) {
    // Field 9 is not part of SC_CraftItem; the code still reads.
    const auto decoded = FrameCodec::Decode(Concat({Header(10, 61), {0x48, 0x01, 0x08, 0x04}}));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(static_cast<const Message::SC_CraftItem&>(*decoded->message).code(), 4);
}

}  // namespace
