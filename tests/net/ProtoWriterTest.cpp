/*
 * Pins the bytes ProtoWriter produces: the protobuf wire format, but with singular fields left out
 * when they hold their default, even if they were set. Sub-records and list entries stay, also
 * when nothing is left inside them. Hand-written byte strings cover chosen cases. A randomized
 * test then compares Encode, for every record type, with a slower path that strips a copy by
 * reflection and serializes it normally.
 */
#include <gmock/gmock.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <random>

#include "net/FrameCodec.h"
#include "net/MessageUtil.h"
#include "net/ProtoWriter.h"
#include "net/proto/Message.pb.h"

namespace {

using Bytes = std::vector<uint8_t>;
using proto::Message;

Bytes Encode(const google::protobuf::Message& m) {
    return ProtoWriter::Encode(m);
}

TEST(ProtoWriterTest, GuestLoginCarriesOnlyTheVersion) {
    Message::CS_Login login;
    login.set_socialid(0);
    login.set_socialplatform("");
    login.set_platform("");
    login.set_version("1.4.2");
    // 0x2A is the tag of field 5 with a length in front of its data (5 * 8 + 2), and 0x05 is the
    // length of the text. The three fields set to 0 or "" leave no trace.
    EXPECT_EQ(Encode(login), (Bytes{0x2A, 0x05, '1', '.', '4', '.', '2'}));
    // The frame length counts its own header: 6 bytes plus 7 of payload give 13.
    EXPECT_EQ(FrameCodec::Write(static_cast<uint16_t>(MessageUtil::ToID<Message::CS_Login>()), login),
              (Bytes{0, 0, 0, 13, 0, 1, 0x2A, 0x05, '1', '.', '4', '.', '2'}));
    // The caller's record is left as it was.
    EXPECT_TRUE(login.has_socialid());
    EXPECT_TRUE(login.has_platform());
}

TEST(ProtoWriterTest, RecordsWithEveryFieldAtItsDefaultEncodeToNothing) {
    // Each setter marks its field as present even for 0, so plain protobuf serialization would
    // write all four.
    Message::CS_DragItem drag;
    drag.set_fromuuid(0);
    drag.set_fromindex(0);
    drag.set_touuid(0);
    drag.set_toindex(0);
    EXPECT_TRUE(Encode(drag).empty());

    Message::CS_EnterScene scene;
    scene.set_ishome(false);
    EXPECT_TRUE(Encode(scene).empty());

    proto::MonsterProto monster;
    monster.set_angle(0.0f);
    monster.set_health(0);
    EXPECT_TRUE(Encode(monster).empty());

    // An empty request goes out as a bare 6-byte frame.
    EXPECT_EQ(FrameCodec::Write(17, Message::CS_RunInMidWay{}), (Bytes{0, 0, 0, 6, 0, 17}));
    EXPECT_EQ(FrameCodec::Write(113, Message::CS_Mail_List{}), (Bytes{0, 0, 0, 6, 0, 113}));
}

TEST(ProtoWriterTest, GoldenRequests) {
    struct Case {
        const char* name;
        // A function and not a finished message, because the vector copies its cases out of the
        // initializer list and a unique_ptr cannot be copied.
        std::function<std::unique_ptr<google::protobuf::Message>()> make;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"craft",
         [] {
             auto m = std::make_unique<Message::CS_CraftItem>();
             // 300 is 2 * 128 + 44. The low seven bits go first with the continuation bit set,
             // 0x2C + 0x80 = 0xAC, and then comes 0x02.
             m->set_id(300);
             return m;
         },
         {0x08, 0xAC, 0x02}},
        {"negative int is a ten-byte varint, zero toUuid left out",
         [] {
             auto m = std::make_unique<Message::CS_DragItem>();
             m->set_fromuuid(123456789012);
             // A negative int is extended to 64 bits before it is written, so -5 becomes 0xFB,
             // eight times 0xFF and 0x01.
             m->set_fromindex(-5);
             m->set_touuid(0);
             m->set_toindex(3);
             return m;
         },
         {0x08, 0x94, 0xB4, 0xE4, 0xF4, 0xCB, 0x03, 0x10, 0xFB, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x20, 0x03}},
        {"present sub-record kept even when empty",
         [] {
             auto m = std::make_unique<Message::CS_Build>();
             // Both coordinates are dropped, but the record was set, so its tag and a length of 0
             // remain as 0x0A 0x00. The direction, a plain number, disappears entirely.
             m->mutable_position()->set_x(0);
             m->mutable_position()->set_y(0);
             m->set_modelid(7);
             m->set_direction(0);
             return m;
         },
         {0x0A, 0x00, 0x10, 0x07}},
        {"float fields are fixed 32-bit",
         [] {
             auto m = std::make_unique<Message::CS_ConsumeHealth>();
             m->set_value(0);
             // 1.5 has the bits 0x3FC00000, written low byte first after the tag 0x0D. Two such
             // fields of 5 bytes give the length 0x0A.
             m->mutable_pos()->set_x(1.5f);
             m->mutable_pos()->set_y(-2.0f);
             return m;
         },
         {0x12, 0x0A, 0x0D, 0x00, 0x00, 0xC0, 0x3F, 0x15, 0x00, 0x00, 0x00, 0xC0}},
        {"list entries kept as they are, defaults inside entries dropped",
         [] {
             auto m = std::make_unique<Message::CS_ChangeGearState>();
             m->set_id(9);
             m->set_state(1);
             m->set_password("");
             // This entry ends up empty but is still written as 0x2A 0x00. Leaving it out would
             // shorten the list and move the next entry to another index.
             m->add_itemlist()->set_count(0);
             auto* item = m->add_itemlist();
             item->set_uuid(0);
             item->set_id(5);
             return m;
         },
         {0x08, 0x09, 0x10, 0x01, 0x2A, 0x00, 0x2A, 0x02, 0x10, 0x05}},
        {"string lists keep empty entries",
         [] {
             auto m = std::make_unique<Message::CS_Mail_Remove>();
             // An empty string in a list is an element and not an unset field, so the reader must
             // get two entries back.
             m->add_mailid("a");
             m->add_mailid("");
             return m;
         },
         {0x0A, 0x01, 'a', 0x0A, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto message = c.make();
        EXPECT_EQ(Encode(*message), c.bytes);
    }
}

TEST(ProtoWriterTest, IntListsAreNeverPacked) {
    proto::BlueprintProto blueprints;
    blueprints.add_learnedlist(1);
    blueprints.add_learnedlist(2);
    blueprints.add_learnedlist(0);
    // Each number carries its own tag 0x10. Packed, the list would be 0x12 0x03 0x01 0x02 0x00.
    // The 0 stays because it is a list element.
    EXPECT_EQ(Encode(blueprints), (Bytes{0x10, 0x01, 0x10, 0x02, 0x10, 0x00}));
}

TEST(ProtoWriterTest, StrippingReachesNestedRecordsAndKeepsTheirPresence) {
    Message::SC_Login login;
    login.set_level(0);
    auto* player = login.mutable_player();
    player->set_name("");
    player->mutable_equips()->set_uuid(0);
    // A 0 inside a list must survive the stripping, and HasDefaultFields must not count it
    // afterwards.
    player->mutable_blueprintinfo()->add_learnedlist(0);
    auto* fortress = login.add_fortressinfo();
    fortress->set_id(0);

    EXPECT_TRUE(ProtoWriter::HasDefaultFields(login));
    ProtoWriter::StripDefaults(login);
    // Stripping has to reach every depth in one call, or a default left in a nested record would
    // be found here.
    EXPECT_FALSE(ProtoWriter::HasDefaultFields(login));
    EXPECT_FALSE(login.has_level());
    EXPECT_TRUE(login.has_player());
    EXPECT_FALSE(login.player().has_name());
    EXPECT_TRUE(login.player().has_equips());
    EXPECT_FALSE(login.player().equips().has_uuid());
    EXPECT_EQ(login.player().blueprintinfo().learnedlist_size(), 1);
    ASSERT_EQ(login.fortressinfo_size(), 1);
    EXPECT_FALSE(login.fortressinfo(0).has_id());

    // Nothing else changes: the record reads the same values as before.
    Message::SC_Login decoded;
    const Bytes bytes = Encode(login);
    ASSERT_TRUE(decoded.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(login, decoded));
}

// The reflection form, as a reference for the pass over the bytes.
Bytes StrippedByReflection(const google::protobuf::Message& message) {
    // Works on a copy, since StripDefaults changes the record it is given. New() creates an empty
    // message of the same concrete type.
    std::unique_ptr<google::protobuf::Message> copy(message.New());
    copy->CopyFrom(message);
    ProtoWriter::StripDefaults(*copy);
    const std::string bytes = copy->SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
}

TEST(ProtoWriterTest, ANestedRecordWhoseLengthShrinksBelow128KeepsItsFieldsInPlace) {
    proto::PlayerProto player;
    player.set_name("");
    for (int i = 0; i < 30; ++i) {
        auto* entry = player.mutable_equips()->add_itemlist();
        entry->set_index(0);
        // Every second item gets a count of 0 and is left empty, so the entries shrink by
        // different amounts.
        entry->mutable_item()->set_count(i % 2);
    }
    player.set_health(5);
    // A length up to 127 takes one byte and from 128 on takes two. The unstripped record has to be
    // in the two-byte range, as its prefix may have to shrink along with its content.
    ASSERT_GE(player.equips().ByteSizeLong(), 128u);
    const Bytes bytes = Encode(player);
    EXPECT_EQ(bytes, StrippedByReflection(player));
    proto::PlayerProto decoded;
    ASSERT_TRUE(decoded.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(decoded.equips().itemlist_size(), 30);
    EXPECT_FALSE(decoded.has_name());
    EXPECT_EQ(decoded.health(), 5);
}

// Every field of every record set, at random to its default or not, at every depth: both forms agree.
void FillMixed(google::protobuf::Message& message, std::mt19937& random, int depth) {
    using google::protobuf::FieldDescriptor;
    const auto* r = message.GetReflection();
    const auto* type = message.GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* f = type->field(i);
        // Lists get 0, 1 or 2 entries, so an empty list occurs too. A singular field gets one
        // turn.
        const int entries = f->is_repeated() ? static_cast<int>(random() % 3) : 1;
        for (int e = 0; e < entries; ++e) {
            const bool zero = random() % 2 == 0;
            // Half of the values are 0 on purpose. The others lie between -150 and 149, so they
            // include negative numbers and, now and then, another 0.
            const int v = zero ? 0 : static_cast<int>(random() % 300) - 150;
            switch (f->cpp_type()) {
                case FieldDescriptor::CPPTYPE_INT32:
                    f->is_repeated() ? r->AddInt32(&message, f, v) : r->SetInt32(&message, f, v);
                    break;
                case FieldDescriptor::CPPTYPE_INT64:
                    f->is_repeated() ? r->AddInt64(&message, f, int64_t{v} << 20)
                                     : r->SetInt64(&message, f, int64_t{v} << 20);
                    break;
                case FieldDescriptor::CPPTYPE_FLOAT:
                    f->is_repeated() ? r->AddFloat(&message, f, v * 0.5f)
                                     : r->SetFloat(&message, f, v * 0.5f);
                    break;
                case FieldDescriptor::CPPTYPE_BOOL:
                    f->is_repeated() ? r->AddBool(&message, f, !zero) : r->SetBool(&message, f, !zero);
                    break;
                case FieldDescriptor::CPPTYPE_STRING: {
                    // Lengths run up to 199, past the 127 that fit in a one-byte prefix, so the
                    // records around the text get prefixes of both sizes.
                    const std::string text =
                        zero ? "" : std::string(static_cast<size_t>(random() % 200), 'x');
                    f->is_repeated() ? r->AddString(&message, f, text) : r->SetString(&message, f, text);
                    break;
                }
                case FieldDescriptor::CPPTYPE_MESSAGE:
                    // A singular sub-record is left absent when zero is drawn, while list entries
                    // are added regardless. The depth limit ends the recursion for records that
                    // can contain themselves.
                    if (depth < 4 && !(zero && !f->is_repeated())) {
                        FillMixed(
                            f->is_repeated() ? *r->AddMessage(&message, f) : *r->MutableMessage(&message, f),
                            random, depth + 1);
                    }
                    break;
                // A kind of field without a case above stays unset. A schema that gains one needs
                // a case here for it to be compared.
                default:
                    break;
            }
        }
    }
}

TEST(ProtoWriterTest, ThePassOverTheBytesAgreesWithReflectionOnEveryRecord) {
    // The fixed seed gives the same records on each run, so a mismatch can be reproduced.
    std::mt19937 random(7);
    std::vector<const google::protobuf::Descriptor*> types;
    // The top-level records of the file that declares PlayerProto come first, then the records
    // nested in the container.
    const auto* data = proto::PlayerProto::descriptor()->file();
    for (int i = 0; i < data->message_type_count(); ++i) {
        types.push_back(data->message_type(i));
    }
    for (int i = 0; i < Message::descriptor()->nested_type_count(); ++i) {
        types.push_back(Message::descriptor()->nested_type(i));
    }
    for (const auto* type : types) {
        SCOPED_TRACE(type->name());
        // The factory owns the prototype, so it is not deleted here. Only the messages made from
        // it with New() belong to the test.
        const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
        for (int round = 0; round < 20; ++round) {
            std::unique_ptr<google::protobuf::Message> message(prototype->New());
            FillMixed(*message, random, 0);
            const std::string before = message->SerializeAsString();
            ASSERT_EQ(Encode(*message), StrippedByReflection(*message));
            EXPECT_EQ(message->SerializeAsString(), before) << "the record itself is unchanged";
        }
    }
}

TEST(ProtoWriterTest, FieldsUnknownToTheSchemaPassThrough) {
    Message::SC_CraftItem reply;
    // 0x48 is field 9 as a varint (9 * 8) and 0x52 is field 10 with a length (10 * 8 + 2). The
    // schema gives neither a type or a default, so only the known code between them is dropped.
    const Bytes raw = {0x48, 0x00, 0x08, 0x00, 0x52, 0x00};  // field 9 = 0, code = 0, field 10 = ""
    ASSERT_TRUE(reply.ParseFromArray(raw.data(), static_cast<int>(raw.size())));
    EXPECT_EQ(Encode(reply), (Bytes{0x48, 0x00, 0x52, 0x00}));
}

TEST(ProtoWriterTest, NegativeZeroFloatCountsAsDefault) {
    proto::Vector2Proto v;
    // The sign bit makes this 0x80000000, which is not all zero bits, although it compares equal
    // to 0. A test on the raw bytes alone would keep the field.
    v.set_x(-0.0f);
    v.set_y(0.25f);
    EXPECT_EQ(Encode(v), (Bytes{0x15, 0x00, 0x00, 0x80, 0x3E}));
}

}  // namespace
