// The number converters against a pinned table: data/convert_pinned.txt holds
// a few thousand generated fields with the status and value bits that
// str_to_r4, str_to_r8, str_to_i4, str_to_i8 and the list-directed readers
// gave for them when the table was written, so that a faster converter can be
// shown to give the same answers. The table was written by the disabled test
// PinnedTable.DISABLED_Write from the converters as they stood before their
// fast paths; rewrite it only on purpose:
//   kestrel_foundation_tests --gtest_also_run_disabled_tests --gtest_filter=PinnedTable.DISABLED_Write
// One line per field:
//   field|r4 status bits|r8 status bits|i4 status value|i8 status value|lr4 ok bits|lr8 ok bits|li4 ok value|
// Fields never hold '|' or a line end and never begin with '#' (comment lines).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// These defaults appear in the table wherever a converter fell back on one, so changing a value
// here breaks those rows until the table is written again.
constexpr float DefR4 = -7.5e30f;
constexpr double DefR8 = -7.5e300;
constexpr std::int32_t DefI4 = -123456;
constexpr std::int64_t DefI8 = -1234567890123LL;

std::string table_path() { return std::string(KESTREL_TEST_DATA_DIR) + "/convert_pinned.txt"; }

// Pads with zeros to a fixed width, 8 digits for a float and 16 for a double: 1.0f gives 3F800000.
// The buffer has room for 16 digits and the closing null.
std::string hex(std::uint64_t bits, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*llX", width, static_cast<unsigned long long>(bits));
    return buf;
}

// The converters' answers for one field, in the table's layout.
std::string answers(const std::string& text) {
    std::ostringstream out;
    float r4 = 0.0f;
    double r8 = 0.0;
    std::int32_t i4 = 0;
    std::int64_t i8 = 0;
    int s = 0;
    // Each str_to_ call adds a status and a value. The field "1.5" starts its row with "0
    // 3FC00000|".
    str_to_r4(text, DefR4, r4, s);
    out << s << ' ' << hex(std::bit_cast<std::uint32_t>(r4), 8) << '|';
    str_to_r8(text, DefR8, r8, s);
    out << s << ' ' << hex(std::bit_cast<std::uint64_t>(r8), 16) << '|';
    str_to_i4(text, DefI4, i4, s);
    out << s << ' ' << i4 << '|';
    str_to_i8(text, DefI8, i8, s);
    out << s << ' ' << i8 << '|';
    // The list readers take no default, so the variable is preset. If a reader leaves it alone,
    // the column shows the default and not what str_to_r4 stored earlier.
    r4 = DefR4;
    const bool ok4 = list_read_r4(text, r4);
    // A bool prints as 1 or 0, so 1 means success in these columns, whereas 0 does in the status
    // columns before them.
    out << ok4 << ' ' << hex(std::bit_cast<std::uint32_t>(r4), 8) << '|';
    r8 = DefR8;
    const bool ok8 = list_read_r8(text, r8);
    out << ok8 << ' ' << hex(std::bit_cast<std::uint64_t>(r8), 16) << '|';
    i4 = DefI4;
    const bool oki = list_read_i4(text, i4);
    out << oki << ' ' << i4 << '|';
    return out.str();
}

// ---------------------------------------------------------------- the fields

std::string digits(std::mt19937& rng, int n) {
    std::uniform_int_distribution<int> d(0, 9);
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + d(rng));
    return s;
}

// The list must not be empty, since size() - 1 would wrap round. The result refers into the list,
// so a caller that passes a temporary has to copy or use the string within the same statement, as
// random_decimal does.
template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

// A decimal of 1 to 20 digits with a sign, a point and an exponent or not.
std::string random_decimal(std::mt19937& rng) {
    // Draws from 0 to 99, so "pct(rng) < 70" holds in about 70 of 100 cases.
    std::uniform_int_distribution<int> pct(0, 99);
    const int n = std::uniform_int_distribution<int>(1, 20)(rng);
    std::string mant = digits(rng, n);
    // Most leading zeros become 1 so that the number really has n significant digits. The next
    // line puts zeros back in front of about a tenth of the numbers.
    if (pct(rng) < 70 && mant[0] == '0') mant[0] = '1';
    if (pct(rng) < 10) mant = std::string(std::uniform_int_distribution<int>(1, 6)(rng), '0') + mant;
    if (pct(rng) < 75) mant.insert(std::uniform_int_distribution<std::size_t>(0, mant.size())(rng), ".");
    std::string s = pick(rng, std::vector<std::string>{"", "", "", "-", "+"}) + mant;
    if (pct(rng) < 55) {
        const std::string sign = pick(rng, std::vector<std::string>{"", "+", "-", "-"});
        std::string letter = pick(rng, std::vector<std::string>{"e", "E", "E", "d", "D", "q", "Q", ""});
        // Without a letter the sign alone marks the exponent, as in "1.5+3". With neither, the
        // exponent digits would run into the mantissa, and 1.5 with exponent 12 would read as
        // 1.512.
        if (letter.empty() && sign.empty()) letter = "E";
        // About 60% of the exponents go up to 12, 24% up to 45, which passes the float range, and
        // 16% up to 400, which passes the double range.
        const int range = pct(rng) < 60 ? 12 : (pct(rng) < 60 ? 45 : 400);
        std::string e = std::to_string(std::uniform_int_distribution<int>(0, range)(rng));
        if (pct(rng) < 10) e = "0" + e;
        s += letter + sign + e;
    }
    return s;
}

std::string random_field(std::mt19937& rng) {
    std::uniform_int_distribution<int> pct(0, 99);
    // Repeated empty strings raise their share: four of the nine prefixes add nothing. The
    // suffixes use the same trick.
    static const std::vector<std::string> prefixes = {"", "", "", "", " ", "  ", "\t", "   ", std::string(20, ' ')};
    static const std::vector<std::string> suffixes = {
        "",     "",   "",   "",  "",      " ",    "  ", " m",     "m",   " m/TrkStn#", " pF/m", ",5", "/2",
        " 2.5", ";3", " *", "*", " Info", " inf", "x",  " ohm-m", "\t1", " 1*2",       ".",     "e",  "+",
    };
    std::string s = pick(rng, prefixes) + random_decimal(rng) + pick(rng, suffixes);
    // Moves the number across the 32 characters that str_to_r4 reads. After 30 blanks, "12.5" is
    // cut to "12".
    if (pct(rng) < 3) s = std::string(std::uniform_int_distribution<int>(25, 34)(rng), ' ') + s;
    return s;
}

std::string g(double x, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, x);
    return buf;
}

// Decimals at and next to the midpoints between neighbouring floats, where a
// double parse rounded again to float can differ from a float parse.
std::vector<std::string> float_midpoints(std::mt19937& rng) {
    std::vector<std::string> out;
    std::uniform_int_distribution<int> odd(0, 40);
    for (int k = -30; k <= 60; k += 3) {
        const double base = std::ldexp(1.0, k);
        // An odd multiple of 2^-24 lies midway between two floats, which are 2^-23 apart at this
        // scale. For k = 0 and a draw of 0, m is 1 + 2^-24, which a double holds exactly.
        const double m = base * (1.0 + std::ldexp(2.0 * odd(rng) + 1.0, -24));
        for (int p : {8, 9, 12, 15, 16, 17}) out.push_back(g(m, p));
        // The doubles next to m on either side must round to different floats. With 17 digits the
        // text identifies each double, so the distinction survives printing.
        out.push_back(g(std::nextafter(m, 0.0), 17));
        out.push_back(g(std::nextafter(m, 2.0 * m), 17));
    }
    // 16777217 is 2^24 + 1, midway between two floats, and the tie goes to the even one, 16777216.
    // 16777219 is a tie as well but goes up to 16777220.
    for (const char* s : {"16777217", "16777219", "33554434", "33554438", "8388608.5", "8388609.5", "4194304.25",
                          "2097152.125", "1.00000005960464477539062", "1.0000000596046448", "1.000000059604645",
                          "0.500000029802322387695312", "16777217e3", "1677721.7e1", "167772.17e2"})
        out.push_back(s);
    return out;
}

std::vector<std::string> integers(std::mt19937& rng) {
    std::vector<std::string> out;
    // Lengths of 1 to 21 digits pass the limits of both types, which have 10 digits for 32 bits
    // and 19 for 64 bits.
    for (int n = 1; n <= 21; ++n)
        for (int i = 0; i < 12; ++i) {
            std::string s = digits(rng, n);
            if (i % 3 == 0) s = "-" + s;
            // For i = 6 both conditions hold and the text starts with "+-", a doubled sign.
            if (i % 5 == 1) s = "+" + s;
            out.push_back(s);
        }
    // The limits of both types and the numbers one beyond them, up to 2^64. The forms with leading
    // zeros show that the value decides what fits, not the number of digits.
    for (const char* s : {"2147483647",
                          "2147483648",
                          "-2147483648",
                          "-2147483649",
                          "02147483647",
                          "9223372036854775807",
                          "9223372036854775808",
                          "-9223372036854775808",
                          "-9223372036854775809",
                          "18446744073709551615",
                          "18446744073709551616",
                          "000000000000000000000000000042",
                          "0",
                          "-0",
                          "+0",
                          "00",
                          "1 2",
                          "12,",
                          "7/",
                          "  42  "})
        out.push_back(s);
    return out;
}

// Edge cases picked by hand. 3.4028235e38 rounds to the largest float, but 3.4028236e38 is past
// the midpoint to 2^128 and overflows. 1.4e-45 rounds to the smallest float above zero and 7e-46
// to zero. The long blank runs test the 32-character limit: after 31 blanks the 7 is the last
// character inside it, after 32 it is the first one outside.
std::vector<std::string> specials() {
    return {"",
            " ",
            "   ",
            "\t",
            "*",
            " * ",
            "1*2",
            "2*5",
            "*5",
            "0*5",
            "3*",
            "2*1.5",
            "2*1.5 m",
            "INF",
            "inf",
            "-Inf",
            "+INFINITY",
            "Infinity",
            "infinit",
            "NaN",
            "nan",
            "-nan",
            "+NaN",
            "NaN m",
            "nan(1)",
            "1.5 INF",
            "1.5 *",
            "abc",
            "1.2.3",
            "1e5x",
            "0x10",
            "1.5E",
            "1.5E+",
            "E5",
            ".",
            "+",
            "-",
            ",5",
            "/5",
            ";5",
            "1/2",
            "1;2",
            "12.5m",
            "12.5 m",
            "1 m/TrkStn#",
            "50 pF/m",
            "1,5",
            "1.0D+03",
            "1.0d-3",
            "1.0q2",
            "+7",
            "1.5+3",
            "1.5-3",
            ".5",
            "5.",
            "-.5",
            "+.5e1",
            "1e40",
            "1e39",
            "3.5e38",
            "3.4028235e38",
            "3.4028236e38",
            "1e-46",
            "1e-40",
            "1.4e-45",
            "7e-46",
            "1.17549435e-38",
            "1e309",
            "-1e309",
            "1e-330",
            "2.4703282292062328e-324",
            "4.9e-324",
            "1.7976931348623157e308",
            "1.7976931348623158e308",
            "1e+999999999999",
            "1e-999999999999",
            "0e999999",
            "-0e-999999",
            "0.0000000000000000000001",
            "1000000000000000000000000",
            "123456789012345678901234567890",
            "0.1",
            "0.3",
            "-0.0",
            "1e22",
            "1e23",
            "9007199254740993",
            "123456789.123456789",
            "1.D0",
            "1.E0",
            "1.5e+0005",
            "1e0001",
            "12.5\t3",
            std::string(31, ' ') + "7",
            std::string(32, ' ') + "7",
            std::string(29, ' ') + "1.5",
            std::string(29, ' ') + "INF",
            std::string(30, ' ') + "INF",
            "1" + std::string(40, '0'),
            "1." + std::string(40, '0') + "1",
            std::string(40, ' ') + "12",
            std::string(40, ' ') + "*",
            "12 " + std::string(40, ' ') + "*",
            "12" + std::string(28, ' ') + "inf",
            "12" + std::string(29, ' ') + "inf"};
}

// One generator with a fixed seed feeds all parts in turn, so an added draw or a changed order
// alters every random field after it. Only DISABLED_Write calls this; the checks take their fields
// from the table and are not affected until it is written again.
std::vector<std::string> all_fields() {
    std::mt19937 rng(20240611);
    std::vector<std::string> out = specials();
    for (const auto& s : float_midpoints(rng)) out.push_back(s);
    for (const auto& s : integers(rng)) out.push_back(s);
    for (int i = 0; i < 3000; ++i) out.push_back(random_field(rng));
    return out;
}

// The DISABLED_ prefix keeps this out of normal runs. Opening the file empties the old table at
// once, so a failed assertion in the loop leaves a partial one.
TEST(PinnedTable, DISABLED_Write) {
    std::ofstream out(table_path(), std::ios::binary);
    out << "# Written by PinnedTable.DISABLED_Write (test_str_convert_pinned.cpp); see there for the columns.\n";
    for (const auto& text : all_fields()) {
        // A bar would shift the columns and a line end would split the row. A leading '#' would
        // make pinned_rows skip the field as a comment.
        ASSERT_EQ(text.find_first_of("|\n"), std::string::npos) << text;
        ASSERT_FALSE(!text.empty() && text[0] == '#') << text;
        out << text << '|' << answers(text) << '\n';
    }
    // If the file could not be opened, the writes above do nothing and only this check shows it.
    ASSERT_TRUE(out.good());
}

// One line cut at its first bar: the field, and the rest exactly as answers() returns it.
struct Row {
    std::string text, expected;
};

std::vector<Row> pinned_rows() {
    // A file that cannot be opened gives no rows and no error here, so both callers check a count.
    // Binary mode matches the way the table is written.
    std::ifstream in(table_path(), std::ios::binary);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        // An empty field puts the bar at position 0. Such a row is valid and is kept with an empty
        // text.
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        rows.push_back({line.substr(0, bar), line.substr(bar + 1)});
    }
    return rows;
}

TEST(PinnedTable, ConvertersGiveThePinnedAnswers) {
    const auto rows = pinned_rows();
    // The random fields alone number 3000 and the other lists add to them, so a complete table has
    // more.
    ASSERT_GT(rows.size(), 3000u);
    int wrong = 0;
    for (const auto& row : rows) {
        const std::string got = answers(row.text);
        EXPECT_EQ(got, row.expected) << "field '" << row.text << "'";
        // Counts only rows that differ and gives up at the 21st, so a broken converter does not
        // flood the output.
        if (got != row.expected && ++wrong > 20) FAIL() << "more than 20 fields differ";
    }
}

// The fld_to_ partners give the str_to_ answers, and their three-line report
// for every field that does not read.
class PinnedReports : public testing::KitTest {};

TEST_F(PinnedReports, FldToMatchesStrToAndReports) {
    int reports = 0;
    for (const auto& row : pinned_rows()) {
        const std::string& text = row.text;
        // The trailing blanks must be gone from the third line of the report, as check_report
        // expects.
        const std::string record = "row " + text + "   ";
        auto check_report = [&](int status, const char* kind) {
            // Missing and good fields produce no report, so there are no new message lines to
            // compare.
            if (status <= 0) return;
            ++reports;
            // For an all-blank text find_last_not_of returns npos, and npos + 1 is 0, so the
            // trimmed text is empty.
            std::string line1 = std::string("ERROR reading ") + kind + " Label value from " +
                                text.substr(0, text.find_last_not_of(' ') + 1);
            // The first line of a report is held to 128 characters.
            if (line1.size() > 128) line1.resize(128);
            EXPECT_EQ(MessageLines()[0], line1);
            EXPECT_EQ(MessageLines()[1], "Record number 42");
            EXPECT_EQ(MessageLines()[2], "row " + text.substr(0, text.find_last_not_of(' ') + 1));
        };
        float r4 = 0.0f, e4 = 0.0f;
        double r8 = 0.0, e8 = 0.0;
        std::int32_t i4 = 0, ei4 = 0;
        int s = 0, es = 0;
        str_to_r4(text, DefR4, e4, es);
        // str_to_r4 runs first because its status tells whether fld_to_r4 will open a box. The
        // answer must be ready before that call, and none is set when no box is due.
        if (es > 0) ui().answer(kit::AnswerOK);
        // The label has blanks on both sides, but the report must show it trimmed.
        fld_to_r4(42, record, text, " Label ", DefR4, r4, s);
        EXPECT_EQ(s, es) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r4), std::bit_cast<std::uint32_t>(e4)) << text;
        check_report(s, "real*4");
        str_to_r8(text, DefR8, e8, es);
        if (es > 0) ui().answer(kit::AnswerOK);
        fld_to_r8(42, record, text, " Label ", DefR8, r8, s);
        EXPECT_EQ(s, es) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r8), std::bit_cast<std::uint64_t>(e8)) << text;
        check_report(s, "real*8");
        str_to_i4(text, DefI4, ei4, es);
        if (es > 0) ui().answer(kit::AnswerOK);
        fld_to_i4(42, record, text, " Label ", DefI4, i4, s);
        EXPECT_EQ(s, es) << text;
        EXPECT_EQ(i4, ei4) << text;
        check_report(s, "integer");
    }
    // A field can count up to three times, once per converter. The limit fails the test if the
    // table is absent or has too few unreadable fields to exercise the reports.
    EXPECT_GT(reports, 500);
}

}  // namespace
}  // namespace kestrel
