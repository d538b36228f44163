/*
 * Checks that get_list reduces unsorted floats to an ascending list of distinct values in a
 * fixed-size array, returning their count and setting the smallest gap between neighbours.
 */
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kit/scripted.h"
#include "shell/mtd_io.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

class GetList : public testing::KitTest {};

TEST_F(GetList, DistinctValuesAscendingWithTheSmallestGap) {
    // Repeats, a value one float spacing above another (the same value) and
    // one two spacings above it (a value of its own).
    const float one_up = std::nextafter(64.0f, 100.0f), two_up = std::nextafter(one_up, 100.0f);
    const std::vector<float> values = {8.0f, 2.0f, 64.0f, 8.0f, one_up, 2.5f, 1024.0f, 2.0f, two_up};
    std::array<float, 8> list{};
    float gap = 0.0f;
    // Nine inputs leave six: the second 8 and second 2 drop out, and one_up merges into 64.
    ASSERT_EQ(get_list(values, list, gap), 6);
    const std::array<float, 6> expected = {2.0f, 2.5f, 8.0f, 64.0f, two_up, 1024.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i], expected[i]) << i;
    // Two float spacings at 64 are 2^-16, far below the 0.5 between 2 and 2.5; the subtraction is
    // exact, so plain equality holds.
    EXPECT_EQ(gap, two_up - 64.0f);
    EXPECT_TRUE(err_text().empty());
}

TEST_F(GetList, AtMostOneValueGivesAGapOfOne) {
    std::array<float, 4> list{};
    float gap = 0.0f;
    // The gap goes in as 0, so the 1 must be set even for empty input.
    EXPECT_EQ(get_list(std::vector<float>{}, list, gap), 0);
    EXPECT_EQ(gap, 1.0f);
    EXPECT_EQ(get_list(std::vector<float>{5.0f, 5.0f, 5.0f}, list, gap), 1);
    EXPECT_EQ(list[0], 5.0f);
    EXPECT_EQ(gap, 1.0f);
}

TEST_F(GetList, AFullListKeepsTheSmallestValuesAndSaysSo) {
    // Queued before the call, ready for the overflow report.
    ui().answer(kit::AnswerOK);
    std::array<float, 3> list{};
    float gap = 0.0f;
    // Five distinct values compete for three slots: 50 and 40 come early yet give way to 20 and
    // 30.
    EXPECT_EQ(get_list(std::vector<float>{50.0f, 10.0f, 40.0f, 20.0f, 30.0f, 10.0f}, list, gap), 3);
    EXPECT_EQ(list, (std::array<float, 3>{10.0f, 20.0f, 30.0f}));
    EXPECT_EQ(gap, 10.0f);
    EXPECT_TRUE(err_has("More than 3 points listed in Get_List."));
    EXPECT_TRUE(err_has("Remainder will be skipped."));
}

}  // namespace
}  // namespace kestrel
