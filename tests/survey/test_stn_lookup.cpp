// Look-ups in the station tables: interpolation along a line, blending
// between lines, angles across the 360-degree wrap, names and line records.
#include <cmath>

#include <gtest/gtest.h>

#include "test_stn_fixture.h"

namespace kestrel {
namespace {

using testing::StnTest;

// Lines 100 and 200, stations 100..102 100 m apart, line 200 1 km north.
constexpr const char* TwoLines =
    "Station East North Elev Line Depth\n"
    "100 500000 4000000 10 100 1\n"
    "101 500100 4000000 20 100 2\n"
    "102 500200 4000000 30 100 3\n"
    "100 500000 4001000 50 200 5\n"
    "101 500100 4001000 60 200 6\n"
    "102 500200 4001000 70 200 7\n";

class StnLookup : public StnTest {};

TEST_F(StnLookup, CoordinatesAlongAndBetweenLines) {
    ASSERT_EQ(read(TwoLines), 0);
    struct Case {
        double s, line;
        double x, y, z;
        // How the answer was found, first for the line and then for the station: 3 is an exact
        // match, 2 lies between two entries, 1 lies beyond the ends or, with a single line, off
        // that line.
        std::array<int, 2> info;
    };
    const Case cases[] = {
        {101.5, 100, 500150, 4000000, 25, {3, 2}},  // halfway: the mean of the two stations
        {104, 100, 500400, 4000000, 30, {3, 1}},    // beyond the last: along the last interval, end elevation
        {99, 100, 499900, 4000000, 10, {3, 1}},
        {101, 150, 500100, 4000500, 40, {2, 3}},   // between the lines: their mean
        {101, 300, 500100, 4002000, 100, {1, 3}},  // beyond: 2 x line 200 - line 100
        {101, 200, 500100, 4001000, 60, {3, 3}},   // on a line: that line alone
        {100.5, 0, 500050, 3999000, -25, {1, 2}},
    };
    for (const Case& c : cases) {
        std::array<double, 3> xyz{};
        std::array<int, 2> info{};
        // Extrapolated answers return 0 as well, so a caller who must not extrapolate has to look
        // at info.
        ASSERT_EQ(stn_get_dxyz(stn, c.s, c.line, xyz, info), 0);
        EXPECT_NEAR(xyz[0], c.x, 1.0e-3) << c.s << " " << c.line;
        EXPECT_NEAR(xyz[1], c.y, 1.0e-3) << c.s << " " << c.line;
        EXPECT_NEAR(xyz[2], c.z, 1.0e-3) << c.s << " " << c.line;
        EXPECT_EQ(info, c.info) << c.s << " " << c.line;
    }
    std::array<double, 3> xyz{};
    float depth = 0.0f;
    std::array<int, 2> info{};
    ASSERT_EQ(stn_get_dxyzfd(stn, 101.5, 150.0, xyz, depth, info), 0);
    EXPECT_NEAR(depth, -4.5f, 1.0e-5f);
}

TEST_F(StnLookup, OneLineAnswersEveryLineNumber) {
    ASSERT_EQ(read("1 0 0 5\n2 10 0 7\n", 20.0), 0);
    std::array<double, 3> xyz{};
    std::array<int, 2> info{};
    ASSERT_EQ(stn_get_dxyz(stn, 1.5, 55.0, xyz, info), 0);
    EXPECT_NEAR(xyz[0], 5.0, 1.0e-6);
    EXPECT_NEAR(xyz[2], 6.0, 1.0e-6);
    EXPECT_EQ(info[0], 1);
    ASSERT_EQ(stn_get_dxyz(stn, 1.5, 20.0, xyz, info), 0);
    EXPECT_EQ(info[0], 3);
}

TEST_F(StnLookup, NumbersOutsideTheLimitsHaveNoAnswer) {
    ASSERT_EQ(read(TwoLines), 0);
    // Values that no look-up here would produce, to show that a refused call leaves the
    // coordinates as they were.
    std::array<double, 3> xyz = {1, 2, 3};
    std::array<int, 2> info{};
    EXPECT_EQ(stn_get_dxyz(stn, MissingValueR8, 100.0, xyz, info), 1);
    EXPECT_EQ(stn_get_dxyz(stn, 100.0, 2.0e20, xyz, info), 1);
    EXPECT_EQ(xyz, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(info, (std::array<int, 2>{0, 0}));
}

TEST_F(StnLookup, HeadingsInterpolateAcrossTheWrap) {
    ASSERT_EQ(read("Station East North Elev Line Heading EX.AZ HY.AZ\n"
                   "1 0 0 5 100 350 350 80\n"
                   "2 10 0 5 100 10 10 100\n"
                   "1 0 100 5 200 350 340 90\n"
                   "2 10 100 5 200 30 20 90\n"),
              0);
    struct Case {
        double s, line;
        float heading, ex;
    };
    const Case cases[] = {
        {1.5, 100, 0.0f, 0.0f},  // 350 and 10 give 0, not 180
        {1.25, 100, 355.0f, 355.0f}, {1.5, 200, 10.0f, 0.0f},
        {1.5, 150, 5.0f, 0.0f},      // between lines the short way too
        {1.0, 300, 350.0f, 330.0f},  // extrapolated beyond line 200
        {3.0, 100, 10.0f, 10.0f},    // beyond the last station: its value
    };
    for (const Case& c : cases) {
        // Pitch and roll get presets because the file lacks those columns, and the call must leave
        // such entries alone.
        std::array<float, 3> hpr = {-1.0f, 7.0f, 8.0f};
        std::array<int, 2> info{};
        ASSERT_EQ(stn_get_fhpr(stn, c.s, c.line, hpr, info), 0);
        EXPECT_NEAR(hpr[0], c.heading, 1.0e-3f) << c.s << " " << c.line;
        EXPECT_EQ(hpr[1], 7.0f);  // no pitch column
        EXPECT_EQ(hpr[2], 8.0f);  // no roll column
        float ex = -1.0f, ey = -2.0f, hx = -3.0f, hy = -4.0f;
        ASSERT_EQ(stn_get_cmpazm(stn, c.s, c.line, ex, ey, hx, hy, info), 0);
        // The result has to be brought back into the circle: 360 instead of 0 would fail here.
        EXPECT_NEAR(ex, c.ex, 1.0e-3f) << c.s << " " << c.line;
        EXPECT_EQ(ey, -2.0f);
        EXPECT_EQ(hx, -3.0f);
        // HY.AZ is in the file, so its preset of -4 must have been replaced; EY and HX are not and
        // keep theirs.
        EXPECT_GE(hy, 0.0f);
    }
}

TEST_F(StnLookup, OrientationOnlyFromColumnsThatExist) {
    ASSERT_EQ(read("Station East North Elev Pitch Roll\n"
                   "1 0 0 5 10 0\n"
                   "2 10 0 5 20 0\n"),
              0);
    std::array<double, 3> xyz{};
    std::array<float, 3> hpr = {123.0f, 0.0f, 0.0f};
    std::array<int, 2> info{};
    // Position comes from the same call as the angles, and each angle is filled only if its column
    // was read. Pitch is the mean of 10 and 20.
    ASSERT_EQ(stn_get_dxyzfhpr(stn, 1.5, 10.0, xyz, hpr, info), 0);
    EXPECT_EQ(hpr[0], 123.0f);  // the heading was not in the file
    EXPECT_NEAR(hpr[1], 15.0f, 1.0e-5f);
    EXPECT_EQ(hpr[2], 0.0f);
    EXPECT_NEAR(xyz[0], 5.0, 1.0e-6);
}

TEST_F(StnLookup, StationNames) {
    ASSERT_EQ(read("Station East North Elev Stn.Name\n"
                   "100 0 0 5 North-1\n"
                   "101 10 0 5 \"B 2\"\n"
                   "102 20 0 5\n"),
              0);
    struct Case {
        double s, line;
        const char* name;
        int status;
    };
    const Case cases[] = {
        {100, 10, "North-1", 0}, {101, 99, "B 2", 0}, {102, 10, "", 0},     {100.5, 10, "100.5", 0},
        {200, 10, "200", 0},     {99, 10, "99", 0},   {2.0e21, 10, "*", 1}, {100, 2.0e21, "100", 1},
    };
    for (const Case& c : cases) {
        // Each case must overwrite this text, the failing ones included.
        std::string name = "unchanged";
        EXPECT_EQ(stn_get_sstnname(stn, c.s, c.line, name), c.status) << c.s;
        EXPECT_EQ(name, c.name) << c.s;
    }
}

TEST_F(StnLookup, WithoutNamesTheNumberIsTheName) {
    ASSERT_EQ(read("100 0 0 5\n"), 0);
    std::string name;
    // Without a name column the line number is not looked at, so even 1.0e30 returns 0, where the
    // test above has status 1 for 2.0e21.
    EXPECT_EQ(stn_get_sstnname(stn, 100.25, 1.0e30, name), 0);
    EXPECT_EQ(name, "100.25");
}

TEST_F(StnLookup, AfterAFailedReadNothingAnswers) {
    ASSERT_EQ(read(TwoLines), 0);
    // A header without stations fails, and the tables of the good read before it must be gone, not
    // left to answer.
    EXPECT_EQ(read("Station East North Elev\n"), 1);
    std::array<double, 3> xyz{};
    std::array<float, 3> hpr{};
    std::array<int, 2> info{};
    float a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(stn_get_dxyz(stn, 100, 100, xyz, info), 1);
    EXPECT_EQ(stn_get_fhpr(stn, 100, 100, hpr, info), 1);
    EXPECT_EQ(stn_get_cmpazm(stn, 100, 100, a, b, c, d, info), 1);
    EXPECT_EQ(stn_get_dxyzfhpr(stn, 100, 100, xyz, hpr, info), 1);
    EXPECT_EQ(stn_get_dxyzfd(stn, 100, 100, xyz, a, info), 1);
    // Outputs start at 1 here and below, so that the zeros show they were cleared by the failing
    // calls.
    std::int64_t rs = 1, rl = 1, rx = 1, ry = 1;
    EXPECT_EQ(stn_get_xyoffset(stn, rs, rl, rx, ry), 1);
    EXPECT_EQ(rs + rl + rx + ry, 0);

    double s0 = 1, x0 = 1, y0 = 1;
    float azm = 1, amin = 1, amax = 1;
    stn_get_trend(stn, 100, s0, x0, y0, azm, amin, amax);
    EXPECT_EQ(s0 + x0 + y0 + azm + amin + amax, 0.0);
    int quality = 1;
    float dev = 1, nsr = 1, inc = 1, len = 1, lendev = 1;
    stn_get_stats(stn, 100, quality, dev, nsr, inc, len, lendev);
    EXPECT_EQ(quality, 0);
    EXPECT_EQ(dev + nsr + inc + len + lendev, 0.0f);
    double v[10];
    stn_get_range(stn, 100, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    // The outputs come in pairs of low and high. With no stations each pair is 0 to 1, not 0 to 0,
    // so the range has a width.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(v[i], i % 2 ? 1.0 : 0.0);
}

TEST_F(StnLookup, LineRecordsOfTheNearestLine) {
    ASSERT_EQ(read(TwoLines), 0);
    std::int64_t rs = 0, rl = 0, rx = 0, ry = 0;
    ASSERT_EQ(stn_get_xyoffset(stn, rs, rl, rx, ry), 0);
    EXPECT_EQ(rx, 500000);
    EXPECT_EQ(ry, 4000000);
    // A reference of 0 means that the line numbers are stored as they are, while the coordinates
    // are stored relative to 500000 and 4000000.
    EXPECT_EQ(rl, 0);

    double s0 = 0, x0 = 0, y0 = 0;
    float azm = 0, amin = 0, amax = 0;
    stn_get_trend(stn, 190.0, s0, x0, y0, azm, amin, amax);
    EXPECT_NEAR(y0, 4001000.0, 1.0e-2);
    // The trend may point either way along the line, 90 or 270, and the remainder by 180 accepts
    // both.
    EXPECT_NEAR(std::fmod(azm, 180.0f), 90.0f, 1.0e-3f);
    EXPECT_NEAR(amax - amin, 200.0f, 1.0e-2f);

    int quality = 0;
    float dev = 0, nsr = 0, inc = 0, len = 0, lendev = 0;
    stn_get_stats(stn, 120.0, quality, dev, nsr, inc, len, lendev);
    EXPECT_EQ(quality, 1);
    EXPECT_FLOAT_EQ(inc, 1.0f);
    // Stations are numbered 1 apart and stand 100 m apart, so the length per station unit is 100.
    EXPECT_FLOAT_EQ(len, 100.0f);

    double v[10];
    stn_get_range(stn, 200.0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    // Pairs of low and high for station, east, north, elevation and depth. The depths 5 to 7 are
    // negated, so their low end is -7.
    const double expected[10] = {100, 102, 500000, 500200, 4001000, 4001000, 50, 70, -7, -5};
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(v[i], expected[i]) << i;
}

TEST_F(StnLookup, LineWeightsAndNearestLine) {
    ASSERT_EQ(read("Station East North Elev Line\n"
                   "1 0 0 5 100\n1 0 10 5 200\n1 0 20 5 400\n"),
              0);
    ASSERT_EQ(stn.nStnLine, 3);
    struct Case {
        double line;
        int k1, k2;
        float w2;
        int match;
    };
    // The weight w2 is the distance from line k1 over the spacing of k1 and k2: 300 gives (300 -
    // 200) / (400 - 200) = 0.5, and 500 gives 1.5, leaving -0.5 for w1. An inner line such as 200
    // opens the interval after it with w2 = 0, but 400 has no next interval and closes the last
    // one with w2 = 1.
    const Case cases[] = {
        {50, 0, 1, -0.5f, 1}, {100, 0, 1, 0.0f, 3}, {150, 0, 1, 0.5f, 2}, {200, 1, 2, 0.0f, 3},
        {300, 1, 2, 0.5f, 2}, {400, 1, 2, 1.0f, 3}, {500, 1, 2, 1.5f, 1},
    };
    for (const Case& c : cases) {
        int k1 = 9, k2 = 9, match = 9;
        float w1 = 9, w2 = 9;
        ASSERT_EQ(stn_line_wgt(stn, c.line, k1, k2, w1, w2, match), 0);
        EXPECT_EQ(k1, c.k1) << c.line;
        EXPECT_EQ(k2, c.k2) << c.line;
        EXPECT_FLOAT_EQ(w2, c.w2) << c.line;
        EXPECT_FLOAT_EQ(w1, 1.0f - c.w2) << c.line;
        EXPECT_EQ(match, c.match) << c.line;
    }
    EXPECT_EQ(stn_line_match(stn, 149.0), 0);
    EXPECT_EQ(stn_line_match(stn, 150.0), 0);  // a tie goes to the first
    EXPECT_EQ(stn_line_match(stn, 151.0), 1);
    EXPECT_EQ(stn_line_match(stn, 1000.0), 2);

    StationFile empty;
    int k1 = 0, k2 = 0, match = 9;
    float w1 = 0, w2 = 0;
    EXPECT_EQ(stn_line_wgt(empty, 1.0, k1, k2, w1, w2, match), 1);
    EXPECT_EQ(match, 0);
    // Index 0 is a valid line, so -1 stands for having none.
    EXPECT_EQ(stn_line_match(empty, 1.0), -1);
}

}  // namespace
}  // namespace kestrel
