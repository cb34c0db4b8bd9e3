/*
 * Checks how ConfigTextFormat turns the compact texts inside config rows into materials, vectors
 * and integer lists, and that its results do not depend on the process locale. Material lists are
 * lenient: a bad piece is logged and the rest kept. Vectors, tuples and integer lists are strict:
 * one bad part makes the whole result nullopt. The locale fixture swaps global state, so it must
 * restore it after its test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigTextFormat.h"
#include "config/EquipConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

struct MaterialCase {
    const char* text;
    char separator;
    std::vector<MaterialDD> expected;
    std::vector<std::string> loggedPieces;
};

TEST(ConfigTextFormat, MaterialListsSkipAndLogEveryMalformedPiece) {
    // Only the first two parts of a piece count, so 1:2:3 reads as {1, 2}. Empty text still holds
    // one empty piece and logs it, as does the gap in 1001:2||1002:3.
    const std::vector<MaterialCase> cases = {
        {"1001:2|1002:1", ':', {{1001, 2}, {1002, 1}}, {}},
        {"1001:2|1002", ':', {{1001, 2}}, {"1002"}},
        {"", ':', {}, {""}},
        {"a:1|2:b|3:4", ':', {{3, 4}}, {"a:1", "2:b"}},
        {" 5 : 6 |+7:-8", ':', {{5, 6}, {7, -8}}, {}},
        {"1:2:3", ':', {{1, 2}}, {}},
        {"99999999999:1|1:1", ':', {{1, 1}}, {"99999999999:1"}},
        {"1001:2||1002:3", ':', {{1001, 2}, {1002, 3}}, {""}},
        {"1.5:2", ':', {}, {"1.5:2"}},
        {"100005,1|100003,2", ',', {{100005, 1}, {100003, 2}}, {}},
        {"100005:1", ',', {}, {"100005:1"}},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Capture log;
        EXPECT_EQ(ConfigTextFormat::ParseMaterials(c.text, c.separator, "bad piece : "), c.expected);
        // Stops here on a mismatch, so the loop below does not index past the captured entries.
        ASSERT_EQ(log.Count(LogLevel::Error), c.loggedPieces.size());
        for (std::size_t i = 0; i < c.loggedPieces.size(); ++i) {
            EXPECT_EQ(log.entries()[i].message, "bad piece : " + c.loggedPieces[i]);
        }
    }
}

TEST(ConfigTextFormat, VectorsNeedExactlyThreeFiniteNumbers) {
    // Written as text, inf and nan are refused just as letters are, and 1e999 is refused because
    // it is too large for a finite float.
    const std::vector<std::pair<const char*, std::optional<glm::vec3>>> cases = {
        {"1.5|0|-2.25", glm::vec3(1.5f, 0, -2.25f)},
        {"+1|.5|1e2", glm::vec3(1, 0.5f, 100)},
        {" 3 | 4 | 5 ", glm::vec3(3, 4, 5)},
        {"1|2", std::nullopt},
        {"1|2|3|4", std::nullopt},
        {"1|x|3", std::nullopt},
        {"1,5|0|0", std::nullopt},
        {"1||3", std::nullopt},
        {"inf|0|0", std::nullopt},
        {"nan|0|0", std::nullopt},
        {"1e999|0|0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ConfigTextFormat::ParseVector3(text), expected);
    }
}

TEST(ConfigTextFormat, IntegerTuplesAndLists) {
    EXPECT_EQ(ConfigTextFormat::ParseInts("40|30", 2), (std::vector<int32_t>{40, 30}));
    EXPECT_EQ(ConfigTextFormat::ParseInts("2|2|37|37", 4), (std::vector<int32_t>{2, 2, 37, 37}));
    EXPECT_EQ(ConfigTextFormat::ParseInts("2|2|37", 4), std::nullopt);
    EXPECT_EQ(ConfigTextFormat::ParseInts("2|2|37|37|1", 4), std::nullopt);
    EXPECT_EQ(ConfigTextFormat::ParseInts("2|2.5|37|37", 4), std::nullopt);
    EXPECT_EQ(ConfigTextFormat::ParseIntList("2001|2002"), (std::vector<int32_t>{2001, 2002}));
    EXPECT_EQ(ConfigTextFormat::ParseIntList("2001"), (std::vector<int32_t>{2001}));
    EXPECT_EQ(ConfigTextFormat::ParseIntList("2001|"), std::nullopt);
    EXPECT_EQ(ConfigTextFormat::ParseIntList("2001|abc"), std::nullopt);
    EXPECT_EQ(ConfigTextFormat::ParseIntList("0x10"), std::nullopt);
}

// Writes decimals with a comma, as many device locales do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class CommaLocale : public testing::Test {
protected:
    void SetUp() override {
        // The locale object takes ownership of the new facet and deletes it, so no delete appears
        // here. Such a combined locale has no name, which is why the C locale is set separately
        // below.
        previousCpp_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
        // setlocale returns a pointer whose text a later call may overwrite, so the name is copied
        // before the loop changes the locale.
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        previousC_ = old ? old : "C";
        // Installed locales differ between machines; the first name accepted ends the search, and
        // if none is, the C++ locale alone uses the comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) break;
        }
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, previousC_.c_str());
        std::locale::global(previousCpp_);
    }

private:
    std::locale previousCpp_;
    std::string previousC_;
};

TEST_F(CommaLocale, NumbersReadTheSameWhateverTheLocale) {
    EXPECT_EQ(ConfigTextFormat::ParseVector3("1.5|0|-2.25"), glm::vec3(1.5f, 0, -2.25f));
    EquipConfig table;
    table.Initialize(R"({"equips":[{"id":1,"attackSpeed":1.25,"range":0.5}],"animations":[]})");
    ASSERT_NE(table.GetItem(1), nullptr);
    EXPECT_FLOAT_EQ(table.GetItem(1)->attackSpeed, 1.25f);
    EXPECT_FLOAT_EQ(table.GetItem(1)->range, 0.5f);
}

}  // namespace
