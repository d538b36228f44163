/*
 * Checks small text helpers that tidy numbers, change case, remove or replace characters, cut or
 * escape unreadable bytes, and view lists of texts. Most return a new string, but str_strip_quotes
 * and str_trim_null_bytes change their argument in place. Bytes above 0x7F are treated differently
 * by each: the case functions leave them alone, str_trim_null_bytes cuts there, and str_printable
 * keeps them only as valid UTF-8.
 */
#include "foundation/str_helpers.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(StrTrim0, TidiesNumbers) {
    // Zeros after the decimal point go only when a blank follows the number: "12.500" stays whole.
    // An exponent also protects them, and "100" has no point, so its zeros count. A point without
    // digits becomes "0".
    const std::pair<const char*, const char*> cases[] = {
        {"   12.500     ", "12.5"},
        {"1.500E+02       ", "1.500E+02"},
        {"0.000     ", "0"},
        {"-.      ", "0"},
        {".    ", "0"},
        {"100.    ", "100"},
        {"100     ", "100"},
        {"12.500", "12.500"},
        {"-0.000   ", "-0"},
        {"10.050  ", "10.05"},
        {"0.250 ", "0.25"},
        {"2.5e-3   ", "2.5e-3"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(str_trim0(text), expected) << "'" << text << "'";
}

TEST(StrCase, OnlyAsciiLettersChange) {
    EXPECT_EQ(str_upcase("abc xyz 1,2;\xe9\xff"), "ABC XYZ 1,2;\xe9\xff");
    EXPECT_EQ(str_downcase("ABC Xyz 9\xc9"), "abc xyz 9\xc9");
}

TEST(StrSquish, DropsBlanksAndTabs) {
    EXPECT_EQ(str_squish(" \ta b\t c \t "), "abc");
    EXPECT_EQ(str_squish(""), "");
}

TEST(StrMap, ReplacesCharactersOfTheShorterSet) {
    // The sets pair up by position, a with x and b with y; c has no partner and stays.
    EXPECT_EQ(str_map("abc", "xy", "aabbcc"), "xxyycc");
    EXPECT_EQ(str_map("", "xy", "abc"), "abc");
    EXPECT_EQ(str_map(" ", "_", "a b  "), "a_b  ");  // trailing blanks stay blanks
}

TEST(StrStripQuotes, QuotesAndTabsBecomeBlanks) {
    std::string s = "  \"Line 1\"";
    str_strip_quotes(s);
    EXPECT_EQ(s, "Line 1");
    s = "\tA\"B";
    str_strip_quotes(s);
    EXPECT_EQ(s, "A B");
}

TEST(StrTrimNullBytes, CutsAtTheFirstNonAsciiByte) {
    // The length 7 is given because a plain literal would end at the NUL, leaving nothing to cut.
    std::string s("abc\0def", 7);
    str_trim_null_bytes(s);
    EXPECT_EQ(s, "abc");
    s = "ab\x80z";
    str_trim_null_bytes(s);
    EXPECT_EQ(s, "ab");
}

TEST(TextList, ViewsStringsViewsAndCStrings) {
    const std::vector<std::string> a = {"X", "YY"};
    constexpr std::array<std::string_view, 2> b = {"P", "Q"};
    const char* c[] = {"m", "ft", "km"};
    const TextList la(a), lb(b), lc(c);
    EXPECT_EQ(la.size(), 2u);
    EXPECT_EQ(la[1], "YY");
    EXPECT_EQ(lb[0], "P");
    EXPECT_EQ(lc.size(), 3u);
    EXPECT_EQ(lc[2], "km");
}

TEST(StrPrintable, EscapesWhatIsNotReadableText) {
    // Both texts are std::string so that a case can hold a NUL byte.
    struct Case {
        std::string in;
        std::string out;
    };
    // Control bytes become \x and two uppercase hex digits, except the tab. Each byte that is not
    // part of valid UTF-8 gives its own U+FFFD (EF BF BD), so the three-byte surrogate yields
    // three.
    const Case cases[] = {
        {"plain, 1.5 * ok", "plain, 1.5 * ok"},
        {"tab\tkept", "tab\tkept"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\r\n\x1B", "\\x0D\\x0A\\x1B"},
        {"\x7F", "\\x7F"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},                // UTF-8 kept
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},                          // three bytes
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                  // four bytes
        {"\xC3", "\xEF\xBF\xBD"},                                  // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"a\xFF\xFE\x01", "a\xEF\xBF\xBD\xEF\xBF\xBD\\x01"},
    };
    for (const Case& c : cases) EXPECT_EQ(str_printable(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace kestrel
