#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_avg_read_support.h"

namespace kestrel {
namespace {

using AvgReadStorage = testing::AvgFileTest;

// A curve read in full holds its points and nothing more: the arrays the
// file does not carry, or that hold one value at every point, take no
// storage and read as before.
TEST_F(AvgReadStorage, ACompleteCurveKeepsOnlyTheArraysItsPointsFill) {
    ASSERT_EQ(load("$Line.Name = A\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Z.perr\n"
                   "100, 8, Zxy, 10, 785, 20\n100, 16, Zxy, 20, 700, 20\n100, 32, Zxy, 30, 650, 20\n"
                   "101, 8, Zxy, 10, 785, 20\n"),
              0);
    ASSERT_EQ(sv.NMTD, 2);
    const MTDRecord& c = curve(0);
    ASSERT_EQ(c.nFreq, 3);
    EXPECT_EQ(c.Freq, (std::vector<float>{8.0f, 16.0f, 32.0f}));  // no room left beyond the points
    EXPECT_TRUE(c.ARes_mag.stored());
    EXPECT_FALSE(c.E_mag.stored());
    EXPECT_EQ(c.E_mag, std::vector<float>(3, MissingValue));
    EXPECT_FALSE(c.Z_perr.stored());
    EXPECT_EQ(c.Z_perr, std::vector<float>(3, 20.0f));
    EXPECT_FALSE(c.Z_pcterr.stored());  // the default error, at every point
    EXPECT_EQ(c.Z_pcterr[2], 5.0f);
    EXPECT_FALSE(c.Z_mwgt.stored());
    EXPECT_EQ(c.Z_mwgt[1], 1.0f);
    EXPECT_FALSE(c.Trk_Time.stored());
}

}  // namespace
}  // namespace kestrel
