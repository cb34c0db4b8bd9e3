/*
 * Checks the mapping between message identifiers and generated record types in both directions,
 * with the protobuf descriptors as the reference. One test walks the numbers and looks up types,
 * another walks the types and looks up numbers, and together they hold the mapping to one
 * identifier per record. The remaining tests pin single names, the fallback for numbers without a
 * name, and the reply codes.
 */
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>

#include "net/MessageUtil.h"
#include "net/proto/Message.pb.h"

namespace {

using google::protobuf::Descriptor;

// The gaps in the numbering. They cover 61 of the 174 numbers, which leaves the 113 records
// counted in the tests below. Giving a record a number from a gap means narrowing the range here
// and raising those counts.
bool IsUnused(int id) {
    return (id >= 46 && id <= 49) || (id >= 66 && id <= 69) || (id >= 74 && id <= 80) ||
           (id >= 91 && id <= 100) || (id >= 103 && id <= 110) || (id >= 127 && id <= 141) ||
           (id >= 158 && id <= 169) || id == 172;
}

TEST(MessageUtilTest, EveryIdentifierMapsToTheRecordNamedLikeItOrToNothing) {
    const auto* ids = proto::Message_ID_descriptor();
    EXPECT_EQ(proto::Message_ID_ID_MAX, 174);
    EXPECT_EQ(ids->FindValueByNumber(0)->name(), "UNKNOWN");
    // Number 0 has a name in the enumeration but no record behind it.
    EXPECT_EQ(MessageUtil::GetMessageType(0u), nullptr);

    int used = 0;
    for (int id = 1; id <= 174; ++id) {
        SCOPED_TRACE(id);
        const auto* value = ids->FindValueByNumber(id);
        const auto* type = MessageUtil::GetMessageType(static_cast<uint32_t>(id));
        if (IsUnused(id)) {
            EXPECT_EQ(value, nullptr);
            EXPECT_EQ(type, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        ASSERT_NE(type, nullptr);
        // The enumeration spells the record's name in capitals, for example CS_CraftItem and
        // CS_CRAFTITEM. This comparison fails if a number leads to the wrong record.
        EXPECT_EQ(MessageUtil::ToUpper(type->GetDescriptor()->name()), value->name());
        EXPECT_EQ(type->GetDescriptor()->containing_type(), proto::Message::descriptor());
        EXPECT_EQ(MessageUtil::ToID(*type->GetDescriptor()), static_cast<uint32_t>(id));
        ++used;
    }
    EXPECT_EQ(used, 113);
    // Numbers outside the range give null as well: one past the end, the largest 32-bit value, and
    // a negative one, which becomes 4294967293 when converted to unsigned.
    EXPECT_EQ(MessageUtil::GetMessageType(175u), nullptr);
    EXPECT_EQ(MessageUtil::GetMessageType(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(MessageUtil::GetMessageType(static_cast<proto::Message_ID>(-3)), nullptr);
}

TEST(MessageUtilTest, EveryNestedRecordHasExactlyOneIdentifierAndItsContainerField) {
    const Descriptor* container = proto::Message::descriptor();
    EXPECT_EQ(container->nested_type_count(), 113);
    EXPECT_EQ(container->field_count(), 113);
    std::set<uint32_t> seen;
    for (int i = 0; i < container->nested_type_count(); ++i) {
        const Descriptor* type = container->nested_type(i);
        SCOPED_TRACE(type->name());
        const uint32_t id = MessageUtil::ToID(*type);
        // 0 means that the record has no identifier, and no protobuf field has that number, so the
        // lookup below would find nothing.
        ASSERT_NE(id, 0u);
        // insert reports false for a value already in the set, which exposes two records sharing
        // one identifier.
        EXPECT_TRUE(seen.insert(id).second);
        // The container's field of a record: tag = identifier, name = the record's name in lower case.
        const auto* field = container->FindFieldByNumber(static_cast<int>(id));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->message_type(), type);
        std::string lower = type->name();
        for (char& c : lower) {
            // Only A to Z are changed, without regard to the locale; underscores and digits stay.
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        EXPECT_EQ(field->name(), lower);
        EXPECT_FALSE(field->is_repeated());
    }
    EXPECT_EQ(proto::Message::descriptor()->enum_type_count(), 2);
}

TEST(MessageUtilTest, ToIdFollowsTheRecordName) {
    EXPECT_EQ(MessageUtil::ToID<proto::Message::CS_Login>(), 1u);
    EXPECT_EQ(MessageUtil::ToID<proto::Message::SC_Gm>(), 151u);
    EXPECT_EQ(MessageUtil::ToID<proto::Message::CS_Friend_Tokens>(), 44u);
    EXPECT_EQ(MessageUtil::ToID<proto::Message::SC_ReqSpecialFrdInfo>(), 174u);
    // Data records and the container have no identifier.
    EXPECT_EQ(MessageUtil::ToID<proto::BagProto>(), 0u);
    EXPECT_EQ(MessageUtil::ToID<proto::Message>(), 0u);
    // A number with a name gives that name, and one from a gap gives its decimal digits.
    EXPECT_EQ(MessageUtil::IdName(60), "CS_CRAFTITEM");
    EXPECT_EQ(MessageUtil::IdName(46), "46");
    // Only a to z are raised. The bytes of the accented letter pass through untouched.
    EXPECT_EQ(MessageUtil::ToUpper("Sc_mail_Getone-é"), "SC_MAIL_GETONE-é");
}

// These numbers travel in replies, so they must stay fixed. The count makes an added code show up
// here.
TEST(MessageUtilTest, ReplyCodesEnumeration) {
    EXPECT_EQ(proto::Message::SUCCESS, 0);
    EXPECT_EQ(proto::Message::DISPOSE, 1);
    EXPECT_EQ(proto::Message::OTHERLOGIN, 2);
    EXPECT_EQ(proto::Message_code_descriptor()->value_count(), 3);
}

}  // namespace
