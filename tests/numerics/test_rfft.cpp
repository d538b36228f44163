// Real FFT against numpy.fft.rfft (data/rfft_cases.txt, made by
// data/rfft_make_cases.py) and the packing rules of the coefficients.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "numerics/rfft.h"

namespace kestrel {
namespace {

// The braces select the iterator-range constructor, which converts each double to float. The
// transform runs in float while the reference values stay in double.
std::vector<float> as_float(const std::vector<double>& v) { return {v.begin(), v.end()}; }

TEST(Rfft, ForwardMatchesNumpyForMixedRadixLengths) {
    const auto cases = testing::read_fixture_table<double>("rfft_cases.txt");
    ASSERT_FALSE(cases.empty());
    RfftState state;
    int checked = 0;
    for (const auto& [key, x] : cases) {
        // A match at position 0 is a prefix test; it skips the r_ entries, which are looked up
        // from their x_ partner. The digits after the prefix are the length.
        if (key.rfind("x_", 0) != 0) continue;
        const int n = std::stoi(key.substr(2));
        const std::vector<double>& expected = cases.at("r_" + key.substr(2));
        std::vector<float> r = as_float(x);
        rfftf(state, n, r);
        double scale = 1.0;
        // The tolerance grows with the length and the largest coefficient. Starting at 1 keeps it
        // from vanishing for small spectra: a peak of 50 at n = 100 allows 2e-6 * 50 * 100 = 0.01.
        for (double e : expected) scale = std::max(scale, std::fabs(e));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(r[i], expected[i], 2e-6 * scale * n) << "n=" << n << " i=" << i;
        ++checked;
    }
    // A fixed count makes the test fail if the table loses cases or its keys are renamed.
    EXPECT_EQ(checked, 16);
}

TEST(Rfft, BackwardOfForwardIsNTimesTheInput) {
    const auto cases = testing::read_fixture_table<double>("rfft_cases.txt");
    RfftState state;
    for (const auto& [key, x] : cases) {
        if (key.rfind("x_", 0) != 0) continue;
        const int n = std::stoi(key.substr(2));
        std::vector<float> r = as_float(x);
        rfftf(state, n, r);
        rfftb(state, n, r);
        // Neither direction divides by n, so the round trip multiplies by n. The tolerance carries
        // the same factor and amounts to 1e-5 in the input.
        for (int i = 0; i < n; ++i) EXPECT_NEAR(r[i], n * x[i], 1e-5 * n) << "n=" << n << " i=" << i;
    }
}

TEST(Rfft, SmallCasesGiveThePublishedPacking) {
    struct Case {
        std::vector<float> in, out;
    };
    // The order is the sum, then a cosine and minus-sine pair for each harmonic, then the Nyquist
    // term for even lengths. An impulse at sample 1 has harmonic 1 equal to -i and an alternating
    // sum of -1, hence 1, 0, -1, -1.
    const Case cases[] = {
        {{1, 0, 0, 0}, {1, 1, 0, 1}},
        {{0, 1, 0, 0}, {1, 0, -1, -1}},
        {{1, 1, 1, 1}, {4, 0, 0, 0}},
    };
    RfftState state;
    for (const Case& c : cases) {
        std::vector<float> r = c.in;
        rfftf(state, 4, r);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.out[i], 1e-6f);
    }
    std::vector<float> r{1, 1, 0, 1};
    rfftb(state, 4, r);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], i == 0 ? 4.0f : 0.0f, 1e-6f);
}

TEST(Rfft, OddLengthHasNoNyquistTerm) {
    // x = cos(2 pi 2 j / 5): all of it in the pair of harmonic 2, r[3].
    std::vector<float> r(5);
    for (int j = 0; j < 5; ++j) r[j] = static_cast<float>(std::cos(2.0 * M_PI * 2 * j / 5));
    RfftState state;
    rfftf(state, 5, r);
    // The cosine puts n/2 = 2.5 in the real part. The last element r[4] is the sine part of
    // harmonic 2, not a Nyquist term.
    const float expected[5] = {0, 0, 0, 2.5f, 0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r[i], expected[i], 1e-5f) << i;
}

TEST(Rfft, LengthOneOrLessChangesNothing) {
    RfftState state;
    std::vector<float> r{3.5f, 7.0f};
    rfftf(state, 1, r);
    rfftb(state, 0, r);
    rfftf(state, -4, r);
    EXPECT_EQ(r, (std::vector<float>{3.5f, 7.0f}));
    // These lengths return before the state is touched, so no table or work array is set up.
    EXPECT_EQ(state.n, 0);
    EXPECT_TRUE(state.work.empty());
}

TEST(Rfft, TableFollowsTheLengthAndReusesTheWorkArray) {
    RfftState state;
    std::vector<float> a(128, 0.0f), b(64, 0.0f);
    a[1] = 1.0f;
    b[1] = 1.0f;
    rfftf(state, 128, a);
    EXPECT_EQ(state.n, 128);
    EXPECT_EQ(state.work.size(), 256u);
    // The list holds the length, the number of factors and the factors: 2 * 4 * 4 * 4 = 128. The
    // work array is twice the length.
    const RfftFactors expected_factors{128, 4, 2, 4, 4, 4};
    EXPECT_EQ(state.ifac, expected_factors);

    // Keeping the larger array must not keep the old table; the two coefficients checked below
    // would be wrong with angles meant for 128.
    rfftf(state, 64, b);
    EXPECT_EQ(state.n, 64);
    EXPECT_EQ(state.work.size(), 256u);  // large enough: kept
    // Harmonic 1 of a unit impulse at sample 1: cos and -sin of 2 pi / 64.
    EXPECT_NEAR(b[1], std::cos(2 * M_PI / 64), 1e-6);
    EXPECT_NEAR(b[2], -std::sin(2 * M_PI / 64), 1e-6);

    std::vector<float> c(128, 0.0f);
    c[1] = 1.0f;
    rfftf(state, 128, c);
    EXPECT_EQ(state.n, 128);
    // Going back to 128 must rebuild the same table, so the results agree bit for bit.
    EXPECT_EQ(c, a);

    std::vector<float> d(200, 1.0f);
    rfftf(state, 200, d);
    EXPECT_EQ(state.work.size(), 400u);  // too small: replaced
    EXPECT_NEAR(d[0], 200.0f, 1e-4f);
}

TEST(Rfft, FactorListPutsTwoFirst) {
    struct Case {
        int n;
        std::vector<int> factors;
    };
    // Fours are taken out before a two, and a remaining two moves to the front: 128 = 4 * 4 * 4 *
    // 2 becomes 2, 4, 4, 4. The product stays n, also for 0 and -6.
    const Case cases[] = {
        {128, {2, 4, 4, 4}}, {14, {2, 7}}, {60, {4, 3, 5}}, {120, {2, 4, 3, 5}},
        {45, {3, 3, 5}},     {1, {1}},     {0, {0}},        {-6, {2, -1, 3}},
    };
    for (const Case& c : cases) {
        RfftFactors ifac{};
        i4_factor(c.n, ifac);
        EXPECT_EQ(ifac[0], c.n);
        ASSERT_EQ(ifac[1], static_cast<int>(c.factors.size())) << c.n;
        for (std::size_t i = 0; i < c.factors.size(); ++i) EXPECT_EQ(ifac[2 + i], c.factors[i]) << c.n;
    }
}

}  // namespace
}  // namespace kestrel
