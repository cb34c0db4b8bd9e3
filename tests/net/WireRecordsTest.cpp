/*
 * Pins the protobuf records to a text table and checks the bytes ProtoWriter makes of them.
 * AllRecords gathers the descriptors; the first test renders each through Describe and compares it
 * with the table row at the same position. The second test fills a message of every record by
 * reflection, encodes it, reads the bytes back without a schema to check tags and wire types, then
 * parses them into a fresh message and compares. Both tests walk the same list, so a new record
 * needs a table row in the matching place and is then encoded as well.
 */
#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "net/ProtoWriter.h"
#include "net/proto/Message.pb.h"

// The records are the contract with the game server: names, tags, types and list-ness must not drift.
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// One line per record: name, then field:type=tag, a list type starting with "*".
constexpr const char* kSchema = R"(
Int2Proto x:int=1 y:int=2
Vector2Proto x:float=1 y:float=2
ItemProto uuid:long=1 id:int=2 count:int=3 duration:int=4
ItemPosProto index:int=1 item:ItemProto=2
BagProto uuid:long=1 modelId:int=2 itemList:*ItemPosProto=3
BagUpdateProto uuid:long=1 addList:*ItemPosProto=2 changeList:*ItemPosProto=3 removeList:*ItemPosProto=4
BlueprintProto point:int=1 learnedList:*int=2
PlayerProto uuid:long=1 id:int=2 name:string=3 health:int=4 maxHealth:int=5 hunger:int=6 thirst:int=7 equips:BagProto=8 blueprintInfo:BlueprintProto=9
BuildingProto uuid:long=1 id:int=2 position:Int2Proto=3 direction:int=4
ProduceStateProto materials:*ItemPosProto=1 propduce:*ItemPosProto=2 recipeIndex:int=3 produceTime:long=4 fuelTime:long=5 burnTime:int=6
FurnitureProto uuid:long=1 id:int=2 position:Int2Proto=3 direction:int=4 produceState:ProduceStateProto=5 bagid:long=6
GearProto uuid:long=1 id:int=2 position:Int2Proto=3 offset:Vector2Proto=4 direction:int=5 state:int=6
MonsterProto uuid:long=1 id:int=2 position:Int2Proto=3 deathPos:Vector2Proto=4 angle:float=5 health:int=6 bagid:long=7 offset:Vector2Proto=8
ResourceProto uuid:long=1 id:int=2 position:Int2Proto=3 angle:float=4 step:int=5 isOpened:int=6 offset:Vector2Proto=7
CorpseProto uuid:long=1 ownerId:long=2 pos:Vector2Proto=3 modelId:int=4
FortressProto id:int=1 leftTime:int=2
BaseFrdInfo level:int=1 status:int=2 token:string=3 havegift:int=4 cangift:int=5 uuid:long=6 name:string=7 addtime:int=8
Mail mailid:string=1 mailtype:int=2 fromname:string=3 title:string=4 createtime:int=5 deadline:int=6 hasplug:bool=7 hasget:bool=8 hasread:bool=9 fromUuid:string=10
MailItem type:int=1 itemid:int=2 num:int=3 index:int=4 state:int=5
MailCoin type:int=1 num:int=2 index:int=3 state:int=4
EquipProto uuid:long=1 id:int=2 durability:int=3
CS_Login socialId:long=2 socialPlatform:string=3 platform:string=4 version:string=5
SC_Login guid:long=1 level:int=2 exp:long=3 maxExp:long=4 energy:int=5 maxEnergy:int=6 coin:long=7 recoverEneryTime:int=8 player:PlayerProto=9 pockets:BagProto=10 backpack:BagProto=11 currentMapId:int=12 toMapId:int=13 reachTime:int=14 moveType:int=15 resetSkillPointGold:int=16 shareCount:int=17 fortressInfo:*FortressProto=18 isNew:int=19 allowChat:int=20
CS_RecoverEnergy energy:int=1
SC_RecoverEnergy code:int=1
CS_EnterScene mapId:int=1 isHome:bool=2
SC_EnterScene code:int=1 resources:*ResourceProto=2 buildings:*BuildingProto=3 furnitures:*FurnitureProto=4 monsters:*MonsterProto=5 corpses:*CorpseProto=6 gears:*GearProto=7
CS_Collect mapId:int=1 uuid:long=2
SC_Collect code:int=1 uuid:long=2 updateList:*BagUpdateProto=3
CS_ConsumeHunger value:int=1
SC_ConsumeHunger code:int=1
CS_ConsumeThirsty value:int=1
SC_ConsumeThirsty code:int=1
CS_ConsumeHealth value:int=1 pos:Vector2Proto=2
SC_ConsumeHealth code:int=1
CS_MoveToMap toMapId:int=1 moveType:int=2 needCostCoin:int=3
SC_MoveToMap code:int=1
CS_RunInMidWay needCostCoin:int=1
SC_RunInMidWay code:int=1
CS_Revive
SC_Revive code:int=1
CS_FindFrd name:string=1
SC_FindFrd code:int=1 name:string=2 baseinfo:*BaseFrdInfo=3
CS_ReqAddFrd name:string=1
SC_ReqAddFrd code:int=1 name:string=2
SC_AskAddFrd baseinfo:BaseFrdInfo=1
CS_ReplyAddFrd agree:bool=1 teamId:string=2
SC_ReplyAddFrd code:int=1 baseinfo:BaseFrdInfo=2
CS_RemoveFrd teamId:string=1
SC_RemoveFrd teamId:string=1
CS_ReqFriends code:int=1
SC_ReqFriends code:int=1 friends:*BaseFrdInfo=2 blacks:*BaseFrdInfo=3 sendEnergyLeftCount:int=4 getEnergyLeftCount:int=5
SC_FriendStatus baseinfo:BaseFrdInfo=1
CS_RandFriends number:int=1
SC_RandFriends code:int=1 baseinfo:*BaseFrdInfo=2
CS_ReqAddBlack name:string=1
SC_ReqAddBlack code:int=1 name:string=2 baseinfo:BaseFrdInfo=3
CS_RemoveBlack teamId:string=1
SC_RemoveBlack code:int=1 teamId:string=2 name:string=3
SC_BlackStatus baseinfo:BaseFrdInfo=1
CS_SendGiftEnergy uuid:long=1
SC_SendGiftEnergy code:int=1 friend:BaseFrdInfo=2 sendLeftCount:int=3
CS_GetGiftEnergy uuid:long=1
SC_GetGiftEnergy code:int=1 friend:BaseFrdInfo=2 getLeftCount:int=3 energy:int=4
CS_Friend_Tokens tokens:*string=1
SC_Friend_Tokens code:int=1
CS_DragItem fromUuid:long=1 fromIndex:int=2 toUuid:long=3 toIndex:int=4
SC_DragItem code:int=1
CS_SplitItem uuid:long=1 index:int=2
SC_SplitItem code:int=1
CS_DropItem uuid:long=1 index:int=2
SC_DropItem code:int=1
CS_UseItem uuid:long=1 index:int=2
SC_UseItem code:int=1 backpack:*BagUpdateProto=2
CS_EquipBackpack uuid:long=1 index:int=2
SC_EquipBackpack code:int=1 backpack:BagProto=2
CS_CraftItem id:int=1
SC_CraftItem code:int=1
CS_TakeAll uuid:long=1
SC_TakeAll code:int=1 updateList:*BagUpdateProto=2
CS_MoveItem fromUuid:long=1 fromIndex:int=2 toUuid:long=3
SC_MoveItem code:int=1 updateList:*BagUpdateProto=2
CS_BlueprintLearn id:int=1
SC_BlueprintLearn code:int=1
CS_BlueprintReset
SC_BlueprintReset code:int=1 needGold:int=2
CS_Build position:Int2Proto=1 modelId:int=2 direction:int=3
SC_Build code:int=1 uuid:long=2 id:int=3 position:Int2Proto=4 direction:int=5
CS_BuildChange uuid:long=1 position:Int2Proto=2 direction:int=3
SC_BuildChange code:int=1
CS_BuildUpgrade uuid:long=1
SC_BuildUpgrade code:int=1
CS_BuildRecycle uuid:long=1
SC_BuildRecycle code:int=1
CS_BuildDestroy uuid:long=1
SC_BuildDestroy code:int=1
CS_Attack attackId:long=1 defencedId:long=2 defencePos:Vector2Proto=3 islurk:int=4
SC_Attack code:int=1 uuid:long=2 bagInfo:BagProto=3
CS_Mail_Sync
SC_Mail_Sync code:int=1 unreadmailcount:int=2
CS_Mail_List nothing:int=1
SC_Mail_List mails:*Mail=1
CS_Mail_Read mailid:string=1
SC_Mail_Read code:int=1 mailid:string=2 fromid:string=3 fromname:string=4 title:string=5 content:string=6 mailtype:int=7 deltype:int=8 createtime:int=9 hasget:bool=10 mailitems:*MailItem=11 unreadmailcount:int=12 mailcoins:*MailCoin=13
CS_Mail_Getone mailid:string=1 index:int=2
SC_Mail_Getone code:int=1 receivedmailid:string=2 needdel:bool=3 receivedmailitems:*BagUpdateProto=4 receivedmailcoins:*MailCoin=5 index:int=6
CS_Mail_Getall nothing:int=1
SC_Mail_Getall code:int=1 unReceivedmails:*Mail=2 receivedmailitems:*MailItem=3
CS_Mail_Remove mailid:*string=1
SC_Mail_Remove code:int=1 mailid:*string=2
CS_EnterFriendHome friendUuid:long=1
SC_EnterFriendHome code:int=1 friendUuid:long=2 helpCount:int=3 friendHelpCount:int=4 resources:*ResourceProto=5 buildings:*BuildingProto=6 furnitures:*FurnitureProto=7 corpses:*CorpseProto=8
CS_OpenBox uuid:long=1
SC_OpenBox code:int=1 uuid:long=2 bag:BagProto=3
SC_Recharge code:int=1 guid:int=2 vipTime:long=3 svipTime:long=4 verify:string=5
CS_UpdateProduce uuid:long=1
SC_UpdateProduce uuid:long=1 state:ProduceStateProto=2
CS_ChangeProduceProp uuid:long=1 index:int=2 bagId:long=3 bagIndex:int=4 type:int=5
SC_ChangeProduceProp code:int=1 uuid:long=2 bag:BagUpdateProto=3 state:ProduceStateProto=4
CS_GetProduceProp uuid:long=1 bagId:long=2 bagIndex:int=3
SC_GetProduceProp code:int=1 uuid:long=2 bag:BagUpdateProto=3 state:ProduceStateProto=4
CS_ChangeProducePropIndex uuid:long=1 fromIndex:int=2 toIndex:int=3
CS_Gm_Add keyword:string=1
SC_Gm code:int=1
CS_HelpFriend friendUuid:long=2 produceUuid:long=3
SC_HelpFriend code:int=1 uuid:long=2 state:ProduceStateProto=3
CS_RefillEnergy
SC_RefillEnergy code:int=1
CS_Share
SC_Share code:int=1
CS_ChangeGearState id:long=1 state:int=2 password:string=3 mapId:int=4 itemList:*ItemProto=5
SC_ChangeGearState code:int=1
CS_ReqSpecialFrdInfo code:int=1
SC_ReqSpecialFrdInfo code:int=1 frdList:*BaseFrdInfo=2
)";

// Gives the word the table uses for a field's type. It switches on type() rather than cpp_type()
// because int32 and sint32 share one C++ type yet encode differently; sint32, enums, doubles and
// the rest become "unexpected", which occurs in no row and so fails the comparison. A sub-record
// gives its short name without the package, for example "ItemProto".
std::string TypeName(const FieldDescriptor& field) {
    switch (field.type()) {
        case FieldDescriptor::TYPE_INT32:
            return "int";
        case FieldDescriptor::TYPE_INT64:
            return "long";
        case FieldDescriptor::TYPE_STRING:
            return "string";
        case FieldDescriptor::TYPE_BOOL:
            return "bool";
        case FieldDescriptor::TYPE_FLOAT:
            return "float";
        case FieldDescriptor::TYPE_MESSAGE:
            return field.message_type()->name();
        default:
            return "unexpected";
    }
}

// Renders a record as one table row, taking the fields in the order they are declared, which need
// not be the order of their tags. BlueprintProto becomes "BlueprintProto point:int=1
// learnedList:*int=2", and a record without fields, such as CS_Revive, is just its name.
std::string Describe(const Descriptor& type) {
    std::string line = type.name();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& field = *type.field(i);
        line += " " + field.name() + ":" + (field.is_repeated() ? "*" : "") + TypeName(field) + "=" +
                std::to_string(field.number());
        // No row contains "!", so a packed, required or explicitly defaulted field fails the
        // schema test. Packing matters because it turns a numeric list into a single
        // length-delimited entry instead of one entry for each value.
        if (field.is_packed() || field.is_required() || field.has_default_value()) {
            line += "!";
        }
    }
    return line;
}

// Lists the top-level records of the file that holds PlayerProto, then the records nested in
// proto::Message, both in declaration order. The table is compared by position, so its rows must
// follow this order too. The raw pointers stay valid because generated descriptors live as long as
// the process.
std::vector<const Descriptor*> AllRecords() {
    std::vector<const Descriptor*> all;
    // PlayerProto is just a way to reach its file; another top-level record of that file would
    // give the same list.
    const auto* data = proto::PlayerProto::descriptor()->file();
    for (int i = 0; i < data->message_type_count(); ++i) {
        all.push_back(data->message_type(i));
    }
    const Descriptor* container = proto::Message::descriptor();
    // Goes one level down: a type declared inside one of these nested records would not be listed.
    for (int i = 0; i < container->nested_type_count(); ++i) {
        all.push_back(container->nested_type(i));
    }
    return all;
}

TEST(WireRecordsTest, SchemaIsExactlyTheContract) {
    std::istringstream expected(kSchema);
    std::vector<std::string> lines;
    for (std::string line; std::getline(expected, line);) {
        // The raw string starts with a line break right after its opening parenthesis, so the
        // first line read is empty. Keeping it would shift every row by one against the records.
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    const auto records = AllRecords();
    // Must be an ASSERT: the loop below indexes lines by record number and would run past the end
    // if rows were missing.
    ASSERT_EQ(records.size(), lines.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // EXPECT lets the loop go on, so one run shows every record that differs.
        EXPECT_EQ(Describe(*records[i]), lines[i]);
    }
}

// Sets every field to a value unlike its default; lists get two entries, sub-records are filled too.
void Fill(Message& message, int depth, int& seed) {
    // Works through reflection, so one function serves all records. The seed is passed by
    // reference down the recursion, which gives each number and string in the whole tree its own
    // value; two fields of one type that swapped contents would therefore be noticed.
    const Reflection* r = message.GetReflection();
    for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
        const FieldDescriptor* f = message.GetDescriptor()->field(i);
        // Two entries show that a list repeats its tag; the entry count in the encoding test
        // relies on this number.
        const int entries = f->is_repeated() ? 2 : 1;
        for (int e = 0; e < entries; ++e) {
            // Incremented before use, so v starts at 1 and no number is left at zero. Bools and
            // sub-records use up a step as well. Int2Proto on its own gets x=-1 and y=-2.
            const int v = ++seed;
            switch (f->cpp_type()) {
                case FieldDescriptor::CPPTYPE_INT32:
                    // A negative int32 is sign-extended to 64 bits on the wire and takes ten
                    // bytes, so this covers the longest varint an int field can have.
                    f->is_repeated() ? r->AddInt32(&message, f, -v) : r->SetInt32(&message, f, -v);
                    break;
                case FieldDescriptor::CPPTYPE_INT64: {
                    // Needs more than 32 bits: v=1 gives 8589934593. The low 32 bits hold v alone,
                    // so a value cut to an int would come back as 1 and differ.
                    const int64_t big = (int64_t{v} << 33) + v;
                    f->is_repeated() ? r->AddInt64(&message, f, big) : r->SetInt64(&message, f, big);
                    break;
                }
                case FieldDescriptor::CPPTYPE_FLOAT:
                    // Halves of this size are exact in a float, so the comparison after decoding
                    // needs no tolerance.
                    f->is_repeated() ? r->AddFloat(&message, f, v + 0.5f)
                                     : r->SetFloat(&message, f, v + 0.5f);
                    break;
                case FieldDescriptor::CPPTYPE_BOOL:
                    // True is the one value that differs from the default, so bools cannot be told
                    // apart by value.
                    f->is_repeated() ? r->AddBool(&message, f, true) : r->SetBool(&message, f, true);
                    break;
                case FieldDescriptor::CPPTYPE_STRING:
                    f->is_repeated() ? r->AddString(&message, f, "s" + std::to_string(v))
                                     : r->SetString(&message, f, "s" + std::to_string(v));
                    break;
                case FieldDescriptor::CPPTYPE_MESSAGE: {
                    Message* sub =
                        f->is_repeated() ? r->AddMessage(&message, f) : r->MutableMessage(&message, f);
                    // Limits the recursion, which would otherwise not end for a record that
                    // contains itself. In SC_EnterScene, FurnitureProto is filled at depth 1,
                    // ProduceStateProto at 2 and ItemPosProto at 3; the ItemProto inside that is
                    // created but left empty. It is still present, so it is written as a tag with
                    // length zero.
                    if (depth < 3) {
                        Fill(*sub, depth + 1, seed);
                    }
                    break;
                }
                default:
                    // FAIL returns from this call alone; an outer Fill carries on with its next
                    // field, and the test is marked as failed.
                    FAIL() << "unexpected field type in " << f->full_name();
            }
        }
    }
}

// Maps a field to the wire type its entries must carry. The default case fits int, long and bool,
// the remaining types TypeName accepts. It would be wrong for sfixed32, which shares CPPTYPE_INT32
// but takes four fixed bytes, so a new scalar type in the table needs a look here as well.
google::protobuf::UnknownField::Type WireTypeOf(const FieldDescriptor& field) {
    using U = google::protobuf::UnknownField;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_FLOAT:
            return U::TYPE_FIXED32;
        case FieldDescriptor::CPPTYPE_STRING:
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return U::TYPE_LENGTH_DELIMITED;
        default:
            return U::TYPE_VARINT;
    }
}

TEST(WireRecordsTest, EveryRecordEncodesWithItsTagsAndDecodesBack) {
    for (const Descriptor* type : AllRecords()) {
        SCOPED_TRACE(type->full_name());
        // The factory owns the prototype, while New() hands its result to the caller, hence the
        // unique_ptr.
        const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
        std::unique_ptr<Message> original(prototype->New());
        // Starts again for each record, so the values of one do not depend on which records came
        // before it.
        int seed = 0;
        Fill(*original, 0, seed);

        const std::vector<uint8_t> bytes = ProtoWriter::Encode(*original);
        // Checks the length against protobuf's own calculation for the same message, which catches
        // bytes left out or written twice even where the parser would accept them.
        EXPECT_EQ(bytes.size(), original->ByteSizeLong());

        // Read the bytes without the schema: each entry carries a declared tag with the declared wire type,
        // and a list of n values is n entries (never one packed entry).
        google::protobuf::UnknownFieldSet raw;
        // A failed ASSERT leaves the whole test, so the records after this one are not checked in
        // that run.
        ASSERT_TRUE(raw.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        std::map<int, int> entries;
        for (int i = 0; i < raw.field_count(); ++i) {
            const FieldDescriptor* field = type->FindFieldByNumber(raw.field(i).number());
            // Has to stop here on an undeclared tag, because the next lines dereference the field.
            ASSERT_NE(field, nullptr) << "tag " << raw.field(i).number();
            EXPECT_EQ(raw.field(i).type(), WireTypeOf(*field)) << field->name();
            ++entries[field->number()];
        }
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            // Indexing the map yields 0 for a tag that was not written, so a missing field fails
            // the comparison. BagProto should count one uuid, one modelId and two itemList
            // entries.
            EXPECT_EQ(entries[field->number()], field->is_repeated() ? 2 : 1) << field->name();
        }

        std::unique_ptr<Message> decoded(prototype->New());
        ASSERT_TRUE(decoded->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        // Compares values, list order and presence, so an empty sub-record that was lost also
        // counts as a difference.
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*original, *decoded));
    }
}

}  // namespace
