/*
 * Checks that edit_field finds the first numeric descriptor of a Fortran format and its width, and
 * gives 0 for both when there is none.
 */
#include <gtest/gtest.h>

#include "base/edit_format.h"

namespace kestrel {
namespace {

TEST(EditField, TheFirstDataDescriptorAndItsWidth) {
    struct Case {
        const char* format;
        char kind;
        int width;
    };
    // In "(A,2(1X,F6.1))" the A and 1X are passed over and the repeated group is entered, giving F
    // and 6.
    const Case cases[] = {
        {"(1P,G10.4E1)", 'G', 10}, {"(F8.2)", 'F', 8}, {"(ES15.6)", 'E', 15},
        {"(EN10.2E1)", 'E', 10},   {"(I5)", 'I', 5},   {"(A,2(1X,F6.1))", 'F', 6},
        {"(A10)", 0, 0},           {"", 0, 0},         {"F8.2", 0, 0},  // no parentheses: no format
    };
    for (const Case& c : cases) {
        const EditField f = edit_field(c.format);
        EXPECT_EQ(f.kind, c.kind) << c.format;
        EXPECT_EQ(f.width, c.width) << c.format;
    }
}

}  // namespace
}  // namespace kestrel
