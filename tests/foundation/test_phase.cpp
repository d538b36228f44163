/*
 * Checks phase helpers on values where a half turn is 3141.5927. Fold and flip change their
 * argument in place, so the loops work on a copy, while the quadrant function only returns a
 * class. The tables put values on both sides of each band edge, and the missing value -1.0e32 has
 * to pass through the fold unchanged.
 */
#include "foundation/phase.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(PhaseFold, TableOfCases) {
    struct Case {
        float in;
        float out;
        float tol;
    };
    // One half turn is added or taken off to reach the band: 3000 - 3141.59 = -141.59. The upper
    // edge itself is folded, so 2356.1946 becomes -785.398 while 2356.19 stays.
    const Case cases[] = {
        {3000.0f, -141.59265f, 0.01f},
        {-2000.0f, 1141.5927f, 0.01f},
        {2356.19f, 2356.19f, 0.01f},
        {-1570.79f, -1570.79f, 0.01f},
        {0.0f, 0.0f, 0.0f},
        {-1.0e32f, -1.0e32f, 0.0f},
        {2356.1946f, -785.398f, 0.01f},
        {500.0f + 3141.5927f, 500.0f, 0.01f},
    };
    for (const Case& c : cases) {
        float p = c.in;
        zphz_fold(p);
        EXPECT_NEAR(p, c.out, c.tol) << c.in;
    }
    // Floats of this size lie far more than a half turn apart, so a loop that added one half turn
    // at a time would never end.
    float missing_test = -9.0e31f;  // the missing-test value itself is folded
    zphz_fold(missing_test);
    EXPECT_GT(missing_test, -1570.8f);
    EXPECT_LT(missing_test, 2356.2f);
}

TEST(PhaseFold, ResultAlwaysInBand) {
    for (float p = -20000.0f; p < 20000.0f; p += 77.7f) {
        float q = p;
        zphz_fold(q);
        EXPECT_GE(q, -1570.7964f) << p;
        EXPECT_LE(q, 2356.1946f) << p;
    }
}

TEST(PhaseFlip, HalfTurn) {
    struct Case {
        float in;
        float out;
    };
    // Zero and positive phases go down by a half turn and negative ones go up, which keeps the
    // result within one half turn of zero.
    const Case cases[] = {{0.0f, -3141.5928f}, {1000.0f, -2141.5928f}, {-1000.0f, 2141.5928f}, {3141.0f, -0.5928f}};
    for (const Case& c : cases) {
        float p = c.in;
        zphz_flip(p);
        EXPECT_NEAR(p, c.out, 0.01f) << c.in;
    }
    for (float p = -3100.0f; p < 3100.0f; p += 123.4f) {
        float q = p;
        zphz_flip(q);
        zphz_flip(q);
        EXPECT_NEAR(q, p, 0.01f) << p;
    }
}

TEST(PhaseQuadrant, Classes) {
    struct Case {
        float phase;
        int cls;
    };
    // Class 1 runs from about -785.398 up to, but not including, 2356.1946. Class 3 is the rest
    // within 3141.6 on either side, limits included, and class 0 is anything beyond, such as the
    // missing value.
    const Case cases[] = {{0.0f, 1},    {2356.1946f, 3}, {-785.4f, 3}, {-785.39f, 1}, {-3141.6f, 3},
                          {3141.7f, 0}, {-1.0e32f, 0},   {3141.6f, 3}, {2356.19f, 1}, {-3000.0f, 3}};
    for (const Case& c : cases) EXPECT_EQ(izphz_quadrant(c.phase), c.cls) << c.phase;
}

}  // namespace
}  // namespace kestrel
