/*
 * Checks the text layer beneath the reading of AVG files: sorting lines into kinds, splitting them
 * into fields, recalling converted fields, reading a file in blocks, and resolving labels,
 * components and stations. The quick routines are held against plainer ones, AvgFields against
 * str_parse_fld and AvgLineReader against avg_getline, so a change to a plain routine moves the
 * expected results too. Tables of cases run through one loop, with the case in the failure
 * message. The component tests use the kit fixture, because an unknown code opens a dialog.
 */
#include "avgfile/avg_format.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avgfile/avg_field_memo.h"
#include "foundation/prm_data.h"
#include "foundation/str_fields.h"
#include "support/kit_fixture.h"
#include "survey/mtd_data.h"

namespace kestrel {
namespace {

TEST(AvgFormat, LineKinds) {
    struct Case {
        std::string line;
        AvgLineKind kind;
        std::string text;
    };
    // The text returned is trimmed at both ends and is empty for an ignored line. A backslash
    // directly before $ is metadata, while a backslash before other text opens a comment, so the
    // metadata test has to win over the comment test.
    const std::vector<Case> cases = {
        {"12", AvgLineKind::Ignored, ""},
        {" 12", AvgLineKind::Data, "12"},  // the leading blank counts toward 3 characters
        {"  \\$", AvgLineKind::Metadata, "\\$"},
        {"$Line.Name = 10N", AvgLineKind::Metadata, "$Line.Name = 10N"},
        {"   $ VELOX: x = 1", AvgLineKind::Metadata, "$ VELOX: x = 1"},
        {"\\ a comment", AvgLineKind::Comment, "\\ a comment"},
        {"/ a comment", AvgLineKind::Comment, "/ a comment"},
        {"! a comment", AvgLineKind::Comment, "! a comment"},
        {"\"quoted\"", AvgLineKind::Comment, "\"quoted\""},
        {"[labels]", AvgLineKind::Labels, "[labels]"},
        {"Freq, ARes.mag, Z.phz", AvgLineKind::Labels, "Freq, ARes.mag, Z.phz"},
        {"-1.5, 2, 3", AvgLineKind::Data, "-1.5, 2, 3"},
        {".5 2 3   ", AvgLineKind::Data, ".5 2 3"},
        {"{x}", AvgLineKind::Data, "{x}"},  // '{' lies beyond 'z'
    };
    for (const auto& c : cases) {
        std::string_view text;
        EXPECT_EQ(avg_line_kind(c.line, text), c.kind) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
}

TEST(AvgFormat, OnlyTheFirst256CharactersCount) {
    std::string line = "1" + std::string(300, ' ');
    // The 9 stands at index 299, beyond the 256 characters looked at. What is left is a 1 with
    // trailing blanks, which do not count toward the 3 characters, so the line is ignored.
    line[299] = '9';
    std::string_view text;
    EXPECT_EQ(avg_line_kind(line, text), AvgLineKind::Ignored);
}

TEST(AvgFormat, NoteLines) {
    // A note has a colon ahead of its equals sign. A colon inside the value does not make one, and
    // neither does a colon without an equals sign.
    EXPECT_TRUE(avg_is_note_line("$ VELOX: Key = 1"));
    EXPECT_FALSE(avg_is_note_line("$Job.Name = a:b"));
    EXPECT_FALSE(avg_is_note_line("$ VELOX: no equals"));
}

TEST(AvgFormat, GetlineDropsCarriageReturns) {
    std::istringstream in("a,b\r\nc\n\nlast");
    std::string line;
    std::vector<std::string> got;
    while (avg_getline(in, line)) got.push_back(line);
    // The empty line is kept, since line numbers depend on it, and the last line counts although
    // no newline ends it.
    EXPECT_EQ(got, (std::vector<std::string>{"a,b", "c", "", "last"}));
}

TEST(AvgFormat, LabelsAndAliases) {
    EXPECT_EQ(avg_column_labels().size(), static_cast<std::size_t>(AvgNumLabels));
    EXPECT_EQ(avg_column_aliases().size(), 40u);
    // The strict order also rules out two entries with the same alternative spelling.
    for (std::size_t i = 1; i < avg_column_aliases().size(); ++i)
        EXPECT_LT(avg_column_aliases()[i - 1].alternative, avg_column_aliases()[i].alternative);

    struct Case {
        std::string label;
        int column;
    };
    // Case does not matter, and the tipper labels T.mag, T.mwgt and T.pwgt share the impedance
    // columns. B1.WGT and H.WGT belong to no column, and Z.mwgtx shows that a label matching only
    // at its start is not accepted.
    const std::vector<Case> cases = {
        {"Freq", ColRxFreq},      {"FRQ", ColRxFreq},          {"rx.freq", ColRxFreq},   {"Stn", ColRxTrkStn},
        {"Station", ColRxTrkStn}, {"Rx.Stn", ColRxStn},        {"B1.mag", ColEMag},      {"HMAG", ColBMag},
        {"%rho", ColAResPctErr},  {"Resistivity", ColAResMag}, {"Phase", ColZPhz},       {"T.mag", ColZMag},
        {"T.mwgt", ColZMwgt},     {"T.pwgt", ColZPwgt},        {"TMARES/SRES", ColSRes}, {"Coher", ColCoher},
        {"B1.WGT", ColNone},      {"H.WGT", ColNone},          {"Z.mwgtx", ColNone},     {"SKP", ColSkip},
    };
    for (const auto& c : cases) EXPECT_EQ(avg_column_of_label(c.label), c.column) << c.label;
}

// The fast splitter must give the text layer's fields exactly.
TEST(AvgFormat, FieldsAsTheTextLayerSplitsThem) {
    // The cases differ mainly in how blanks and commas combine: blanks alone separate, blanks
    // around a comma belong to that comma, and two commas enclose an empty field. Others have
    // quotes, a field of 20 digits, or more than 30 fields.
    const std::vector<std::string> lines = {
        "1, 2, 3",
        "  1   2\t3  ",
        "1,,3",
        "1, ,3",
        "1 , 2 ,3",
        ",1",
        "1,2,",
        "1 ,",
        "a  ,  , b",
        "12345678901234567890, x",
        "\"a b\", c",
        "\"a,b\" c \"d",
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34",
        ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
        "",
        "   ",
        " ,1",
        "\t1\t,\t2",
        "1 , , 2",
        "1,  ,  ,2 ",
        "1 ,, 2",
        "a,b , c ,d  ,  e",
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 \"33 34\"",
        "1, 2, 3, \"x y\"",
    };
    AvgFields fields;
    std::vector<std::string> want;
    for (const auto& line : lines) {
        int n = 0;
        // The text layer sets both the expected count and the expected fields. Its vector is
        // reused from line to line, so only the first n entries are compared.
        str_parse_fld(line, AvgMaxFields, n, want, AvgFieldWidth);
        fields.split(line);
        ASSERT_EQ(fields.count(), n) << line;
        for (int i = 0; i < n; ++i) EXPECT_EQ(fields[i], want[static_cast<std::size_t>(i)]) << line << " #" << i;
        // A pass that reads fewer fields gets the same first fields.
        for (int max = 0; max <= 4; ++max) {
            // The second argument is a minimum of work, not an exact count: the splitter may find
            // more. For 1, 2, 3 with max 2, at least two fields must be there and the first two
            // must agree.
            fields.split(line, max);
            ASSERT_GE(fields.count(), std::min(max, n)) << line << " max " << max;
            for (int i = 0; i < std::min(max, n); ++i)
                EXPECT_EQ(fields[i], want[static_cast<std::size_t>(i)]) << line << " max " << max << " #" << i;
        }
    }
}

// After a line with more fields, the fields past the count of a shorter one read as empty.
TEST(AvgFormat, FieldsPastTheCountAreEmpty) {
    AvgFields fields;
    fields.split("1, 2, 3, 4, 5");
    // The same object is split again, so a leftover 3 or 5 from the first line would show up at
    // index 2 or 4. The indices 31, 32 and -1 must read as empty too.
    fields.split("7 8");
    ASSERT_EQ(fields.count(), 2);
    EXPECT_EQ(fields[1], "8");
    for (int i : {2, 4, 31, 32, -1}) EXPECT_TRUE(fields[i].empty()) << i;
    // Quotes hold the blank inside one field and are dropped from its text.
    fields.split("\"a b\"");
    ASSERT_EQ(fields.count(), 1);
    EXPECT_EQ(fields[0], "a b");
    EXPECT_TRUE(fields[1].empty());
}

// A remembered text is recalled only for the same text: every length up to
// the field width, each character changed in turn, and a longer text.
TEST(AvgFormat, MemoAndTableRecallOnlyTheSameText) {
    // Must have at least AvgFieldWidth characters, because the loop below overwrites each of the
    // first n. It must not contain the x used as the replacement.
    const std::string base = "0123456789ABCDEF";
    for (std::size_t n = 0; n <= AvgFieldWidth; ++n) {
        const std::string text = base.substr(0, n);
        AvgFieldMemo<float> memo;
        AvgFieldTable<float> table;
        float v = 0.0f;
        int status = 0;
        // A new memo recalls nothing, not even the empty text of the first round, which could be
        // mistaken for its unused state.
        EXPECT_FALSE(memo.recall(text, 0.0f, v, status)) << n;
        memo.keep(text, static_cast<float>(n), 0);
        table.keep(text, static_cast<float>(n), 0);
        ASSERT_TRUE(memo.recall(text, 0.0f, v, status)) << n;
        EXPECT_EQ(v, static_cast<float>(n));
        ASSERT_TRUE(table.recall(text, 0.0f, v, status)) << n;
        EXPECT_EQ(v, static_cast<float>(n));
        for (std::size_t i = 0; i < n; ++i) {
            std::string other = text;
            other[i] = 'x';
            EXPECT_FALSE(memo.recall(other, 0.0f, v, status)) << n << " #" << i;
            EXPECT_FALSE(table.recall(other, 0.0f, v, status)) << n << " #" << i;
        }
        // At the full field width this text is one character longer than a field can be; it must
        // not be cut and then taken for the kept one.
        EXPECT_FALSE(memo.recall(text + "0", 0.0f, v, status)) << n;
        EXPECT_FALSE(table.recall(text + "0", 0.0f, v, status)) << n;
    }
}

// The curve arrays the reader grows in steps hold their initial value in
// every entry added, whatever the step.
TEST(AvgFormat, GrownCurveArraysHoldInitialValues) {
    MTDRecord c;
    // The same curve grows from step to step, so each round checks the entries from earlier steps
    // along with the new ones. Values start as missing, but the weight starts at 1.
    for (int n : {1, 3, 16, 17, 250, MaxFreq}) {
        c.set_nfreq(n);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(c.Freq[static_cast<std::size_t>(i)], MissingValue) << n << " #" << i;
            ASSERT_EQ(c.CS_ZPhz[static_cast<std::size_t>(i)], MissingValue) << n << " #" << i;
            ASSERT_EQ(c.B_wgt[static_cast<std::size_t>(i)], 1.0f) << n << " #" << i;
        }
    }
    c.set_dp_nfreq(33);
    // The count runs over the whole array, so further entries holding the missing value would fail
    // as well.
    EXPECT_EQ(std::count(c.DP_Coher.begin(), c.DP_Coher.end(), MissingValue), 33);
}

// The fields the line survey may leave unconverted, and some it may not.
TEST(AvgFormat, PlainNumbers) {
    for (const char* text : {"0", "12", "-1", "+3.5", "785.4", ".5", "5.", "-.25", "1E5", "1.5e-03", "2E+2"})
        EXPECT_TRUE(avg_plain_number(text)) << text;
    // A refusal does not mean that the text is no number: 1.5+3 and 1.0D+03 are Fortran spellings
    // of one, and 1*2 is a Fortran repeat count. Blanks and commas are refused too, so the field
    // must arrive trimmed.
    for (const char* text :
         {"", "+", ".", "-.", "E5", "1E", "1e+", "1.5+3", "1.0D+03", "INF", "NaN", "*", "1*2", "x", "1 ", " 1", "1,"})
        EXPECT_FALSE(avg_plain_number(text)) << text;
}

// Lines of a stream read in blocks come out as avg_getline gives them, also
// across block ends and for lines longer than a block.
TEST(AvgFormat, LineReaderGivesTheLinesOfGetline) {
    std::string text;
    // About 640 KB of lines of changing length, every third one ending in CR LF, so that line ends
    // fall at varying places in a block.
    for (int i = 0; i < 40000; ++i) text += "100, " + std::to_string(i) + ", Zxy" + (i % 3 == 0 ? "\r\n" : "\n");
    // One line of 600000 characters, followed by two empty lines, the first of them ended by CR
    // LF.
    text += std::string(600000, 'x') + "\n\r\n\n";
    for (const std::string& body :
         {text, text + "last line without end", std::string(), std::string("\n"), std::string("one")}) {
        // Two streams over the same body, since each reader uses up its own.
        std::istringstream a(body);
        std::istringstream b(body);
        const AvgFileText read(b);
        AvgLineReader lines(read);
        std::string want;
        std::string_view got;
        int n = 0;
        while (avg_getline(a, want)) {
            ASSERT_TRUE(lines.next(got)) << "line " << n;
            ASSERT_EQ(got, want) << "line " << n;
            ++n;
        }
        // The end of the text also gives false, so failed() is what tells it from a read error.
        EXPECT_FALSE(lines.next(got));
        EXPECT_FALSE(lines.failed());
    }
}

// Every pass over a file's text gives the lines of avg_getline, control
// characters replaced, and the text knows the line of the first one replaced:
// also past the first block, and around CRs that end a line or do not.
TEST(AvgFormat, TextGivesTheLinesOfGetlineOnEveryPass) {
    std::string big;
    for (int i = 0; i < 120000; ++i) big += "100, " + std::to_string(i) + ", Zxy\n";
    // The first literal is split after \x01, because a hex escape would take the following b as
    // another digit. The CRs stand in the middle of a line, doubled before a newline, and at the
    // very end of the text.
    const std::vector<std::string> bodies = {
        std::string("a\x01"
                    "b\r\nc\rd\n\x7f\n"),
        "x\r\r\ny\n",
        "clean\r\nlast\r",
        "\r",
        "",
        big + "late\x1b line\n" + big,
        big + "tail\r",
    };
    for (const std::string& body : bodies) {
        std::istringstream a(body);
        std::vector<std::string> want;
        int first_control = 0;
        std::string line;
        // The flag is cleared after each line, so it speaks only of the line just read.
        for (bool replaced = false; avg_getline(a, line, &replaced); replaced = false) {
            want.push_back(line);
            // Lines count from 1, so 0 is left to mean that no control character was found.
            if (replaced && first_control == 0) first_control = static_cast<int>(want.size());
        }
        std::istringstream b(body);
        AvgFileText text(b);
        EXPECT_EQ(text.first_control_line(), first_control) << want.size();
        // A replaced control character alone does not make a line unreadable; that takes a NUL
        // somewhere in the file, and these bodies have none.
        EXPECT_EQ(text.first_unreadable_line(), 0);
        std::string_view got;
        auto expect_lines = [&](AvgLineReader& lines) {
            std::size_t n = 0;
            while (lines.next(got)) {
                // ASSERT returns from the lambda only, not from the test, and therefore needs the
                // lambda to return void.
                ASSERT_LT(n, want.size());
                ASSERT_EQ(got, want[n]) << "line " << n + 1;
                ++n;
                // The answer is cumulative: false up to the first affected line, then true for the
                // rest of the pass. n is raised before the check so that it counts from 1 as
                // first_control does.
                EXPECT_EQ(lines.replaced_controls(), first_control != 0 && static_cast<int>(n) >= first_control);
            }
            EXPECT_EQ(n, want.size());
            EXPECT_FALSE(lines.failed());
        };
        AvgLineReader first(text);
        expect_lines(first);
        // This pass takes over the text, so it has to come last; text must not be used after the
        // move.
        AvgLineReader last(std::move(text));
        expect_lines(last);
    }
}

// A file with a NUL byte is no text file: its first line with a byte that no
// text line holds (tabs, CRs, form feeds and the end-of-file mark are text).
TEST(AvgFormat, TextNamesTheFirstUnreadableLineOfAFileWithANul) {
    struct Case {
        std::string body;
        int line;
    };
    const std::string big(3 << 20, 'x');
    const std::vector<Case> cases = {
        {std::string("a\nb\x01\nc\0\n", 9), 2},         {"a\nb\x01\nc\n", 0},
        {std::string("\t\f\x1a\r\n\0", 6), 2},          {std::string("ok\n\x02\0", 5), 2},
        {big + "\n" + big + std::string("\n\0", 2), 3},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.body);
        EXPECT_EQ(AvgFileText(in).first_unreadable_line(), c.line) << c.body.substr(0, 12);
    }
}

TEST(AvgFormat, ChannelPairsOfZTypes) {
    std::array<int, 2> ch{};
    EXPECT_EQ(iztype_to_izcmp(2, ch), 0);
    EXPECT_EQ(ch, (std::array<int, 2>{1, 5}));
    EXPECT_EQ(iztype_to_izcmp(16, ch), 0);
    EXPECT_EQ(ch, (std::array<int, 2>{5, 11}));
    EXPECT_EQ(iztype_to_izcmp(8, ch), 0);
    EXPECT_EQ(ch, (std::array<int, 2>{6, 5}));
    EXPECT_EQ(iztype_to_izcmp(0, ch), 1);
    // A type out of range returns 1 and leaves the pair from the call before untouched.
    EXPECT_EQ(ch, (std::array<int, 2>{6, 5}));
    EXPECT_EQ(iztype_to_izcmp(17, ch), 1);
}

TEST(AvgFormat, StationScaleCheck) {
    const double M = MissingValueR8;
    struct Case {
        std::array<double, 4> in;
        std::array<double, 4> out;
    };
    // The order is track origin, track step, station origin, station step. A missing pair is taken
    // from the other pair, and with both missing the scale is 0 and 1. A step of 0 cannot scale
    // anything, so it is treated as missing: 100 and 0 become 100 and 1.
    const std::vector<Case> cases = {
        {{M, M, M, M}, {0.0, 1.0, 0.0, 1.0}},
        {{M, M, 1000.0, 25.0}, {1000.0, 25.0, 1000.0, 25.0}},
        {{100.0, 0.0, M, M}, {100.0, 1.0, 100.0, 1.0}},
        {{10.0, 2.0, M, 0.0}, {10.0, 2.0, 10.0, 2.0}},
        {{10.0, 2.0, 500.0, 50.0}, {10.0, 2.0, 500.0, 50.0}},
    };
    for (const auto& c : cases) {
        auto v = c.in;
        avg_stnscale_check(v[0], v[1], v[2], v[3]);
        EXPECT_EQ(v, c.out);
    }
    // (12 - 10) / 2 is one step, so the station is 500 + 1 x 50 = 550; the next line goes the same
    // way back.
    EXPECT_DOUBLE_EQ(avg_trk_to_stn(12.0, 10.0, 2.0, 500.0, 50.0), 550.0);
    EXPECT_DOUBLE_EQ(avg_stn_to_trk(550.0, 10.0, 2.0, 500.0, 50.0), 12.0);
}

TEST(AvgFormat, StationsDifferBeyond100Spacings) {
    const double x = 1000.0;
    // The distance from 1000 to the next larger double. The tolerance is counted in these
    // spacings, so it grows with the station number.
    const double ulp = std::nextafter(x, 2000.0) - x;
    EXPECT_FALSE(avg_station_differs(x + 50 * ulp, x));
    EXPECT_TRUE(avg_station_differs(x + 101 * ulp, x));
    // Two zeros must count as equal even though the spacing around zero is tiny.
    EXPECT_FALSE(avg_station_differs(0.0, 0.0));
    EXPECT_TRUE(avg_station_differs(MissingValueR8, 0.0));
}

using AvgFormatKit = testing::KitTest;

TEST_F(AvgFormatKit, ComponentCodes) {
    EnumMatchCache answers;
    struct Case {
        std::string cmp;
        int ztype;
    };
    // The letters of a tipper code may come in either order, so TYZ gives Tzy. A pair of channels
    // is accepted with or without the comma.
    const std::vector<Case> cases = {
        {"ZXY", Zxy},   {"zyx", Zyx},  {"TYZ", Tzy},   {"tyz", Tzy},   {"TXZ", Tzx},  {"ZAVG", Zdet},
        {"EX,HY", Zxy}, {"EYHX", Zyx}, {"ZXYR", Zxyr}, {"Ryyr", Ryyr}, {"HZHX", Tzx}, {"Zdet", Zdet},
    };
    int z = 2;
    for (const auto& c : cases) {
        EXPECT_EQ(srxcmp_to_iztype(answers, c.cmp, z), 0);
        EXPECT_EQ(z, c.ztype) << c.cmp;
    }
    // Known codes must be settled without asking the user.
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

TEST_F(AvgFormatKit, UnknownComponentAsksOncePerRun) {
    // The refusal is remembered here, so both calls have to share this object for the second to
    // stay silent.
    EnumMatchCache answers;
    ui().close_dialog();  // the user closes the chooser: the text is refused
    int z = 3;
    // Refusing the text is not an error: the call returns 0 and z keeps its value.
    EXPECT_EQ(srxcmp_to_iztype(answers, "QQQ", z), 0);
    EXPECT_EQ(z, 3);
    // 0 is no valid type, so the call has to raise it to 1 even though the text is still refused.
    z = 0;
    EXPECT_EQ(srxcmp_to_iztype(answers, "QQQ", z), 0);
    EXPECT_EQ(z, 1);  // held value clamped; no second question
    EXPECT_EQ(ui().dialogs_shown().size(), 1u);
}

}  // namespace
}  // namespace kestrel
