/*
 * Checks the text-to-value converters with hand-written cases, a table of gfortran answers and
 * random decimals compared with std::from_chars. The list_read_ functions answer with a bool. The
 * str_to_ functions hand back a value and a status instead: -1 for a missing field, 0 for one that
 * was read, 1 for one that cannot be read. The fld_to_ functions also take a record number, the
 * record and a label, and the FldTo tests look at the message box and error text that come from
 * them.
 */
#include "foundation/str_convert.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// Texts gfortran reads that are no number here: a semicolon inside the item,
// the Q exponent, NaN and infinities, and numbers beyond the type's range.
bool refused_here(const std::string& text, bool r4) {
    static const std::set<std::string> any = {"1;2", "1q3", "NaN", "Infinity", "-inf", "1e309"};
    // These fit a double, so only the real*4 reader must refuse them. The float limit is about
    // 3.4e38, while 1.7976931348623157e308 is the largest finite double.
    static const std::set<std::string> single = {"1e40", "-1e40", "1.7976931348623157e308"};
    return any.contains(text) || (r4 && single.contains(text));
}

// The free-format readers against gfortran's list-directed READ: the table
// in data/list_directed.txt was written by data/list_directed.f90 (gfortran
// 12). gfortran's null item (status 2: nothing before the first separator)
// leaves its variable alone; the readers here count it as unreadable. Where
// the program's rule differs (refused_here) the reader must fail.
TEST(ListRead, MatchesGfortranTable) {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/list_directed.txt");
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> part;
        std::size_t start = 0;
        // Only pieces closed by a bar are kept, so a row must end in '|' to give five parts: the
        // text, then the i4, i8, r4 and r8 results. Anything after the last bar is dropped.
        for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
            part.push_back(line.substr(start, bar - start));
        ASSERT_EQ(part.size(), 5u) << line;
        const std::string& text = part[0];
        ++rows;
        // Compares success only and returns true when both sides read the text. The callers look
        // at the value just in that case, so substr(2) always has the "0 " prefix to skip. With
        // position 0, rfind tests the start of the column and nothing else.
        auto expect_ok = [&](const std::string& col, bool ok) {
            const bool gf_ok = col.rfind("0 ", 0) == 0;
            EXPECT_EQ(ok, gf_ok) << "'" << text << "' " << col;
            return ok && gf_ok;
        };
        std::int32_t i4 = -999;
        std::int64_t i8 = -999;
        // gfortran's integer columns do not apply to this text, so both integer readers are
        // checked here and the i8 comparison below leaves it out.
        if (text == "1;2") {
            EXPECT_FALSE(list_read_i4(text, i4));
            EXPECT_FALSE(list_read_i8(text, i8));
        } else if (expect_ok(part[1], list_read_i4(text, i4))) {
            EXPECT_EQ(std::to_string(i4), part[1].substr(2)) << text;
        }
        if (text != "1;2" && expect_ok(part[2], list_read_i8(text, i8))) {
            EXPECT_EQ(std::to_string(i8), part[2].substr(2)) << text;
        }
        float r4 = 0.0f;
        if (refused_here(text, true)) {
            EXPECT_FALSE(list_read_r4(text, r4)) << text;
        } else if (expect_ok(part[3], list_read_r4(text, r4))) {
            // The real columns hold the bit pattern in hex. Comparing bits catches an error in the
            // last place and tells -0.0 from 0.0, which == would not.
            const auto bits = static_cast<std::uint32_t>(std::stoul(part[3].substr(2), nullptr, 16));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(r4), bits) << text;
        }
        double r8 = 0.0;
        if (refused_here(text, false)) {
            EXPECT_FALSE(list_read_r8(text, r8)) << text;
        } else if (expect_ok(part[4], list_read_r8(text, r8))) {
            const auto bits = static_cast<std::uint64_t>(std::stoull(part[4].substr(2), nullptr, 16));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r8), bits) << text;
        }
    }
    // A table that is absent or cut short would run few rows or none and pass unnoticed without
    // this count.
    EXPECT_GT(rows, 60);
}

// Short decimals, which the readers take without std::from_chars, against
// std::from_chars (correctly rounded) on the same number: random digits and
// powers of ten in and beyond the quick range, and decimals on and next to
// the ties between neighbouring floats.
TEST(ListRead, ShortDecimalsAreCorrectlyRounded) {
    // The fixed seed repeats the same engine sequence on each run, so a failing text comes back.
    std::mt19937 rng(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 200000; ++i) {
        const int n = std::uniform_int_distribution<int>(1, 16)(rng);
        std::string s;
        for (int j = 0; j < n; ++j) s += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(rng));
        // The point may land at either end, which gives forms such as ".123" and "123." as well.
        s.insert(std::uniform_int_distribution<std::size_t>(0, s.size())(rng), ".");
        // With at most 16 digits the values stay below 1e48 and, unless zero, at or above 1e-48.
        // That passes both ends of the float range but stays well inside that of double.
        s += "e" + std::to_string(std::uniform_int_distribution<int>(-32, 32)(rng));
        if (i % 2) s = "-" + s;
        texts.push_back(s);
    }
    for (int i = 0; i < 20000; ++i) {
        const double base = std::ldexp(1.0, std::uniform_int_distribution<int>(-60, 100)(rng));
        // f is a float value: base times 1 plus a whole number of 2^-23 steps. Adding half a step
        // gives the tie, which a double holds exactly. With base 1 and no steps, the tie is
        // 1.000000059604644775390625, midway between 1 and the next float.
        const double f = base * (1.0 + std::ldexp(std::uniform_int_distribution<int>(0, (1 << 23) - 1)(rng), -23));
        const double tie = f + std::ldexp(base, -24);
        char buf[40];
        // Cutting the tie to a few digits moves it slightly to one side. The tie above becomes
        // 1.00000006 at 9 digits, which is over it, and 1.0000000596 at 12 digits, which is under
        // it.
        for (int p : {7, 8, 9, 12, 15}) {
            std::snprintf(buf, sizeof buf, "%.*g", p, tie);
            texts.push_back(buf);
        }
        // Scaling by a power of two keeps the value a tie and turns it into a whole number that
        // "%.0f" prints exactly. For 1 + 2^-24 and i % 20 == 0 the text is 16777217, midway
        // between the floats 16777216 and 16777218.
        std::snprintf(buf, sizeof buf, "%.0f", std::ldexp(tie, 24 - std::ilogb(tie) + i % 20));
        texts.push_back(buf);
    }
    for (const auto& text : texts) {
        float r4 = 0.0f, e4 = 0.0f;
        double r8 = 0.0, e8 = 0.0;
        const char* end = text.data() + text.size();
        // std::from_chars leaves its output alone when the number is out of range, both for
        // overflow and for underflow. Then e4 is still 0 and proves nothing, so the bits are
        // compared only if the call succeeded.
        const bool in_range4 = std::from_chars(text.data(), end, e4).ec == std::errc();
        const bool in_range8 = std::from_chars(text.data(), end, e8).ec == std::errc();
        // A number beyond the float range is no float.
        ASSERT_EQ(list_read_r4(text, r4), !std::isinf(std::strtof(text.c_str(), nullptr))) << text;
        // No text generated above leaves the double range, so this reader has no reason to refuse
        // one.
        ASSERT_TRUE(list_read_r8(text, r8)) << text;
        if (in_range4 && !std::isinf(e4)) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(r4), std::bit_cast<std::uint32_t>(e4)) << text;
        }
        if (in_range8) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(r8), std::bit_cast<std::uint64_t>(e8)) << text;
        }
    }
}

// Both a missing and an unreadable field give the default -5; only the status tells them apart. A
// repeat count such as "1*2" and the infinity words count as missing. An exponent may come without
// a letter, so "1.5+3" is 1500, and a number too small for a float reads as 0 with status 0.
TEST(StrToR4, MissingReadAndUnreadable) {
    const std::tuple<const char*, int, float> cases[] = {
        {"", -1, -5.0f},
        {"   ", -1, -5.0f},
        {"*", -1, -5.0f},
        {"1*2", -1, -5.0f},
        {"inf", -1, -5.0f},
        {"-Inf", -1, -5.0f},
        {"INFINITY", -1, -5.0f},
        {"12.5 m", 0, 12.5f},
        {"1,5", 0, 1.0f},
        {"abc", 1, -5.0f},
        {"50 pF/m", 0, 50.0f},
        {"1 m/TrkStn#", 0, 1.0f},
        {"1.0D+03", 0, 1000.0f},
        {"+2.5", 0, 2.5f},
        {"1.5+3", 0, 1500.0f},
        {",5", 1, -5.0f},
        // No number: NaN, beyond the float range, a semicolon inside the item, the Q exponent.
        {"NaN", 1, -5.0f},
        {"1e39", 1, -5.0f},
        {"-3.5e38", 1, -5.0f},
        {"1;2", 1, -5.0f},
        {"1q3", 1, -5.0f},
        {"1e-50", 0, 0.0f},
    };
    for (const auto& [text, status, value] : cases) {
        // Neither 99 is an expected result, so a converter that left an output unset would fail.
        float v = 99.0f;
        int s = 99;
        str_to_r4(text, -5.0f, v, s);
        EXPECT_EQ(s, status) << "'" << text << "'";
        EXPECT_EQ(v, value) << "'" << text << "'";
    }
    // Only the first 32 characters are read.
    float v = 0.0f;
    int s = 0;
    // The 7 is character 33 and is not seen. The status is then 1, not the -1 that a short blank
    // field gives.
    str_to_r4(std::string(32, ' ') + "7", -5.0f, v, s);
    EXPECT_EQ(s, 1);
}

TEST(StrToI4, WholeFieldAsInteger) {
    std::int32_t v = 0;
    int s = 0;
    // A fraction makes the field unreadable; it is not cut down to 1.
    str_to_i4("1.5", -1, v, s);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, -1);
    str_to_i4("+7", -1, v, s);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 7);
    // One more than the largest 32-bit integer must fail, not wrap to a negative number.
    str_to_i4("2147483648", -1, v, s);
    EXPECT_EQ(s, 1);
    str_to_i4(std::string(40, ' ') + "12", -1, v, s);  // not cut at 32
    EXPECT_EQ(v, 12);
    std::int64_t w = 0;
    str_to_i8("9223372036854775807", -1, w, s);
    EXPECT_EQ(w, 9223372036854775807LL);
    str_to_i8("Inf", -1, w, s);
    EXPECT_EQ(s, -1);
}

// The default is true and v starts as false, so the rows for "*", "" and "maybe" show that the
// default was really stored. Case and a leading blank do not matter.
TEST(StrToL4, Answers) {
    const std::tuple<const char*, int, bool> cases[] = {
        {" yes", 0, true}, {"True", 0, true}, {"1", 0, true}, {"no", 0, false},   {"F", 0, false},
        {"0", 0, false},   {"*", -1, true},   {"", -1, true}, {"maybe", 1, true},
    };
    for (const auto& [text, status, value] : cases) {
        bool v = false;
        int s = 99;
        str_to_l4(text, true, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_EQ(v, value) << text;
    }
}

// The unit number applies only when the text names no unit: 0 and 1 mean metres, while 2 and 7
// mean feet, so "100" with unit 2 gives 100 * 0.3048 = 30.48. A unit in the text wins, as "12.5 M"
// stays 12.5 in spite of unit 2. A unit without a number is unreadable.
TEST(StrToR4Meters, UnitLetters) {
    const std::tuple<const char*, int, int, float> cases[] = {
        {"100", 1, 0, 100.0f}, {"100ft", 1, 0, 30.48f}, {"100 FT", 1, 0, 30.48f}, {"100 m", 1, 0, 100.0f},
        {"ft", 1, 1, -5.0f},   {"100", 2, 0, 30.48f},   {"100", 7, 0, 30.48f},    {"100", 0, 0, 100.0f},
        {"*", 1, -1, -5.0f},   {"abc", 1, 1, -5.0f},    {"12.5 M", 2, 0, 12.5f},
    };
    for (const auto& [text, unit, status, value] : cases) {
        float v = 0.0f;
        int s = 99;
        str_to_r4meters(text, unit, -5.0f, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_FLOAT_EQ(v, value) << text;
    }
}

// A bearing counts degrees from N or S towards E or W: S30E is 180 - 30 = 150, S30W is 180 + 30 =
// 210 and N30W is 360 - 30 = 330. N00W gives 360, not 0. Bearings need two whole digits, so N5E
// and N45.5E fail, and N95E is beyond a quadrant. Plain numbers are neither limited nor wrapped:
// 400 stays 400.
TEST(StrToR4Azimuth, NumbersWordsAndQuadrants) {
    const std::tuple<const char*, int, float> cases[] = {
        {"45", 0, 45.0f},        {"-30", 0, -30.0f},       {"400", 0, 400.0f},       {"N45E", 0, 45.0f},
        {"S30E", 0, 150.0f},     {"S30W", 0, 210.0f},      {"N30W", 0, 330.0f},      {"N00W", 0, 360.0f},
        {"N 45 E", 0, 45.0f},    {"NE", 0, 45.0f},         {"ESE", 0, 135.0f},       {"NORTH", 0, 0.0f},
        {"NORTHEAST", 0, 45.0f}, {"SOUTHWEST", 0, 225.0f}, {"northwest", 0, 315.0f}, {"SOUTHEAST", 0, 135.0f},
        {"SOUTH", 0, 180.0f},    {"W", 0, 270.0f},         {"E", 0, 90.0f},          {"N95E", 1, -5.0f},
        {"N5E", 1, -5.0f},       {"N45.5E", 1, -5.0f},     {"XYZ", 1, -5.0f},        {"*", -1, -5.0f},
        {"N45X", 1, -5.0f},
    };
    for (const auto& [text, status, value] : cases) {
        float v = 0.0f;
        int s = 99;
        str_to_r4azimuth(text, -5.0f, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_EQ(v, value) << text;
    }
}

// Letters around the number are ignored, but the sign and one decimal point count. A text without
// digits such as "LINE" gives the default with status 0, while a second point is an error. A star
// means missing only in front: "*12" is missing and "12*" reads as 12.
TEST(StrToLine, DigitsAndSigns) {
    const std::tuple<const char*, int, float> cases[] = {
        {"L100N", 0, 100.0f}, {"LINE", 0, -5.0f}, {"*12", -1, -5.0f}, {"12*", 0, 12.0f},
        {"L12.5N", 0, 12.5f}, {"L-3", 0, -3.0f},  {"", -1, -5.0f},    {"L1.2.3", 1, -5.0f},
    };
    for (const auto& [text, status, value] : cases) {
        float v = 0.0f;
        int s = 99;
        str_to_r4line(text, -5.0f, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_EQ(v, value) << text;
    }
    double d = 0.0;
    int s = 0;
    str_to_r8line("C", -5.0, d, s);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(d, 2.0);
    str_to_r8line("L250", -5.0, d, s);
    EXPECT_EQ(d, 250.0);
}

// A field without colons is decimal hours. The clock form needs two colons with digits in each
// part: 1:15:36 is 1 + 15/60 + 36/3600 = 1.26, but 12:30 and 1::30 fail. The tolerance allows for
// rounding in those divisions.
TEST(StrToR8Time, HoursOrClock) {
    const std::tuple<const char*, int, double> cases[] = {
        {"12.5", 0, 12.5},     {"12:30:00", 0, 12.5}, {"1:15:36", 0, 1.26}, {"123:30:00", 0, 23.5},
        {"12:30", 1, -5.0},    {":30:00", 1, -5.0},   {"12:30:", 1, -5.0},  {"1::30", 1, -5.0},
        {"-1:30:00", 0, -0.5}, {"*", -1, -5.0},       {"a:b:c", 1, -5.0},
    };
    for (const auto& [text, status, value] : cases) {
        double v = 0.0;
        int s = 99;
        str_to_r8time(text, -5.0, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_NEAR(v, value, 1e-12) << text;
    }
}

TEST(StrToVersionAndIndex, Digits) {
    // The digits are joined and the point is dropped, so "2.05" becomes 205 and "Rev 1.2b" becomes
    // 12. No digits at all gives the default with status 0; too many for the integer gives status
    // 1.
    const std::tuple<const char*, int, int> versions[] = {
        {"2.05", 0, 205}, {"V2", 0, 2}, {"none", 0, -5}, {"Rev 1.2b", 0, 12}, {"*", -1, -5}, {"99999999999", 1, -5},
    };
    for (const auto& [text, status, value] : versions) {
        std::int32_t v = 0;
        int s = 99;
        str_to_i4version(text, -5, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_EQ(v, value) << text;
    }
    // The last run of digits counts: "12A3" gives 3 and "Tx2A" gives 2. There is no default
    // argument. Without digits, or on overflow, the index is 1 and only the status (-1 or 1)
    // differs.
    const std::tuple<const char*, int, int> indexes[] = {
        {"Hx", -1, 1},  {"E12x", 0, 12}, {"12A3", 0, 3},         {"Ch12", 0, 12},
        {"Tx2A", 0, 2}, {"", -1, 1},     {"x99999999999", 1, 1},
    };
    for (const auto& [text, status, value] : indexes) {
        std::int32_t v = 0;
        int s = 99;
        str_to_i4index(text, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_EQ(v, value) << text;
    }
}

TEST(StrToJulianday, DatesWithTheirCache) {
    DateTextCache cache;
    int j = 0, s = 0;
    str_to_julianday(cache, "12/25/2018", -1, j, s);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(j, 2458478);
    // The same day in another notation must give the same number, and the cache must now hold the
    // new text.
    str_to_julianday(cache, "2018-12-25", -1, j, s);
    EXPECT_EQ(j, 2458478);
    EXPECT_EQ(cache.text, "2018-12-25");
    // Repeats the cached text, so an answer taken from the cache must equal the parsed one.
    str_to_julianday(cache, "2018-12-25", -1, j, s);
    EXPECT_EQ(j, 2458478);
    str_to_julianday(cache, "bad", -1, j, s);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(j, -1);
    // A text that fails must not replace the last good one in the cache.
    EXPECT_EQ(cache.text, "2018-12-25");
}

class FldTo : public testing::KitTest {};

TEST_F(FldTo, ReportsAnUnreadableFieldInThreeLines) {
    // The answer has to be set before the call, because the box comes up while fld_to_r4 runs.
    ui().answer(kit::AnswerOK);
    float v = 0.0f;
    int s = 0;
    fld_to_r4(17, "1.0 abc 3.0", "abc", "Freq", -1.0E32f, v, s);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, -1.0E32f);
    const std::string err = err_text();
    EXPECT_NE(err.find("ERROR reading real*4 Freq value from abc"), std::string::npos) << err;
    EXPECT_NE(err.find("Record number 17"), std::string::npos);
    EXPECT_NE(err.find("1.0 abc 3.0"), std::string::npos);
    ASSERT_EQ(ui().boxes().size(), 1u);
}

TEST_F(FldTo, MissingAndReadFieldsAreNotReported) {
    float v = 0.0f;
    int s = 0;
    // No answer is set in this test, since neither a missing field nor a good one may open a box.
    fld_to_r4(1, "x", "*", "Freq", -1.0f, v, s);
    EXPECT_EQ(s, -1);
    fld_to_r4(1, "x", "2.5", "Freq", -1.0f, v, s);
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_EQ(err_text().find("ERROR"), std::string::npos);
}

// The value types differ from function to function, so each call is wrapped in a lambda that
// passes out only the status. The texts are chosen to be unreadable for their kind.
TEST_F(FldTo, FirstLinesOfEachKind) {
    struct Case {
        std::function<void(int&)> call;
        const char* line1;
    };
    const Case cases[] = {
        {[](int& s) {
             std::int32_t v;
             fld_to_i4(1, "r", "x", "N", 0, v, s);
         },
         "ERROR reading integer N value from x"},
        {[](int& s) {
             std::int64_t v;
             fld_to_i8(1, "r", "x", "N", 0, v, s);
         },
         "ERROR reading integer N value from x"},
        {[](int& s) {
             bool v;
             fld_to_l4(1, "r", "x", "Ok", false, v, s);
         },
         "ERROR reading Ok Yes/No, True/False or 1/0 response from x"},
        {[](int& s) {
             double v;
             fld_to_r8(1, "r", "x", "E", 0, v, s);
         },
         "ERROR reading real*8 E value from x"},
        {[](int& s) {
             float v;
             fld_to_r4meters(1, "r", "x", "Z", 1, 0, v, s);
         },
         "ERROR reading real*4 Z value from x"},
        {[](int& s) {
             double v;
             fld_to_r8line(1, "r", "Q", "Line", 0, v, s);
         },
         "ERROR reading numeric Line value from Q"},
        {[](int& s) {
             // A version without digits would give status 0 and no report, so this text has to
             // overflow instead.
             std::int32_t v;
             fld_to_i4version(1, "r", "99999999999", "Ver", 0, v, s);
         },
         "ERROR reading numeric Ver value from 99999999999"},
        {[](int& s) {
             float v;
             fld_to_r4azimuth(1, "r", "N95E", "Az", 0, v, s);
         },
         "ERROR reading azimuth or bearing Az value from N95E"},
        {[](int& s) {
             double v;
             fld_to_r8time(1, "r", "1:2", "T", 0, v, s);
         },
         "ERROR reading hh:mm:ss T value from \"1:2\""},
        {[](int& s) {
             float v;
             fld_to_r4pitch(1, "r", "x", "P", 0, v, s);
         },
         "ERROR reading pitch P value from x"},
        {[](int& s) {
             double v;
             fld_nmea_to_r8time(1, "r", "ab", "T", 0, v, s);
         },
         "ERROR reading hhmmss.ss T value from ab"},
        {[](int& s) {
             double v;
             fld_nmea_to_r8deg(1, "r", "12x45.0", "Lat", 0, v, s);
         },
         "ERROR reading NMEA-format dddmm.mmm Lat value from 12x45.0"},
        {[](int& s) {
             // Four characters stand before the point here and the report names ddmm; the five of
             // "12x45.0" above make it dddmm.
             double v;
             fld_nmea_to_r8deg(1, "r", "1x45.0", "Lat", 0, v, s);
         },
         "ERROR reading NMEA-format ddmm.mmm Lat value from 1x45.0"},
    };
    for (const auto& c : cases) {
        // Each case opens a box of its own and needs a fresh answer.
        ui().answer(kit::AnswerOK);
        int s = 0;
        c.call(s);
        EXPECT_EQ(s, 1) << c.line1;
        EXPECT_EQ(MessageLines()[0], c.line1);
        EXPECT_EQ(MessageLines()[1], "Record number 1");
    }
}

TEST_F(FldTo, PitchAndNmea) {
    // Words stand for fixed angles in any case: up is 90, down is -90 and H is level.
    const std::pair<const char*, float> pitches[] = {{"Up", 90.0f}, {"down", -90.0f}, {"H", 0.0f}, {"12.5", 12.5f}};
    for (const auto& [text, value] : pitches) {
        float v = 0.0f;
        int s = 99;
        fld_to_r4pitch(1, "r", text, "P", -5.0f, v, s);
        EXPECT_EQ(s, 0) << text;
        EXPECT_EQ(v, value) << text;
    }
    // Minutes and seconds are the last two pairs of digits before the point, so the hours may have
    // one digit: -13519 is -(1 + 35/60 + 19/3600). The sign covers the whole time, which is why
    // -03000 gives -0.5.
    const std::tuple<const char*, int, double> times[] = {
        {"123519.00", 0, 12.588611111}, {"-13519", 0, -1.588611111}, {"*", -1, -5.0}, {"-03000", 0, -0.5}};
    for (const auto& [text, status, value] : times) {
        double v = 0.0;
        int s = 99;
        fld_nmea_to_r8time(1, "r", text, "T", -5.0, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_NEAR(v, value, 1e-8) << text;
    }
    // The last two digits before the point belong to the minutes: 4807.038 is 48 + 7.038/60 =
    // 48.1173. "7.5" has too few digits for that and fails.
    const std::tuple<const char*, int, double> degrees[] = {{"4807.038", 0, 48.1173},  {"01131.000", 0, 11.516666667},
                                                            {"4807", 0, 48.116666667}, {"7.5", 1, -5.0},
                                                            {"-0030.0", 0, -0.5},      {"", -1, -5.0}};
    for (const auto& [text, status, value] : degrees) {
        double v = 0.0;
        int s = 99;
        fld_nmea_to_r8deg(1, "r", text, "Lat", -5.0, v, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_NEAR(v, value, 1e-8) << text;
    }
    // This includes the "7.5" row, which ends with status 1 yet is expected to open no box.
    EXPECT_TRUE(ui().boxes().empty());
}

}  // namespace
}  // namespace kestrel
