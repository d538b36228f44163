/*
 * Exercises the per-point columns of a curve, which can hold one value for all their entries and
 * take storage per entry only when it is needed, as stored() reports. The first tests work on bare
 * columns and compare them by converting to a vector; the later ones go through MTDRecord, where
 * columns with and without storage are merged, selected and extended together. Electrode sets are
 * checked for the same property: sharing must never show in the values read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {
namespace {

using Values = std::vector<float>;

TEST(PointColumn, AColumnNeverWrittenReadsItsInitialValueWithoutStorage) {
    R4Column r4;
    WeightColumn weight;
    r4.resize(4);
    weight.resize(4);
    // Reading goes through a const reference, because the non-const operator[] hands out an entry
    // that can be written.
    const R4Column& read = r4;
    EXPECT_EQ(read[3], MissingValue);
    EXPECT_EQ(Values(weight), Values(4, 1.0f));
    r4.set(2, MissingValue);  // the value it already holds
    EXPECT_FALSE(r4.stored());
    EXPECT_FALSE(weight.stored());

    r4.set(2, 7.0f);
    EXPECT_TRUE(r4.stored());

    R4Column zero;
    zero.assign(2, 0.0f);
    // -0.0f compares equal to 0.0f, so a plain == against the held value would drop this write;
    // the sign has to count.
    zero.set(1, -0.0f);  // not the value held: a written -0 reads back as -0
    EXPECT_TRUE(std::signbit(std::as_const(zero)[1]));
    EXPECT_FALSE(std::signbit(std::as_const(zero)[0]));
    EXPECT_EQ(Values(r4), (Values{MissingValue, MissingValue, 7.0f, MissingValue}));
}

TEST(PointColumn, OneValueAtEveryPointIsHeldOnceAndNewEntriesTakeTheInitialValue) {
    R4Column err;
    err.resize(3);
    for (std::size_t k = 0; k < 3; ++k) err.set(k, 5.0f);
    // The first set() makes entry 0 differ from the other two, so storage is taken; compact()
    // finds three equal values and goes back to holding 5 once.
    err.compact();
    EXPECT_FALSE(err.stored());
    EXPECT_EQ(Values(err), Values(3, 5.0f));
    err.set(1, 5.0f);
    EXPECT_FALSE(err.stored());

    // Growing takes the initial value, not the one the entries share.
    err.resize(5);
    EXPECT_EQ(Values(err), (Values{5.0f, 5.0f, 5.0f, MissingValue, MissingValue}));
    err.resize(2);
    EXPECT_EQ(Values(err), Values(2, 5.0f));
    // Shrinking to nothing must also forget the shared 5, or the two entries added next would read
    // 5 instead of MissingValue.
    err.resize(0);
    err.resize(2);
    EXPECT_EQ(Values(err), Values(2, MissingValue));
}

TEST(PointColumn, CopiesMovesAndComparisonsGoByTheValuesNotTheStorage) {
    R4Column held;
    held.assign(3, 2.0f);
    R4Column stored = {2.0f, 2.0f, 2.0f};
    // A list of equal values is still stored entry by entry; without this the comparison below
    // would not set a held column against a stored one.
    ASSERT_TRUE(stored.stored());
    EXPECT_EQ(held, stored);
    EXPECT_EQ(stored, (Values{2.0f, 2.0f, 2.0f}));

    R4Column copy = stored;
    copy[0] = 9.0f;
    EXPECT_EQ(stored[0], 2.0f);  // the copy has storage of its own
    R4Column moved = std::move(copy);
    EXPECT_EQ(moved, (Values{9.0f, 2.0f, 2.0f}));
    EXPECT_NE(moved, held);
    // Assigning a held column must also release the storage that the target had.
    moved = held;
    EXPECT_FALSE(moved.stored());
    EXPECT_EQ(moved, held);

    PointColumn<std::string> times;
    times.resize(2);
    times.set(1, "12:00:00");
    EXPECT_EQ(times, (std::vector<std::string>{"", "12:00:00"}));
}

TEST(PointColumn, TheConstIteratorWalksEntriesWithoutStorage) {
    R4Column c;
    c.assign(4, 3.0f);
    const R4Column& read = c;
    float sum = 0.0f;
    for (float v : read) sum += v;
    EXPECT_EQ(sum, 12.0f);
    EXPECT_EQ(read.end() - read.begin(), 4);
    EXPECT_EQ(read.begin()[2], 3.0f);
    EXPECT_FALSE(c.stored());
}

// A curve of n points at frequencies f, f + 1, ..., every error 5 (held
// once) and |Z| given point by point.
MTDRecord curve(int n, float f) {
    MTDRecord c;
    c.set_nfreq(n);
    for (int k = 0; k < n; ++k) {
        c.Freq.set(k, f + static_cast<float>(k));
        c.Z_pcterr.set(k, 5.0f);
        c.Z_mag.set(k, 10.0f * (f + static_cast<float>(k)));
    }
    // The set() calls leave the errors stored, so this step is what brings them back to a single
    // held 5. The tests below rely on it.
    c.compact_points();
    return c;
}

TEST(PointColumn, CurvesWithHeldValuesMergeAndKeepPointsAsStoredOnesDo) {
    MTDRecord low = curve(2, 1.0f);  // 1, 2 Hz
    MTDRecord high = curve(3, 1.5f);
    // Writing one entry gives this column storage while low still holds its errors once, so the
    // merge has to cope with both kinds.
    high.Z_pcterr[1] = 7.0f;  // 1.5, 2.5 (error 7), 3.5 Hz
    ASSERT_FALSE(low.Z_pcterr.stored());
    // Points are interleaved by frequency, and every column must follow the same order: 2.5 Hz
    // lands at index 3 and brings its error 7 and its |Z| 25.
    ASSERT_TRUE(low.append_points(high));
    const MTDRecord& m = low;
    EXPECT_EQ(Values(m.Freq), (Values{1.0f, 1.5f, 2.0f, 2.5f, 3.5f}));
    EXPECT_EQ(Values(m.Z_pcterr), (Values{5.0f, 5.0f, 5.0f, 7.0f, 5.0f}));
    EXPECT_EQ(Values(m.Z_mag), (Values{10.0f, 15.0f, 20.0f, 25.0f, 35.0f}));
    EXPECT_EQ(Values(m.E_mag), Values(5, MissingValue));
    EXPECT_FALSE(m.E_mag.stored());

    // The list gives indices in the order wanted, so {3, 0} puts 2.5 Hz before 1 Hz.
    low.keep_points({3, 0});
    low.compact_points();
    EXPECT_EQ(Values(m.Freq), (Values{2.5f, 1.0f}));
    EXPECT_EQ(Values(m.Z_pcterr), (Values{7.0f, 5.0f}));
    EXPECT_EQ(Values(m.Z_mag), (Values{25.0f, 10.0f}));

    // Points added later start with the initial values.
    low.set_nfreq(3);
    EXPECT_EQ(m.Z_pcterr[2], MissingValue);
    EXPECT_EQ(m.Z_mwgt[2], 1.0f);
}

TEST(PointColumn, ElectrodeSetsTakeStorageOnlyForAGivenPoint) {
    MTDRecord c;
    EXPECT_EQ(std::as_const(c).Rx_XYZ[2][1][0], MissingValueR8);
    c.Rx_XYZ = ElectrodeSets::Sets{};  // zeros: points given
    EXPECT_EQ(std::as_const(c).Rx_XYZ[0][0][2], 0.0);
    MTDRecord copy = c;
    // The write must give the copy sets of its own first; c still reads 0.
    copy.Rx_XYZ[0][0][2] = 4.0;
    EXPECT_EQ(std::as_const(c).Rx_XYZ[0][0][2], 0.0);
    EXPECT_EQ(std::as_const(copy).Rx_XYZ[0][0][2], 4.0);

    // Sets of a common form are shared: a point written to one curve is its own.
    ElectrodeSets::Sets initial{};
    for (auto& set : initial) set.fill({MissingValueR8, MissingValueR8, 0.0});
    MTDRecord a, b;
    a.Rx_XYZ = initial;
    b.Rx_XYZ = initial;
    a.Rx_XYZ[1][0] = {1.0, 2.0, 3.0};
    EXPECT_EQ(std::as_const(a).Rx_XYZ[1][0][0], 1.0);
    EXPECT_EQ(std::as_const(b).Rx_XYZ[1][0][0], MissingValueR8);
    EXPECT_EQ(std::as_const(b).Rx_XYZ[1][0][2], 0.0);
    b.Rx_XYZ = initial;
    EXPECT_EQ(std::as_const(b).Rx_XYZ.all(), initial);
    // An array comparison takes -0 as equal to 0, so a test for the common form by == alone would
    // lose the sign.
    initial[2][1][2] = -0.0;  // not the common form
    b.Rx_XYZ = initial;
    EXPECT_TRUE(std::signbit(std::as_const(b).Rx_XYZ[2][1][2]));
}

}  // namespace
}  // namespace kestrel
