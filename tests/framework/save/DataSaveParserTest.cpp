/*
 * Checks DataSaveParser in both directions: encrypted documents into value trees, and trees back
 * into documents. The small helpers build the plain text from elements and encrypt it, so a test
 * can make documents that the writer would not. A document nests by encryption: the content of a
 * normal field, a list item or a hash item is itself an encrypted document under the same key. The
 * later tests damage or cut such documents and expect an error with a given reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/save/AESEncryption.h"
#include "framework/save/DataSaveParser.h"
#include "framework/save/ListJsonUtil.h"

namespace {

// Hand-made documents: plain text encrypted under the test key.
constexpr const char* kKey = "t3stk3y0123abcde";

// The result can stand as the content of a Field, Item or Keyed element, and that is how the tests
// nest documents.
std::string Doc(std::string_view plain, std::string_view key = kKey) {
    return AESEncryption::AESEncrypt(plain, key).value();
}
std::string Plain(std::string_view document, std::string_view key = kKey) {
    return AESEncryption::AESDecrypt(document, key).value();
}
// The value goes in as it is, so the caller must match it to the type: a Doc for "normal", a run
// of Item for "list", a run of Keyed for "hash".
std::string Field(std::string_view name, std::string_view type, std::string_view value) {
    return DataSaveParser::FormatName(name, type, false) + std::string(value) +
           DataSaveParser::FormatName(name, type, true);
}
// The index is the place to insert at among the items read so far, not a label: items 5 and 6 both
// sent to index 0 read back as 6, 5.
std::string Item(int index, std::string_view document) {
    return DataSaveParser::FormatListSubName(index, false) + std::string(document) +
           DataSaveParser::FormatListSubName(index, true);
}
std::string Keyed(std::string_view key, std::string_view document) {
    return DataSaveParser::FormatHashSub(key, false) + std::string(document) +
           DataSaveParser::FormatHashSub(key, true);
}
// The JSON is not escaped, so a "</main>" inside it ends the element early; the damage test relies
// on that.
std::string Main(std::string_view json) {
    return "<main>" + std::string(json) + "</main>";
}

// A failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value; the caller then compares against a default SaveValue.
SaveValue Read(std::string_view plain) {
    const auto result = DataSaveParser::Parse(Doc(plain), kKey);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : SaveValue();
}

using Table = SaveValue::Table;
using List = SaveValue::List;

TEST(DataSaveParser, ReadsTheElementsOfADocument) {
    const std::string five = Doc(Main("5"));
    const std::string six = Doc(Main("6"));
    struct Case {
        const char* what;
        std::string plain;
        SaveValue expected;
    };
    // Without fields the main value is the whole result, and an empty or null one gives an empty
    // table. With fields the result is a table: the keys of a main object are merged into it,
    // while another value such as [1,2] goes under "mainData".
    const Case cases[] = {
        {"nothing at all", "", Table{}},
        {"an empty main element", Main(""), Table{}},
        {"a null main element", Main("null"), Table{}},
        {"a plain value", Main("\"text\""), "text"},
        {"a list without fields", Main("[1,2]"), List{1, 2}},
        {"a list with a field", Main("[1,2]") + Field("a", "normal", five),
         Table{{"a", 5}, {"mainData", List{1, 2}}}},
        {"a field beats the main key of its name", Main(R"({"a":1,"b":2})") + Field("a", "normal", six),
         Table{{"a", 6}, {"b", 2}}},
        {"list items in order", Field("l", "list", Item(0, five) + Item(1, six) + Item(2, five)),
         Table{{"l", List{5, 6, 5}}}},
        {"a list item inserted before", Field("l", "list", Item(0, five) + Item(0, six)),
         Table{{"l", List{6, 5}}}},
        {"hash items", Field("h", "hash", Keyed("x", five) + Keyed("y", six)),
         Table{{"h", Table{{"x", 5}, {"y", 6}}}}},
        {"an empty field ends the fields", "<field></field>" + Field("a", "normal", five), Table{}},
        {"an unknown type is skipped", Field("a", "other", "anything") + Field("b", "normal", five),
         Table{{"b", 5}}},
        {"a main element after the fields hides them", Field("a", "normal", five) + Main("7"), 7},
        {"text after the fields is ignored", Field("a", "normal", five) + "<fie", Table{{"a", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.plain), c.expected);
    }
}

TEST(DataSaveParser, WhatTheWriterWritesReadsBackTheSame) {
    const SaveValue leaf = Table{{"id", 7}, {"name", "stone axe"}};
    // Chosen for shapes that could be confused: a table holding only "mainData" must not come back
    // as a bare 7, which is what a lone main element of 7 reads as. Other cases put tags and
    // quotes into texts and keys, or need more than 32 bits.
    const SaveValue cases[] = {
        5,
        int64_t{1} << 40,
        3.25,
        false,
        "ends </main> early? <field name='x' type='normal'>no</field>",
        List{1, "a", nullptr, List{}, Table{}},
        List{leaf, leaf},
        Table{},
        Table{{"empty", Table{}}, {"none", nullptr}, {"list", List{}}, {"quote's <key>", "</sub>"}},
        Table{{"bag", leaf}, {"slots", Table{{"0", leaf}, {"3", leaf}}}, {"items", List{leaf, leaf}}},
        Table{{"mainData", 7}, {"child", leaf}},
        Table{{"mainData", List{1, 2}}, {"kids", List{leaf, Table{}}}},
        Table{{"mainData", 7}, {"plain", 1}, {"child", leaf}},
        Table{{"mainData", leaf}},
        Table{{"mainData", 7}},
        Table{{"деревня", Table{{"ключ", "значение ✓"}, {"n", Table{{"deep", Table{{"x", 1}}}}}}}},
    };
    for (const auto& value : cases) {
        const auto written = DataSaveParser::Write(value, kKey);
        ASSERT_TRUE(written.ok()) << written.error();
        const auto read = DataSaveParser::Parse(written.value(), kKey);
        ASSERT_TRUE(read.ok()) << read.error();
        // The streamed JSON is built only when the comparison fails, and it shows both trees.
        EXPECT_EQ(read.value(), value) << ListJsonUtil::ToJson(value).value() << " read as "
                                       << ListJsonUtil::ToJson(read.value()).value();
    }
}

// A node with a value of its own and children is written as that value and the children's fields.
TEST(DataSaveParser, TheWriterPutsAnOwnValueBesideItsFields) {
    const SaveValue node = Table{{"mainData", 7}, {"child", Table{{"bag", Table{{"n", 1}}}, {"count", 2}}}};
    const std::string plain = Plain(DataSaveParser::Write(node, kKey).value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the nested encrypted document that follows is not compared.
    EXPECT_EQ(plain.rfind(Main("7") + "<field name='child' type='normal'>", 0), 0u) << plain;

    // "</" is written "<\/" inside the JSON, so only the real end tag ends the main element.
    const std::string text = Plain(DataSaveParser::Write(SaveValue("a</main>b"), kKey).value());
    EXPECT_EQ(text, Main(R"("a<\/main>b")"));
}

TEST(DataSaveParser, TheWriterRefusesWhatCouldNotBeReadBack) {
    const SaveValue leaf = Table{{"x", 1}};
    SaveValue deep = leaf;
    // Runs kMaxDepth + 2 times and adds two tables each time, so a limit of 3 would give 5 turns
    // and 10 tables around the leaf.
    for (int i = 0; i <= DataSaveParser::kMaxDepth + 1; ++i) deep = Table{{"d", Table{{"e", deep}}}};
    struct Case {
        const char* what;
        SaveValue value;
        const char* reason;
    };
    // The reason ties each case to its own check, so a refusal on other grounds fails the test. In
    // "\xc3(" the first byte announces a two-byte character that the bracket does not complete.
    const Case cases[] = {
        {"null", nullptr, "null"},
        {"a quote in a field name", Table{{"a'b", Table{{"t", leaf}}}}, "holds"},
        {"a tag in a field name", Table{{"a<b", Table{{"t", leaf}}}}, "holds"},
        {"a tag in a hash key", Table{{"h", Table{{"k>", leaf}}}}, "holds"},
        {"a field name that is not UTF-8", Table{{"\xc3(", Table{{"t", leaf}}}}, "UTF-8"},
        {"a text that is not UTF-8", Table{{"t", "\xff"}}, "UTF-8"},
        {"a number that is not finite", List{1.0 / 0.0}, "finite"},
        {"documents too deep", deep, "deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto written = DataSaveParser::Write(c.value, kKey);
        ASSERT_FALSE(written.ok());
        EXPECT_NE(written.error().find(c.reason), std::string::npos) << written.error();
    }
}

// Damaged documents: each an error that says what failed, and nothing else comes back.
TEST(DataSaveParser, DamagedDocumentsAreErrorsWithTheirReason) {
    const std::string five = Doc(Main("5"));
    const std::string good =
        Doc(Main(R"({"n":1})") + Field("a", "normal", five) +
            Field("l", "list", Item(0, five) + Item(1, five)) + Field("h", "hash", Keyed("k", five)));
    std::string flipped = good;
    // Q becomes R and anything else becomes Q, so the character is sure to change and still
    // belongs to Base64. The damage is thus found on decryption, not on decoding.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'Q' ? 'R' : 'Q';
    // Six characters a turn give 174,763 start tags, none of them ever closed.
    std::string fields;
    while (fields.size() < (1u << 20)) fields += "<field";
    std::string nested = Doc(Main(""));
    // The innermost document is wrapped kMaxDepth + 1 times, which makes kMaxDepth + 2 documents
    // in all.
    for (int i = 0; i <= DataSaveParser::kMaxDepth; ++i) nested = Doc(Field("a", "normal", nested));
    struct Case {
        const char* what;
        std::string document;
        std::string key;
        const char* reason;
    };
    // The cut removes 64 Base64 characters, which is 48 bytes or three whole AES blocks, so the
    // rest still decodes and the failure shows only on decryption. Index 5 fails because two items
    // were read; an index equal to the count, here 2, would append.
    const Case cases[] = {
        {"cut in the Base64", good.substr(0, good.size() - 64), kKey, "does not fit"},
        {"one flipped character", flipped, kKey, "does not fit"},
        {"a wrong key", good, "t3stk3y0123abcdf", "does not fit"},
        {"a key off by one blank", good, std::string(" ") + kKey, "does not fit"},
        {"not Base64 at all", "<main>5</main>", kKey, "not Base64"},
        {"a nested document under another key", Doc(Field("a", "normal", Doc(Main("5"), "0th3rk3y0123abcd"))),
         kKey, "field 'a': the key or vector does not fit"},
        {"</main> inside a JSON string", Doc(Main(R"({"t":"</main>"})")), kKey,
         "the main element is not JSON"},
        {"a main element that is not JSON", Doc(Main("{nope}")), kKey, "not JSON"},
        {"two fields of one name", Doc(Field("a", "normal", five) + Field("a", "normal", five)), kKey,
         "two fields are named 'a'"},
        {"two items of one key", Doc(Field("h", "hash", Keyed("k", five) + Keyed("k", five))), kKey,
         "two items are keyed 'k'"},
        {"an index beyond the items read",
         Doc(Field("l", "list", Item(0, five) + Item(1, five) + Item(5, five))), kKey,
         "the index 5 is beyond the 2 items read"},
        {"an index that is not a number", Doc(Field("l", "list", "<sub index='one'>" + five + "</sub>")),
         kKey, "the index 'one' is not a number"},
        {"a field without a name", Doc("<field type='normal'>" + five + "</field>"), kKey,
         "the name of a field"},
        {"an element that ends before it starts", Doc("<main</main>"), kKey, "ends before it starts"},
        {"a field that ends before it starts", Doc("<field</field>"), kKey, "ends before it starts"},
        {"1 MiB of <field", Doc(fields), kKey, "a field has no end"},
        {"documents nested too deep", nested, kKey, "deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = DataSaveParser::Parse(c.document, c.key);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
        // An error text may be shown or logged, so it must not carry the key.
        EXPECT_EQ(read.error().find(kKey), std::string::npos);
    }
}

// Cut inside any element, a document is an error: there is always an element left without its end.
TEST(DataSaveParser, ADocumentCutInsideAnElementIsAnError) {
    const std::string five = Doc(Main("5"));
    const std::string plain = Main(R"({"n":1})") + Field("a", "normal", five) +
                              Field("l", "list", Item(0, five) + Item(1, five)) +
                              Field("h", "hash", Keyed("k", five));
    std::vector<size_t> cuts;
    for (size_t at = plain.find('<'); at != std::string::npos; at = plain.find('<', at + 1)) {
        if (plain.compare(at, 2, "</") == 0) {
            cuts.push_back(at + 2);  // inside an end tag
        } else if (const size_t close = plain.find('>', at); close != std::string::npos) {
            cuts.push_back(close + 1);  // right after a start tag
        }
    }
    // Main and the normal field give 2 cuts each, the list 2 and its two items 4, the hash 2 and
    // its item 2: 14. The nested documents are Base64 and hold no '<'. The fixed count keeps the
    // loop below from passing with nothing to try.
    ASSERT_EQ(cuts.size(), 14u);
    for (const size_t cut : cuts) {
        SCOPED_TRACE(plain.substr(0, cut));
        // The shortened text is encrypted anew, so decryption succeeds and the error must come
        // from reading the elements.
        const auto read = DataSaveParser::Parse(Doc(plain.substr(0, cut)), kKey);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find("has no end"), std::string::npos) << read.error();
    }
}

}  // namespace
