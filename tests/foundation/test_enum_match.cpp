/*
 * Checks how a typed word is turned into a 1-based row of a name table. The fixture holds one
 * answer cache plus the row and status that each lookup updates, so successive lookups in a test
 * share remembered answers. Words that match nothing go to a scripted dialog, whose button press
 * and list choice must be queued before the lookup. The last test covers the edit distance between
 * two strings on its own.
 */
#include "foundation/enum_match.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// Rows count from 1 here, so ZXY is 2 and ZXYR is 10; sixteen entries also set the upper clamp
// tested below.
const std::vector<std::string> ZTypes = {"ZXX",  "ZXY",  "ZYX",  "ZYY",  "ZVEC", "ZDET", "TZX",  "TZY",
                                         "ZXXR", "ZXYR", "ZYXR", "ZYYR", "RXXR", "RXYR", "RYXR", "RYYR"};

class EnumMatch : public testing::KitTest {
protected:
    EnumMatchCache cache;
    int row = 1;
    int status = 99;

    void lookup(const std::string& word, const std::vector<std::string>& table = ZTypes) {
        str_to_ienumeration(cache, word, "Z Type", table, row, status);
    }
};

TEST_F(EnumMatch, ExactBeforeContainment) {
    // "Zxyr" contains ZXY (row 2) yet must give 10, so equality is tried first. "ZYXR2" equals
    // nothing and contains both ZYX and ZYXR; the earlier row, 3, wins.
    const std::pair<const char*, int> cases[] = {{" zxy", 2}, {"Zxyr", 10}, {"ZYX2", 3}, {"ZYXR2", 3}, {"rxyr ", 14}};
    for (const auto& [word, expected] : cases) {
        row = 1;
        lookup(word);
        EXPECT_EQ(status, 0) << word;
        EXPECT_EQ(row, expected) << word;
    }
    EXPECT_TRUE(ui().dialogs_shown().empty());
    EXPECT_TRUE(cache.entries.empty());
}

TEST_F(EnumMatch, MissingWords) {
    // Blank words and the one with an asterisk give -1 at once: row keeps its value and no dialog
    // opens.
    for (const char* word : {"", " ", "ZX*"}) {
        row = 4;
        lookup(word);
        EXPECT_EQ(status, -1) << word;
        EXPECT_EQ(row, 4);
    }
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

TEST_F(EnumMatch, DialogAnswerIsRemembered) {
    ui().choose(IDF_MATCH_LABEL_LIST, 5);
    ui().push(IDF_MATCH_LABEL_CONTINUE);
    lookup("Q");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(row, 5);
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    const auto& shown = ui().dialogs_shown()[0];
    EXPECT_EQ(shown.id, IDD_MATCH_LABEL);
    EXPECT_EQ(shown.fields.at(IDF_MATCH_LABEL_PROMPT), "Match this Z Type label");
    EXPECT_EQ(shown.fields.at(IDF_MATCH_LABEL_WORD), "Q");
    // Row is reset so that the 5 can come only from the cache, which ignores case.
    row = 1;
    lookup("q");
    EXPECT_EQ(row, 5);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ui().dialogs_shown().size(), 1u);
    EXPECT_FALSE(kit::dialog_loaded(IDD_MATCH_LABEL));
}

TEST_F(EnumMatch, CancelIsRememberedToo) {
    ui().push(IDF_MATCH_LABEL_CANCEL);
    row = 3;
    lookup("Q");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(row, 3);
    lookup("Q");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(ui().dialogs_shown().size(), 1u);
    ASSERT_EQ(cache.entries.size(), 1u);
    // Rows start at 1, so a negative answer cannot be taken for a chosen row.
    EXPECT_EQ(cache.entries[0].answer, -3);
}

TEST_F(EnumMatch, ClosedWithoutAButtonIsCancel) {
    ui().close_dialog();
    lookup("Q");
    EXPECT_EQ(status, 2);
}

TEST_F(EnumMatch, RowShownIsClamped) {
    for (int given : {0, 99}) {
        // With a shared cache the second pass would reuse the first answer for "Q" and never show
        // row 99.
        EnumMatchCache fresh;
        ui().push(IDF_MATCH_LABEL_CONTINUE);
        row = given;
        str_to_ienumeration(fresh, "Q", "Z Type", ZTypes, row, status);
        EXPECT_EQ(row, given == 0 ? 1 : 16);
        EXPECT_EQ(status, 0);
    }
}

TEST_F(EnumMatch, AnswersAreKeptPerTable) {
    ui().choose(IDF_MATCH_LABEL_LIST, 12);
    ui().push(IDF_MATCH_LABEL_CONTINUE);
    lookup("Q");
    EXPECT_EQ(row, 12);
    // The same word in a shorter table asks again instead of returning row 12.
    const std::vector<std::string> units = {"M", "FT"};
    ui().choose(IDF_MATCH_LABEL_LIST, 2);
    ui().push(IDF_MATCH_LABEL_CONTINUE);
    lookup("Q", units);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(ui().dialogs_shown().size(), 2u);
    lookup("Q");
    EXPECT_EQ(row, 12);
}

TEST_F(EnumMatch, OldestAnswerDropsAfterThirtyTwo) {
    auto word = [](int i) { return "WORD" + std::to_string(i); };
    // Thirty-three answers overflow the cache by one, so WORD0 goes and WORD1 becomes the oldest.
    for (int i = 0; i < 33; ++i) {
        ui().push(IDF_MATCH_LABEL_CONTINUE);
        lookup(word(i));
    }
    ASSERT_EQ(cache.entries.size(), 32u);
    EXPECT_EQ(cache.entries.front().word, word(1));
    ui().push(IDF_MATCH_LABEL_CONTINUE);
    lookup(word(0));  // forgotten: asked again
    EXPECT_EQ(ui().dialogs_shown().size(), 34u);
    // Asking for WORD0 again pushed out WORD1, so WORD2 is the oldest word left to probe.
    lookup(word(2));  // still remembered
    EXPECT_EQ(ui().dialogs_shown().size(), 34u);
}

TEST_F(EnumMatch, EarlierDialogIsSelectedAgain) {
    kit::dialog_load(IDD_VERIFY_COLUMN_LABELS);
    ui().push(IDF_MATCH_LABEL_CONTINUE);
    lookup("Q");
    EXPECT_EQ(kit::dialog_current(), IDD_VERIFY_COLUMN_LABELS);
    kit::dialog_unload();
}

TEST(FuzzyMatch, RestrictedEditDistance) {
    // Swapping neighbours costs 1, but a swapped pair may not be edited again, hence 3 for "abc"
    // and "ca". Case and trailing blanks are free, leading blanks count.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"abc", "ABC", 0},        {"ab", "ba", 1},    {"Saturday", "Sunday", 3}, {"abc", "ca", 3},
        {"abc   ", "abc", 0},     {" abc", "abc", 1}, {"WGS84", "WGS 84", 1},    {"", "   ", 0},
        {"kitten", "sitting", 3}, {"", "abc", 3},     {"NAD27", "NAD83", 2},
    };
    for (const auto& [a, b, d] : cases) {
        EXPECT_EQ(istr_fuzzy_match(a, b), d) << a << " / " << b;
        EXPECT_EQ(istr_fuzzy_match(b, a), d) << b << " / " << a;
    }
}

}  // namespace
}  // namespace kestrel
