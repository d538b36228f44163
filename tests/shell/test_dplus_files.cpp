// D+ interpolation of loaded surveys with its defaults, the D+ file written
// and loaded again: the phases lie where the data lie, and no value is made
// up beyond what a curve's points hold.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avgfile/avg_dplus.h"
#include "foundation/phase.h"
#include "foundation/prm_data.h"
#include "round_trip_fixture.h"
#include "survey/mtd_dplus.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::FixtureDir;
using testing::ProjectDir;

class DPlusFileTest : public testing::RoundTripTest {
protected:
    // The survey of `file` after D+ with its defaults, its D+ file written
    // and loaded again into `reloaded`.
    fuzz::RoundTrip interpolate(const fs::path& file, fuzz::RoundTrip& reloaded) {
        fuzz::RoundTrip rt = load(file);
        EXPECT_EQ(rt.first_status, 0) << file;
        if (rt.first_status != 0) return rt;
        int changed = 0;
        mtd_dplus_apply(*rt.before, changed);
        EXPECT_EQ(changed, 1);
        const fs::path dp = dir_ / "indp.avg";
        {
            std::ofstream out(dp, std::ios::binary);
            EXPECT_EQ(avg_write_dplus(out, *rt.before, *rt.md, "", "01/01/27"), 0);
        }
        reloaded = load(dp);
        EXPECT_EQ(reloaded.first_status, 0);
        return rt;
    }
};

// The quadrant (1 or 3) that most of the phases lie in.
int quadrant_of(const R4Column& phz, int n) {
    int third = 0;
    for (int k = 0; k < n; ++k) third += izphz_quadrant(phz[static_cast<std::size_t>(k)]) != 1;
    return 2 * third > n ? 3 : 1;
}

TEST_F(DPlusFileTest, ThePhasesLieInTheQuadrantOfTheirDataAndTheReloadKeepsTheZDirection) {
    const struct {
        fs::path file;
        int zpositive;
    } cases[] = {{ProjectDir / "examples" / "example.avg", 2}, {FixtureDir / "dplus_z_up.avg", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        fuzz::RoundTrip reloaded;
        const fuzz::RoundTrip rt = interpolate(c.file, reloaded);
        ASSERT_EQ(rt.first_status, 0);
        ASSERT_EQ(rt.before->CSLine.ZPositive, c.zpositive);
        int checked = 0;
        for (const MTDRecord& curve : std::span(rt.before->hMTD).first(rt.before->NMTD)) {
            if (curve.ZCmp != Zxy && curve.ZCmp != Zyx) continue;
            ASSERT_GT(curve.DP_nFreq, 0) << curve.Rx_Cmp << " " << curve.Rx_Stn;
            const int data = quadrant_of(curve.Z_phz, curve.nFreq);
            for (int j = 0; j < curve.DP_nFreq; ++j)
                EXPECT_EQ(izphz_quadrant(curve.DP_ZPhz[static_cast<std::size_t>(j)]), data)
                    << curve.Rx_Cmp << " " << curve.Rx_Stn << " at " << curve.DP_Freq[static_cast<std::size_t>(j)];
            ++checked;
        }
        EXPECT_GE(checked, 4);
        ASSERT_EQ(reloaded.first_status, 0);
        EXPECT_EQ(reloaded.before->CSLine.ZPositive, c.zpositive);
    }
}

// The tippers' resistivity column is 0.2 |T|^2 / f, far below the floor of a
// usable resistivity: they are resampled as |T| itself, within their points.
TEST_F(DPlusFileTest, TipperCurvesAreResampledWithinTheirData) {
    fuzz::RoundTrip reloaded;
    const fuzz::RoundTrip rt = interpolate(FixtureDir / "dplus_tippers.avg", reloaded);
    ASSERT_EQ(rt.first_status, 0);
    const Survey& sv = *rt.before;
    ASSERT_EQ(sv.NMTD, 8);
    EXPECT_NE(log_text().find("Data interpolated to equal-interval frequencies on 8 sounding curves."),
              std::string::npos);
    for (const MTDRecord& c : std::span(sv.hMTD).first(8)) {
        SCOPED_TRACE(c.Rx_Cmp + " " + std::to_string(c.Rx_Stn));
        // 10 .. 10240 Hz of data: the outputs 16 .. 8192 Hz of 1 .. 8192 Hz.
        ASSERT_EQ(c.DP_nFreq, 10);
        EXPECT_EQ(c.DP_Freq[0], 16.0f);
        EXPECT_EQ(c.DP_Freq[9], 8192.0f);
        if (c.ZCmp != Tzx && c.ZCmp != Tzy) continue;
        const auto n = static_cast<std::size_t>(c.nFreq);
        const auto [tlo, thi] = std::minmax_element(c.Z_mag.begin(), c.Z_mag.begin() + n);
        const auto [plo, phi] = std::minmax_element(c.Z_phz.begin(), c.Z_phz.begin() + n);
        for (int j = 0; j < c.DP_nFreq; ++j) {
            const auto q = static_cast<std::size_t>(j);
            const float t = std::sqrt(CagniardFactor * c.DP_Freq[q] * c.DP_ARes[q]);
            EXPECT_GE(t, 0.999f * *tlo) << c.DP_Freq[q];
            EXPECT_LE(t, 1.001f * *thi) << c.DP_Freq[q];
            EXPECT_GE(c.DP_ZPhz[q], *plo - 1.0f) << c.DP_Freq[q];
            EXPECT_LE(c.DP_ZPhz[q], *phi + 1.0f) << c.DP_Freq[q];
        }
    }
    // The D+ file holds each tipper as |T| and its phase.
    ASSERT_EQ(reloaded.first_status, 0);
    const Survey& back = *reloaded.before;
    ASSERT_EQ(back.NMTD, 8);
    for (int i = 0; i < back.NMTD; ++i) {
        const MTDRecord& c = back.hMTD[static_cast<std::size_t>(i)];
        if (c.ZCmp != Tzx && c.ZCmp != Tzy) continue;
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            EXPECT_GT(c.Z_mag[q], 0.049f);
            EXPECT_LT(c.Z_mag[q], 0.085f);
        }
    }
}

}  // namespace
}  // namespace kestrel
