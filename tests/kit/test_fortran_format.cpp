/*
 * Checks the kit's number formatting and reading against tables of Fortran format descriptors.
 * Written texts are compared with their padding blanks, and a read must either give the value or
 * fail and leave the caller's variable as it was.
 */
#include <gtest/gtest.h>

#include "kit/fortran_format.h"

namespace {

struct WriteCase {
    double value;
    const char* format;
    const char* written;
};

// Expected texts written by gfortran (data/fortran_formats.f90).
const WriteCase write_cases[] = {
    {12345.0, "(1P,G10.4E1)", " 1.2345E+4"},
    {0.5, "(1P,G10.4E1)", " 0.5000   "},
    {0.012345, "(1P,G10.4E1)", " 1.2345E-2"},
    {1.0, "(1P,G10.4E1)", "  1.000   "},
    {100.0, "(1P,G10.4E1)", "  100.0   "},
    {0.0, "(1P,G10.4E1)", "  0.000   "},
    {-3.25, "(1P,G10.4E1)", " -3.250   "},
    {1.0e10, "(1P,G10.4E1)", "**********"},
    {9999.6, "(1P,G10.4E1)", " 9.9996E+3"},
    {1.5, "(F8.2)", "    1.50"},
    {-0.004, "(F8.2)", "   -0.00"},
    {123456.789, "(F8.2)", "********"},
    {0.5, "(F8.2)", "    0.50"},
    {3.14159, "(F8.2)", "    3.14"},
    {42, "(I5)", "   42"},
    {-7, "(I5)", "   -7"},
    {123456, "(I5)", "*****"},
    {12345.678, "(ES15.6)", "   1.234568E+04"},
    {0.00123, "(E12.4)", "  0.1230E-02"},
    {1.0e-5, "(1P,G14.6)", "  1.000000E-05"},
    {123.456, "(1P,G14.6)", "   123.456    "},
    {-0.00123, "(1P,E12.4)", " -1.2300E-03"},
    {0.0999996, "(G12.4)", "  0.1000    "},
    {0.5, "(F5.3)", "0.500"},
    {1234.5, "(E10.4)", "0.1234E+04"},
    // The engine of the files serves the fields: EN, and the point of Fw.0.
    {12346.0, "(EN10.2E1)", "  12.35E+3"},
    {0.0015, "(EN10.2E1)", "   1.50E-3"},
    {12.0, "(F5.0)", "  12."},
    {0.4, "(F5.0)", "   0."},
};

// A value that does not fit fills its field with stars: 1.0e10 needs two exponent digits where E1
// leaves one. 9999.6 would round to 10000 at four digits, so G goes over to the exponent form.
TEST(FortranFormat, WritesAsFortranDoes) {
    for (const auto& c : write_cases)
        EXPECT_EQ(kit::format_value(c.value, c.format), c.written) << c.value << " " << c.format;
}

// An empty format, or one for text such as (A10), gives up to seven significant digits without
// padding.
TEST(FortranFormat, WithoutDescriptorWritesSevenDigits) {
    EXPECT_EQ(kit::format_value(1.0 / 3.0, ""), "0.3333333");
    EXPECT_EQ(kit::format_value(2.5, "(A10)"), "2.5");
}

// value counts just where ok is true; the refused rows hold 0 there.
struct ReadCase {
    const char* text;
    const char* format;
    bool ok;
    double value;
};

// The exponent may start with E, with d, or with a bare sign, so "1.0+3" is 1000. Blanks are
// allowed around a number but not inside it, and 1e400 is refused because it overflows a double.
const ReadCase read_cases[] = {
    {"12.5", "(F8.2)", true, 12.5},
    {"  -3 ", "(F8.2)", true, -3.0},
    {"1.5E3", "(1P,G10.4E1)", true, 1500},
    {"2.5d-2", "(1P,G10.4E1)", true, 0.025},
    {"1.0+3", "(E12.4)", true, 1000.0},
    {".5", "(F8.2)", true, 0.5},
    {"", "(F8.2)", false, 0},
    {"   ", "(F8.2)", false, 0},
    {"abc", "(F8.2)", false, 0},
    {"1.2.3", "(F8.2)", false, 0},
    {"1e", "(F8.2)", false, 0},
    {"12 3", "(F8.2)", false, 0},
    {"123456.789", "(F8.2)", false, 0},  // wider than the field
    {"42", "(I5)", true, 42},
    {"4.2", "(I5)", false, 0},
    {"1e400", "", false, 0},
};

TEST(FortranFormat, ReadsTypedText) {
    for (const auto& c : read_cases) {
        // No row expects -99, so it shows whether v was written.
        double v = -99.0;
        EXPECT_EQ(kit::parse_real(c.text, c.format, v), c.ok) << '"' << c.text << "\" " << c.format;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -99.0) << "a failed read keeps the old value";
    }
}

TEST(FortranFormat, ReadsIntegers) {
    int v = 0;
    EXPECT_TRUE(kit::parse_integer(" -17 ", v));
    EXPECT_EQ(v, -17);
    // Above 2147483647, the largest 32-bit int: refused, not wrapped round.
    EXPECT_FALSE(kit::parse_integer("3000000000", v));
    EXPECT_FALSE(kit::parse_integer("1.0", v));
    EXPECT_FALSE(kit::parse_integer("", v));
}

}  // namespace
