/*
 * Checks how a line of text is cut into fields, either at blanks, tabs and commas with a width
 * limit, or at delimiters the caller names. Small wrappers call the splitters with deliberately
 * wrong starting values and return the counted fields, so a test can compare whole vectors. Too
 * many fields are dropped in both families, but the delimiter splitters also raise a warning box,
 * which is why their tests run on a fixture that records boxes.
 */
#include "foundation/str_fields.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using Fields = std::vector<std::string>;

// The stale "junk" entries and the count of -5 show up if the call leaves either untouched. The
// returned n is used as an iterator offset, so it must lie between 0 and fld.size().
Fields parse(const std::string& line, int max = 32, std::size_t width = 128) {
    std::vector<std::string> fld(40, "junk");
    int n = -5;
    str_parse_fld(line, max, n, fld, width);
    // The check runs to the end of the vector, not to max: with max 2, entries from index 2 on
    // must be blank too.
    for (std::size_t i = static_cast<std::size_t>(n); i < fld.size(); ++i) EXPECT_EQ(fld[i], "") << line;
    return Fields(fld.begin(), fld.begin() + n);
}

struct ParseCase {
    const char* line;
    Fields fields;
};

TEST(StrParseFld, SplitsAtBlanksTabsAndCommas) {
    // Blanks next to a comma belong to that separator, so "A , B" has two fields, while two commas
    // enclose an empty one even with a blank between them. A final comma ends a field without
    // starting another: "A," gives one field and "A,," gives two.
    const ParseCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"  A  B ", {"A", "B"}},
        {"A,,B", {"A", "", "B"}},
        {"A ,B", {"A", "B"}},
        {"A, B", {"A", "B"}},
        {"A , B", {"A", "B"}},
        {"A   ,B", {"A", "B"}},
        {",A", {"", "A"}},
        {"A,", {"A"}},
        {"A,,", {"A", ""}},
        {"A\tB", {"A", "B"}},
        {"\"X Y\",Z", {"X Y", "Z"}},
        {"\"a, b\" c", {"a, b", "c"}},
        {"Freq  Rho   Phase", {"Freq", "Rho", "Phase"}},
        {"A , , B", {"A", "", "B"}},
        {"1.5 -2 3e4", {"1.5", "-2", "3e4"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.line), c.fields) << "'" << c.line << "'";
}

TEST(StrParseFld, UnclosedQuoteKeepsTheFieldInProgress) {
    EXPECT_EQ(parse("A \"B C"), (Fields{"A", "B C"}));
    EXPECT_EQ(parse("\"only"), (Fields{"only"}));
    // The unclosed field would be the second, so a maximum of 1 drops it even though the end of
    // the line completes it.
    EXPECT_EQ(parse("A \"B C", 1), (Fields{"A"}));
}

TEST(StrParseFld, MaximumDropsSilently) {
    EXPECT_EQ(parse("A B C", 2), (Fields{"A", "B"}));
    EXPECT_EQ(parse("A,B,C", 2), (Fields{"A", "B"}));
}

TEST(StrParseFld, FieldsAreCutAtTheElementWidth) {
    // Of the 20 letters 16 are kept; the other four are skipped and do not become a field of their
    // own.
    EXPECT_EQ(parse("ABCDEFGHIJKLMNOPQRST x", 32, 16), (Fields{"ABCDEFGHIJKLMNOP", "x"}));
}

// The opening quote does not count: a text keeps as many characters quoted as
// unquoted (a writer quotes a name, and its reader must get all of it back).
TEST(StrParseFld, AQuotedFieldKeepsAsManyCharactersAsTheSameTextUnquoted) {
    EXPECT_EQ(parse("\"ABCDEFGHIJKLMNOP\" x", 32, 16), (Fields{"ABCDEFGHIJKLMNOP", "x"}));
    EXPECT_EQ(parse("x,  \"ABCDEFGHIJKLMNOPQ\"", 32, 16), (Fields{"x", "ABCDEFGHIJKLMNOP"}));
    // A quote inside the text still counts.
    EXPECT_EQ(parse("ABCDEFGHIJKLMNO\"P x", 32, 16), (Fields{"ABCDEFGHIJKLMNO"}));
}

class StrToFld : public testing::KitTest {
protected:
    Fields split(const std::string& line, const std::string& delimiters, int max = 128) {
        std::vector<std::string> fld;
        int n = -5;
        str_to_fld(line, delimiters, max, n, fld);
        // The vector starts empty, so the call itself must grow it to at least max entries,
        // however few fields the line has.
        EXPECT_GE(fld.size(), static_cast<std::size_t>(max));
        return Fields(fld.begin(), fld.begin() + n);
    }
    // str_split_fld gives the same fields without the blank entries after them.
    Fields split_exact(const std::string& line, const std::string& delimiters, int max = 128) {
        // The whole vector is returned without a count, so a surviving "stale" entry would appear
        // as an extra field.
        std::vector<std::string> fld{"stale"};
        str_split_fld(line, delimiters, max, fld);
        return Fields(fld.begin(), fld.end());
    }
};

TEST_F(StrToFld, SplitsAtEveryDelimiter) {
    const std::tuple<const char*, const char*, Fields> cases[] = {
        {"1,2;3", ",;", {"1", "2", "3"}},
        {"1,,3", ",;", {"1", "", "3"}},
        {"1,2,", ",;", {"1", "2"}},
        {" 1 , 2", ",;", {"1 ", "2"}},
        {"\"a,b\",c", ",;", {"a,b", "c"}},
        {",x", ",", {"", "x"}},
        {"3:4", ":", {"3", "4"}},
        {"3", ":", {"3"}},
        {"", ",", {}},
        {"a\tb,c", ",", {"a b", "c"}},
        {"x,\"open, quote", ",", {"x", "open, quote"}},
        {"\" q \",\"\", \t\"r\t", ",", {"q", "", "r"}},
    };
    for (const auto& [line, delims, fields] : cases) {
        Fields got = split(line, delims);
        EXPECT_EQ(split_exact(line, delims), got) << "'" << line << "'";
        // Our fields carry no blank padding: compare without trailing blanks.
        Fields want = fields;
        // Only the expected side is trimmed: "1 " from the table is compared as "1", and a
        // trailing blank in got still fails.
        for (auto& w : want)
            while (!w.empty() && w.back() == ' ') w.pop_back();
        EXPECT_EQ(got, want) << "'" << line << "'";
    }
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(StrToFld, MoreFieldsThanTheMaximumWarn) {
    // The answer is set before the split because the warning box comes up during the call.
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(split("1,2,3", ",", 2), (Fields{"1", "2"}));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(err_text().find("WARNING: more than 2 columns in csv file."), std::string::npos);
    EXPECT_NE(err_text().find("Extra columns will be dropped."), std::string::npos);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(split_exact("1;2;3", ";", 2), (Fields{"1", "2"}));
    EXPECT_EQ(ui().boxes().size(), 2u);
}

TEST_F(StrToFld, CsvSplitsAtCommasOnly) {
    std::vector<std::string> fld;
    int n = 0;
    // The semicolon stays inside its field, and " c " loses the blanks on both sides.
    csv_to_fld("a;b, c ,d", 8, n, fld);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(fld[0], "a;b");
    EXPECT_EQ(fld[1], "c");
    EXPECT_EQ(fld[2], "d");
}

}  // namespace
}  // namespace kestrel
