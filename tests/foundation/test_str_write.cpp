#include "foundation/str_write.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace kestrel {
namespace {

struct R4Case {
    float value;
    const char* format;
    const char* expected;
};

TEST(StrWriteR4, TidiesTheFormattedNumber) {
    const R4Case cases[] = {
        {12.5f, "(F14.3)", "12.5"},
        {100.0f, "(F14.3)", "100"},
        {0.0f, "(F14.3)", "0"},
        {0.25f, "(F0.3)", "0.25"},
        {0.5f, "(F0.3)", "0.5"},
        {-0.5f, "(F0.3)", "-0.5"},
        {2.0f, "(F14.3)", "2"},
        {123.456f, "(1P,G14.6)", "123.456"},
        {1.0E10f, "(1P,G14.6)", "1.000000E+10"},
        {1.0E12f, "(F14.3)", "**************"},
        {-1.0E32f, "(F14.3)", "*"},
        {-1.0E32f, "(I5)", "*"},
        {1.5f, "(F20.3)", "*"},  // the record is wider than 16
        {1.5f, "(F14.3", "*"},   // no closing parenthesis
        {1.5f, "(I5)", "*"},     // a real needs a real descriptor
        {0.0f, "(F0.3)", "0"},
        {-0.25f, "(F5.2)", "-0.25"},
        {150.0f, "(ES10.3)", "1.500E+02"},
        {12.345f, "(F16.3)", "12.345"},
        {1234567890.0f, "(F16.3)", "1234567936"},
        {0.001f, "(F0.3)", "0.001"},
    };
    for (const auto& c : cases) EXPECT_EQ(str_write_r4(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(StrWriteR4, MissingBoundary) {
    EXPECT_EQ(str_write_r4(-9.0E31f, "(F14.3)"), "*");
    const float above = std::nextafter(-9.0E31f, 0.0f);
    EXPECT_EQ(str_write_r4(above, "(1P,G14.6)"), "-8.999999E+31");
    EXPECT_EQ(str_write_r4(std::numeric_limits<float>::quiet_NaN(), "(F14.3)"), "*");
    EXPECT_EQ(str_write_r8(-9.9E31, "(F14.3)"), "*");
    EXPECT_EQ(str_write_r8(-9.8E31, "(ES10.2)"), "-9.80E+31");
}

TEST(StrWriteR4, AnInfinityIsWrittenAsMissing) {
    EXPECT_EQ(str_write_r4(std::numeric_limits<float>::infinity(), "(F14.3)"), "*");
    EXPECT_EQ(str_write_r4(-std::numeric_limits<float>::infinity(), "(1P,G12.4)"), "*");
    EXPECT_EQ(str_write_r8(std::numeric_limits<double>::infinity(), "(F12.3)"), "*");
    EXPECT_EQ(str_write_r8_fit(std::numeric_limits<double>::infinity(), "(F12.3)", "(F0.3)"), "*");
}

TEST(StrWriteR4, FloatIsFormattedFromItsOwnValue) {
    // 0.1f is 0.100000001490116...: as REAL(4) it shows those digits, not 0.1's.
    EXPECT_EQ(str_write_r4(0.1f, "(ES15.8)"), "1.00000001E-01");
    EXPECT_EQ(str_write_r8(0.1, "(ES15.8)"), "1.00000000E-01");
}

TEST(StrWriteR8, LeadingZeroLosesTheSixteenthCharacter) {
    // F16.12 of 0.5 gives ".500000000000000" without its zero: the zero goes
    // in front and the last character is lost.
    EXPECT_EQ(str_write_r8(0.123456789012345, "(F16.15)"), "0.12345678901234");
    EXPECT_EQ(str_write_r8(-0.12345678901234, "(F16.14)"), "-0.1234567890123");
}

// A value its field holds is written as str_write writes it; one too wide
// goes with the wide form; a missing value stays "*".
TEST(StrWriteFit, TheWideFormOnlyWhereTheFieldOverflows) {
    const struct {
        double value;
        const char* want;
    } cases[] = {{12.5, "12.5"},
                 {99999999.999, "99999999.999"},
                 {-9999999.999, "-9999999.999"},
                 {-20000000.5, "-20000000.5"},
                 {123456789.25, "123456789.25"},
                 {-9.9E9, "-9900000000"},
                 {-1.0E32, "*"}};
    for (const auto& c : cases) EXPECT_EQ(str_write_r8_fit(c.value, "(F12.3)", "(F0.3)"), c.want) << c.want;
    EXPECT_EQ(str_write_r4_fit(9.0E9f, "(F12.3)", "(F0.3)"), "8999999488");  // the float's own value
    EXPECT_EQ(str_write_r4_fit(-359.5f, "(F14.1)", "(F0.1)"), "-359.5");
    // Past 16 characters neither form holds it.
    EXPECT_EQ(str_write_r4_fit(1.0E30f, "(F12.3)", "(F0.3)"), "*");
}

TEST(StrWriteR8, NumberFillingTheWorkTextKeepsItsZeros) {
    EXPECT_EQ(str_write_r8(123456789012.0, "(F16.3)"), "123456789012.000");
    EXPECT_EQ(str_write_r8(12345678901.0, "(F15.3)"), "12345678901");
}

TEST(StrWriteXyz, FormatByMagnitude) {
    EXPECT_EQ(str_write_xyzr8(12345.6), "12345.6");
    EXPECT_EQ(str_write_xyzr8(2.5E9), "2.5000000E+09");
    EXPECT_EQ(str_write_xyzr8(-2.5E9), "-2.5000000E+09");
    EXPECT_EQ(str_write_xyzr8(2.0E15), "2.0E+15");
    EXPECT_EQ(str_write_xyzr8(999999986991103.0), "9.9999999E+14");
    EXPECT_EQ(str_write_xyzr8(999999986991104.0), "1.0E+15");
    EXPECT_EQ(str_write_xyzr4(512345.25f), "512345.25");
    EXPECT_EQ(str_write_xyzr4(-1.0E32f), "*");
    EXPECT_EQ(str_write_xyzr8(0.0), "0");
}

TEST(StrWriteInteger, MissingAndWidths) {
    EXPECT_EQ(str_write_i4(-2147483646), "*");
    EXPECT_EQ(str_write_i4(-2147483645), "-2147483645");
    EXPECT_EQ(str_write_i4(0), "0");
    EXPECT_EQ(str_write_i4(2147483647), "2147483647");
    EXPECT_EQ(str_write_i8(-9223372036854775807LL), "*");
    EXPECT_EQ(str_write_i8(-9223372036854775806LL), "*");  // 20 characters do not fit
    EXPECT_EQ(str_write_i8(-999999999999999LL), "-999999999999999");
    EXPECT_EQ(str_write_i4f22(7), "07");
    EXPECT_EQ(str_write_i4f22(0), "00");
    EXPECT_EQ(str_write_i4f22(100), "100");
    EXPECT_EQ(str_write_i4f22(-10), "-10");
    EXPECT_EQ(str_write_i4f22(-7), "-7");
    EXPECT_EQ(str_write_l4(true), "Yes");
    EXPECT_EQ(str_write_l4(false), "No");
}

TEST(StrWriteBearing, CompassWordsQuadrantsAndDegrees) {
    const std::pair<float, const char*> cases[] =
        {
            {0.3f, "North"},  {89.8f, "N90E"},  {90.0f, "East"},  {135.0f, "S45E"},  {180.2f, "South"},
            {225.0f, "S45W"}, {270.0f, "West"}, {300.0f, "N60W"}, {-45.0f, "315"},   {45.0f, "N45E"},
            {360.0f, "0"},    {400.0f, "40"},   {-1.0E32f, "*"},  {359.8f, "North"}, {179.7f, "South"},
            {359.4f, "N1W"},  // degrees that round to 0 give the word
        };
    for (const auto& [b, text] : cases) EXPECT_EQ(str_write_brg(b), text) << b;
}

TEST(StrWritePitch, WordsAndDegrees) {
    const std::pair<float, const char*> cases[] = {
        {-90.0f, "Down"}, {0.2f, "Hrz"}, {90.0f, "Up"}, {45.0f, "45"}, {180.0f, "180"},
        {-0.4f, "Hrz"},   {89.6f, "90"}, {90.4f, "Up"}, {12.5f, "13"}, {-1.0E32f, "*"},
    };
    for (const auto& [p, text] : cases) EXPECT_EQ(str_write_pitch(p), text) << p;
}

TEST(StrWriteNmea, DegreesAndMinutes) {
    EXPECT_EQ(str_write_nmea_r8deg(123.5), "12330.000000");
    EXPECT_EQ(str_write_nmea_r8deg(-45.25), "-4515.000000");
    EXPECT_EQ(str_write_nmea_r8deg(48.0875), "4805.250000");
    EXPECT_EQ(str_write_nmea_r8deg(0.0), "000.000000");
    EXPECT_EQ(str_write_nmea_r8deg(-0.5), "-030.000000");  // the sign of a degree below one
    EXPECT_EQ(str_write_nmea_r8deg(360.5), "*");
    EXPECT_EQ(str_write_nmea_r8deg(-1.0E32), "*");
}

TEST(FortranWrite, ListsGroupsAndLiterals) {
    EXPECT_EQ(fortran_write("(I0,2(A,I2.2))", {2018, "-", 12, "-", 5}).value(), "2018-12-05");
    EXPECT_EQ(fortran_write("(2(I2.2,A),I0)", {12, "/", 5, "/", 2018}).value(), "12/05/2018");
    EXPECT_EQ(fortran_write("(3(I2.2,A),I3.3)", {1, ":", 30, ":", 0, ".", 7}).value(), "01:30:00.007");
    EXPECT_EQ(fortran_write("('x=',F5.1,2X,A3)", {1.25, "abcd"}).value(), "x=  1.2  abc");
    EXPECT_EQ(fortran_write("(A5)", {"ab"}).value(), "   ab");
    EXPECT_EQ(fortran_format("(I6)", 42), "    42");
    EXPECT_EQ(fortran_write("(1PE12.4)", {1.0}).value(), "  1.0000E+00");
    EXPECT_EQ(fortran_write("(f8.2)", {3.14159}).value(), "    3.14");
    // Output stops at the first data descriptor without an item.
    EXPECT_EQ(fortran_write("(I3,'|',I3)", {5}).value(), "  5|");
    EXPECT_FALSE(fortran_write("(I3)", {1, 2}).has_value());
    EXPECT_FALSE(fortran_write("(A)", {1}).has_value());
    EXPECT_FALSE(fortran_write("(F5.1)", {"x"}).has_value());
    EXPECT_FALSE(fortran_write("(Q5)", {1.0}).has_value());
    EXPECT_FALSE(fortran_write("F5.1", {1.0}).has_value());
    EXPECT_FALSE(fortran_write("(F5)", {1.0}).has_value());
}

// A format nested deeper than any in use is refused, not parsed by ever
// deeper recursion (a format of 100 000 parentheses once overflowed the stack).
TEST(FortranWrite, DeepNestingIsRefused) {
    EXPECT_EQ(fortran_write(std::string(33, '(') + "I3" + std::string(33, ')'), {5}).value(), "  5");
    EXPECT_FALSE(fortran_write(std::string(34, '(') + "I3" + std::string(34, ')'), {5}).has_value());
    EXPECT_EQ(fortran_format(std::string(100000, '('), 1.0), "");
}

// Repeat counts multiply through nested groups: a format whose record would
// run to billions of characters, or whose empty groups would be walked
// billions of times, is an error at once.
TEST(FortranWrite, RepeatsThatMultiplyBeyondAnyRecordFail) {
    EXPECT_FALSE(fortran_write("(508(508(3X(508(X),)())3X(508(X),)()),)", {1}).has_value());
    EXPECT_FALSE(fortran_write("(999(999(999(999()))),I3)", {1}).has_value());
    EXPECT_EQ(fortran_write("(3(2X),I2)", {7}).value(), "       7");
}

// Iw.0 of zero is a blank field, as gfortran writes it.
TEST(FortranWrite, ZeroWithNoDigitsIsBlank) {
    EXPECT_EQ(fortran_format("(I14.0)", 0), std::string(14, ' '));
    EXPECT_EQ(fortran_format("(I4.0)", -0), "    ");
    EXPECT_EQ(fortran_format("(I4.0)", 7), "   7");
}

TEST(FortranWrite, IntoTheCallersBuffer) {
    char buf[8];
    const FormatItem one[] = {FormatItem(2.5f)};
    ASSERT_EQ(fortran_write_to(buf, "(F6.2)", one), 6u);
    EXPECT_EQ(std::string(buf, 6), "  2.50");
    EXPECT_FALSE(fortran_write_to(buf, "(F9.2)", one).has_value());  // longer than the buffer
    EXPECT_FALSE(fortran_write_to(buf, "(I3)", one).has_value());
    // The same format again comes from the parsed-format cache.
    ASSERT_EQ(fortran_write_to(buf, "(F6.2)", one), 6u);
    EXPECT_EQ(std::string(buf, 6), "  2.50");
}

TEST(FortranWrite, MoreDigitsThanCanBeWrittenFail) {
    EXPECT_FALSE(fortran_write("(E0.1200)", {1.0}).has_value());
    EXPECT_FALSE(fortran_write("(ES0.1300)", {0.1f}).has_value());
    EXPECT_FALSE(fortran_write("(F0.1300)", {1.0}).has_value());
}

TEST(FortranWrite, InfinityAndNan) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(fortran_format("(F14.3)", inf), "      Infinity");
    EXPECT_EQ(fortran_format("(F14.3)", -inf), "     -Infinity");
    EXPECT_EQ(fortran_format("(F5.1)", inf), "  Inf");
    EXPECT_EQ(fortran_format("(F2.1)", inf), "**");
    EXPECT_EQ(fortran_format("(F6.1)", std::numeric_limits<double>::quiet_NaN()), "   NaN");
}

}  // namespace
}  // namespace kestrel
