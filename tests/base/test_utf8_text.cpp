/*
 * Checks that utf8_display keeps valid UTF-8 and control bytes and replaces what is invalid.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/utf8_text.h"

namespace kestrel {
namespace {

// U+FFFD encoded in UTF-8.
const std::string Replacement = "\xEF\xBF\xBD";

TEST(Utf8Display, BytesThatAreNotUtf8ShowAsTheReplacementCharacter) {
    struct Case {
        std::string in, out;
    };
    // Bad bytes are replaced one by one: the two of the overlong form give two marks, the
    // surrogate's three give three. The last row passes its length because a plain literal would
    // end at the zero byte.
    const Case cases[] = {
        {"plain.avg", "plain.avg"},
        {"caf\xC3\xA9.avg", "caf\xC3\xA9.avg"},                     // UTF-8 kept
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                   // four bytes
        {"caf\xE9.avg", "caf" + Replacement + ".avg"},              // Latin-1
        {"\xC3", Replacement},                                      // cut short
        {"\xC0\xAF", Replacement + Replacement},                    // overlong
        {"\xED\xA0\x80", Replacement + Replacement + Replacement},  // a surrogate
        {"\x01\tx\x7F", "\x01\tx\x7F"},                             // control bytes are not its business
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_display(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace kestrel
