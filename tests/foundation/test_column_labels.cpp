/*
 * Tests how the headings on a line of text are matched to a program's variables, first by the
 * plain functions and then through the dialog that lets the user settle what was not found. The
 * results are two cross tables that count from 1 and use 0 for no match: the column of each
 * variable and the variable of each field. The kit fixtures stand in for the user, so button
 * presses, grid entries and box answers are queued before the call that uses them, in the order it
 * will ask for them.
 */
#include "foundation/column_labels.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// column[i] is the field taken by label i and field_var[j] the label that took field j, both as
// numbers from 1. The counts start at -1, which no successful call returns, so a result that was
// never set shows up.
struct Match {
    Ints column;
    Ints field_var;
    Texts fld;
    int nfld = -1;
    int status = -1;
};

// The matching function takes report before exact, the reverse of the order here; both are bool,
// so the compiler would not notice a swap.
Match labels_match(const std::string& line, const Texts& labels, bool exact, bool report = false) {
    Match m;
    str_column_labels(line, report, exact, labels, m.column, 32, m.nfld, m.field_var, m.fld, m.status);
    return m;
}

class ColumnLabels : public testing::KitTest {};

TEST_F(ColumnLabels, ContainmentAndExactMatching) {
    const Texts labels = {"STATION", "SHIFT.TM", "SHIFT.TE"};
    // Fields are compared in upper case, and without exact it is enough that the field contains
    // the label: "ARes.Shift.TM" holds SHIFT.TM. With exact the whole field must equal the label,
    // which leaves only STATION.
    Match m = labels_match("Station,ARes.Shift.TM,ARes.Shift.TE", labels, false);
    EXPECT_EQ(m.column, (Ints{1, 2, 3}));
    EXPECT_EQ(m.nfld, 3);
    EXPECT_EQ(m.field_var[0], 1);
    EXPECT_EQ(m.field_var[2], 3);
    EXPECT_EQ(m.field_var.size(), 32u);
    EXPECT_EQ(m.fld[1], "ARes.Shift.TM");  // fields keep their case
    m = labels_match("Station,ARes.Shift.TM,ARes.Shift.TE", labels, true);
    EXPECT_EQ(m.column, (Ints{1, 0, 0}));
    // Two labels are missing, but the status stays 0 because no report was asked for.
    EXPECT_EQ(m.status, 0);
}

TEST_F(ColumnLabels, EarlierVariableTakesASharedColumn) {
    // RHO.XY contains both labels and goes to RHO, the earlier one. XY gets 0, since the field
    // left over, RHO, does not contain it.
    const Match m = labels_match("RHO.XY RHO", {"RHO", "XY"}, false);
    EXPECT_EQ(m.column, (Ints{1, 0}));
    // Alias-list matching goes field by field: the column goes to the earlier
    // variable still free.
    Match a;
    str_column_labels_alias_list("RHO.XY RHO", false, false, {}, Texts{"RHO", "XY"}, a.column, 32, a.nfld, a.field_var,
                                 a.fld, a.status);
    EXPECT_EQ(a.column, (Ints{1, 0}));
    // Field 1, XY, contains only the second label. Field 2, RHO.XY, contains both, but XY is
    // already taken, so it goes to RHO: columns 2 and 1.
    str_column_labels_alias_list("XY RHO.XY", false, false, {}, Texts{"RHO", "XY"}, a.column, 32, a.nfld, a.field_var,
                                 a.fld, a.status);
    EXPECT_EQ(a.column, (Ints{2, 1}));
}

// The field is turned into upper case and the label is not, so FREQ is compared with "freq" and
// even the same text fails. Labels must be given in upper case.
TEST_F(ColumnLabels, LowerCaseLabelNeverMatches) { EXPECT_EQ(labels_match("freq", {"freq"}, true).column, (Ints{0})); }

TEST_F(ColumnLabels, ReportsMissingLabels) {
    ui().answer(kit::AnswerOK);
    Match m = labels_match("X Y", {"A", "B"}, true, true);
    // The status is 1 when a reported label is missing. The heading of the message is plural for A
    // and B, and singular in the next call, where only A is missing.
    EXPECT_EQ(m.status, 1);
    EXPECT_EQ(MessageLines()[0], "ERROR: Could not find columns");
    EXPECT_EQ(MessageLines()[1], "A, B");
    ui().answer(kit::AnswerOK);
    m = labels_match("X B", {"A", "B"}, true, true);
    EXPECT_EQ(MessageLines()[0], "ERROR: Could not find column");
    EXPECT_EQ(MessageLines()[1], "A");
    EXPECT_EQ(ui().boxes().size(), 2u);
    // Nothing is missing, so no box opens and no answer is queued; the count of boxes stays at 2.
    m = labels_match("A B", {"A", "B"}, true, true);
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(ui().boxes().size(), 2u);
}

TEST_F(ColumnLabels, AliasTableTranslatesWholeTexts) {
    const std::vector<ColumnAlias> aliases = {{"EAST", "X"}, {"NORTH", "Y"}};
    Match m;
    str_column_labels_alias_list("north east EASTING", false, true, aliases, Texts{"X", "Y"}, m.column, 32, m.nfld,
                                 m.field_var, m.fld, m.status);
    // Field 1, north, stands for Y and field 2, east, for X, so X has column 2 and Y column 1.
    EXPECT_EQ(m.column, (Ints{2, 1}));
    EXPECT_EQ(m.field_var[2], 0);  // EASTING is not an alias of EAST
    // The walk stops at the first alternative that sorts after the field.
    const std::vector<ColumnAlias> unsorted = {{"NORTH", "Y"}, {"EAST", "X"}};
    // The field EAST meets NORTH first, which sorts after it, and the walk ends before the entry
    // that would fit. An alias table must therefore be sorted by its first text.
    str_column_labels_alias_list("east", false, true, unsorted, Texts{"X"}, m.column, 32, m.nfld, m.field_var, m.fld,
                                 m.status);
    EXPECT_EQ(m.column, (Ints{0}));
}

TEST_F(ColumnLabels, AliasedListsPerVariable) {
    const std::vector<Texts> aliases = {{"FREQ", "FREQUENCY", "HZ"}, {"RHO", "RES"}};
    Match m;
    // Any alternative in a variable's list will do: Hz is the third for FREQ, and AppRes contains
    // RES, the second for RHO.
    str_column_labels_aliased("Hz AppRes", false, false, aliases, m.column, 32, m.nfld, m.field_var, m.fld, m.status);
    EXPECT_EQ(m.column, (Ints{1, 2}));
    ui().answer(kit::AnswerOK);
    str_column_labels_aliased("Hz", true, true, aliases, m.column, 32, m.nfld, m.field_var, m.fld, m.status);
    EXPECT_EQ(m.status, 1);
    EXPECT_EQ(MessageLines()[1], "RHO");  // named by its first alternative
}

TEST_F(ColumnLabels, CsvFieldCountIsTheHighestColumnTaken) {
    Match m;
    csv_column_labels("a,b,c", false, true, Texts{"A", "C"}, m.column, 32, m.nfld, m.field_var, m.fld, m.status);
    EXPECT_EQ(m.nfld, 3);
    // The line has three fields, yet the count is 1, because A in column 1 is the only match. A
    // caller cannot use this count as the number of fields on the line.
    csv_column_labels("a,b,c", false, true, Texts{"A"}, m.column, 32, m.nfld, m.field_var, m.fld, m.status);
    EXPECT_EQ(m.nfld, 1);
    csv_column_labels("a,b,c", false, true, Texts{"Q"}, m.column, 32, m.nfld, m.field_var, m.fld, m.status);
    EXPECT_EQ(m.nfld, 0);
    EXPECT_NE(log_text().find("Parsing column labels on line:"), std::string::npos);
    EXPECT_NE(log_text().find("a,b,c"), std::string::npos);
}

TEST_F(ColumnLabels, ColumnValues) {
    std::vector<float> v;
    int n = 0;
    const int cols[] = {2, 5, 1, 3};
    // Values come back in the order of cols, not of the line: field 2 is 2.5, field 5 does not
    // exist, field 1 is 1.5 and field 3 is an asterisk. Both the absent field and the asterisk
    // give MissingValue.
    str_column_r4values("1.5 2.5 * x", 32, n, cols, v);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(v, (std::vector<float>{2.5f, MissingValue, 1.5f, MissingValue}));
    std::vector<double> w;
    const int cols8[] = {2, 4};
    str_column_r8values("1 2.25 3", 32, n, cols8, w);
    EXPECT_EQ(w, (std::vector<double>{2.25, MissingValueR8}));
}

// ---------------------------------------------------------------- dialog 109

class ColumnDialog : public testing::KitTest {
protected:
    const Texts labels = {"FREQ", "RHO", "PHASE"};
    const Texts descriptions = {"Frequency (Hz)", "Apparent resistivity", "Phase (mrad)"};
    Match m;

    // required holds label numbers from 1: {1, 2} demands FREQ and RHO and lets PHASE stay without
    // a column.
    void run(const std::string& line, const Ints& required) {
        Str_Column_Labels_Dialog("/data/line12.cc", line, true, {}, labels, descriptions, m.column, required, 32,
                                 m.nfld, m.field_var, m.fld, m.status);
    }
};

TEST_F(ColumnDialog, AllFoundOpensNoDialog) {
    run("freq rho phase", {1, 2});
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.column, (Ints{1, 2, 3}));
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

TEST_F(ColumnDialog, UserPicksTheMissingColumns) {
    // The last index is the number of the variable, here 2 for RHO, and the text is the heading it
    // shall take. PHASE is left alone and ends as 0 without an error, as it is not required.
    ui().grid_cell(IDF_VERIFY_COLUMNS_GRID, 3, 2, "AppRes");
    ui().push(IDF_VERIFY_COLUMNS_CONTINUE);
    run("freq AppRes Phz", {1, 2});
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.column, (Ints{1, 2, 0}));
    EXPECT_EQ(m.field_var[1], 2);
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    const auto& shown = ui().dialogs_shown()[0];
    EXPECT_EQ(shown.id, IDD_VERIFY_COLUMN_LABELS);
    EXPECT_EQ(shown.fields.at(IDF_VERIFY_COLUMNS_TEXT),
              "Match column labels from /data/line12.cc to program variables.");
    EXPECT_FALSE(kit::dialog_loaded(IDD_VERIFY_COLUMN_LABELS));
}

TEST_F(ColumnDialog, CancelKeepsTheAutomaticMatches) {
    ui().push(IDF_VERIFY_COLUMNS_CANCEL);
    // Only freq matches by itself. Status 2 tells the caller of the cancel, while column still
    // holds that match.
    run("freq AppRes Phz", {1, 2});
    EXPECT_EQ(m.status, 2);
    EXPECT_EQ(m.column, (Ints{1, 0, 0}));  // the automatic match stands, no "none" column
}

TEST_F(ColumnDialog, MissingRequiredReportsAndShowsAgain) {
    // The three entries are used up in turn: Continue fails on RHO, the box is answered, and the
    // dialog that opens again is cancelled. Without the last one the second showing would have no
    // button to press.
    ui().push(IDF_VERIFY_COLUMNS_CONTINUE);  // RHO still "none"
    ui().answer(kit::AnswerOK);              // the ERROR box
    ui().push(IDF_VERIFY_COLUMNS_CANCEL);
    run("freq AppRes Phz", {1, 2});
    EXPECT_EQ(m.status, 2);
    EXPECT_EQ(ui().dialogs_shown().size(), 2u);
    EXPECT_EQ(MessageLines()[0], "ERROR: Missing required data-column labels");
    EXPECT_EQ(MessageLines()[1], "RHO in");
    EXPECT_EQ(MessageLines()[2], "freq AppRes Phz");
    EXPECT_NE(err_text().find("ERROR: Missing required data-column labels"), std::string::npos);
}

TEST_F(ColumnDialog, ClosedWithoutAButtonIsCancel) {
    ui().close_dialog();
    run("freq AppRes Phz", {1});
    EXPECT_EQ(m.status, 2);
    EXPECT_EQ(m.column, (Ints{1, 0, 0}));
}

TEST_F(ColumnDialog, EveryFieldOfAWideHeaderStaysChoosable) {
    std::string line = "freq";
    // The fields are freq and c2 to c20, so the number in each name is its column: c16 is field
    // 16, found at index 15 of fld.
    for (int i = 2; i <= 20; ++i) line += " c" + std::to_string(i);
    ui().grid_cell(IDF_VERIFY_COLUMNS_GRID, 3, 2, "c16");
    ui().grid_cell(IDF_VERIFY_COLUMNS_GRID, 3, 3, "c20");
    ui().push(IDF_VERIFY_COLUMNS_CONTINUE);
    run(line, {1, 2, 3});
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.column, (Ints{1, 16, 20}));
    EXPECT_EQ(m.fld[15], "c16");  // the field itself is never overwritten by "none"
}

}  // namespace
}  // namespace kestrel
