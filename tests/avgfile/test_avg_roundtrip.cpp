// Read a sounding file, write it, read it again: the same survey.
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "avgfile/avg_dplus.h"
#include "avgfile/avg_write.h"
#include "test_avg_read_support.h"
#include "test_avg_write_survey.h"

namespace kestrel {
namespace {

// Checks that a survey survives being written to a sounding file and read back. Each test loads
// the golden input, writes it with a fixed date, then resets the survey and metadata before
// loading the written text, because all readings share the fixture's sv and md. Copies of the
// survey keep the earlier reading for comparison. Numbers are compared within the rounding of
// their written form, and strings, counts and flags exactly.
class AvgRoundTripTest : public testing::AvgFileTest {
protected:
    // The survey read from `text`, written back with the fixed date.
    std::string read_and_write(const std::string& text, Survey& out_sv) {
        // Without the two resets, a value the text failed to carry could still be there from the
        // previous reading and hide the loss.
        fresh_survey();
        mdp_initialize(md);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns a string.
        EXPECT_EQ(load(text), 0);
        std::ostringstream out;
        EXPECT_EQ(avg_write_csamt(out, sv, md, "", testing::FixedDate), 0);
        // The caller gets its own copy, since the next call reuses sv.
        out_sv = sv;
        return out.str();
    }
};

// Within the precision of the edit descriptor a value was written with.
void expect_r4(const std::vector<float>& a, const std::vector<float>& b, int n, double rel, double abs,
               const char* what) {
    // Indexes both columns without a range check, so each must hold at least n values;
    // expect_same_curve makes sure of equal point counts first.
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        // A value counts as missing at or below the threshold, not only when it equals one marker.
        // Both sides must agree on this, so a value that turns missing, or the reverse, fails.
        const bool missing_a = a[k] <= MissingTestR4, missing_b = b[k] <= MissingTestR4;
        EXPECT_EQ(missing_a, missing_b) << what << "[" << k << "]";
        if (missing_a || missing_b) continue;
        // The allowance is the fixed part plus a share of the first value: with rel 5.0E-5 and abs
        // 0, a value of 2000 may move by 0.1.
        EXPECT_NEAR(a[k], b[k], abs + rel * std::fabs(a[k])) << what << "[" << k << "]";
    }
}

// The transmitter of a curve.
const CSTxRecord& tx_of(const Survey& sv, const MTDRecord& c) { return sv.hCSTx.at(static_cast<std::size_t>(c.iCSTx)); }

// Station and type must agree for each transmitter; centre, length and azimuth are compared only
// for types above 1.
void expect_same_transmitter(const CSTxRecord& a, const CSTxRecord& b) {
    EXPECT_DOUBLE_EQ(a.Tx_TrkStn, b.Tx_TrkStn);
    EXPECT_EQ(a.Tx_Type, b.Tx_Type);
    if (a.Tx_Type > 1) {
        EXPECT_EQ(a.Tx_Center, b.Tx_Center);
        EXPECT_FLOAT_EQ(a.Tx_Length, b.Tx_Length);
        EXPECT_FLOAT_EQ(a.Tx_Azimuth, b.Tx_Azimuth);
    }
}

// Leaves out the table indexes iCSTx and iCSRx, because they only have meaning within their own
// survey. The test follows them and compares the records they lead to.
void expect_same_curve(const MTDRecord& a, const MTDRecord& b) {
    // Labels failures with component and station, such as "Zxy at 100.000000". The checks below
    // run for many curves from the same source lines, so the trace is what tells the curves apart.
    const std::string at = a.Rx_Cmp + " at " + std::to_string(a.Rx_TrkStn);
    SCOPED_TRACE(at);
    EXPECT_DOUBLE_EQ(a.Tx_TrkStn, b.Tx_TrkStn);
    EXPECT_DOUBLE_EQ(a.Rx_TrkStn, b.Rx_TrkStn);
    EXPECT_DOUBLE_EQ(a.Rx_Stn, b.Rx_Stn);
    EXPECT_EQ(a.Stn_Name, b.Stn_Name);
    EXPECT_EQ(a.Rx_Cmp, b.Rx_Cmp);
    EXPECT_EQ(a.ZCmp, b.ZCmp);
    // 5.0E-9 is half a unit in the eighth decimal of a degree.
    EXPECT_NEAR(a.Gps_Lat, b.Gps_Lat, 5.0E-9);
    EXPECT_NEAR(a.Gps_Lon, b.Gps_Lon, 5.0E-9);
    // Relies on the order of the component codes: receiver length and contact resistance, and SRes
    // further down, are compared only for codes before Tzx.
    if (a.ZCmp < Tzx) {
        EXPECT_NEAR(a.Rx_Length, b.Rx_Length, 5.0E-4);
        EXPECT_FLOAT_EQ(a.Rx_CntRes, b.Rx_CntRes);
    }
    EXPECT_EQ(a.Ch_Cmp, b.Ch_Cmp);
    EXPECT_EQ(a.Ch_Box, b.Ch_Box);
    // A fatal failure here leaves only this helper, not the test, so the remaining curves are
    // still compared. It has to come before the columns, which are all indexed up to a's count.
    ASSERT_EQ(a.nFreq, b.nFreq);
    const int n = a.nFreq;
    expect_r4(a.Freq, b.Freq, n, 5.0E-4, 0.0, "Freq");
    expect_r4(a.Z_mwgt, b.Z_mwgt, n, 0.0, 5.0E-4, "Z.mwgt");
    expect_r4(a.Z_pwgt, b.Z_pwgt, n, 0.0, 5.0E-4, "Z.pwgt");
    // A relative 5.0E-5 is half a unit in the fifth significant digit at its worst, when the
    // leading digits are 1.0000.
    expect_r4(a.E_mag, b.E_mag, n, 5.0E-5, 0.0, "E.mag");
    expect_r4(a.E_phz, b.E_phz, n, 0.0, 0.0501, "E.phz");
    expect_r4(a.B_mag, b.B_mag, n, 5.0E-5, 0.0, "B.mag");
    expect_r4(a.B_phz, b.B_phz, n, 0.0, 0.05, "B.phz");
    expect_r4(a.Z_mag, b.Z_mag, n, 5.0E-5, 0.0, "Z.mag");
    // An absolute 0.05 is half a unit in the first decimal: 700.04 may come back as 700.0, but not
    // as 700.1.
    expect_r4(a.Z_phz, b.Z_phz, n, 0.0, 0.05, "Z.phz");
    expect_r4(a.ARes_mag, b.ARes_mag, n, 5.0E-5, 0.0, "ARes.mag");
    // A present column gives an absent error its default: compare the
    // errors of the points that have field data.
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        if (a.E_mag[k] > 0.0f) {
            EXPECT_NEAR(a.E_pcterr[k], b.E_pcterr[k], 0.05) << "E.%err " << k;
        }
        if (a.B_mag[k] > 0.0f) {
            EXPECT_NEAR(a.B_perr[k], b.B_perr[k], 0.05) << "B.perr " << k;
        }
    }
    expect_r4(a.Z_pcterr, b.Z_pcterr, n, 0.0, 0.05, "Z.%err");
    expect_r4(a.Z_perr, b.Z_perr, n, 0.0, 0.05, "Z.perr");
    expect_r4(a.ARes_pcterr, b.ARes_pcterr, n, 0.0, 0.05, "ARes.%err");
    expect_r4(a.Coher, b.Coher, n, 0.0, 0.005, "Coher");
    expect_r4(a.Trk_Chn, b.Trk_Chn, n, 0.0, 0.005, "Trk.Chn");
    // Blocks and times get no tolerance; the whole columns must be equal.
    EXPECT_EQ(a.Trk_Blk, b.Trk_Blk);
    EXPECT_EQ(a.Trk_Blk2, b.Trk_Blk2);
    EXPECT_EQ(a.Trk_Time, b.Trk_Time);
    if (a.ZCmp < Tzx) expect_r4(a.SRes, b.SRes, n, 5.0E-5, 0.0, "SRes");
    // The transmitter current is compared only for curves whose transmitter station is above zero.
    if (a.Tx_TrkStn > 0.0) expect_r4(a.Tx_Amp, b.Tx_Amp, n, 0.0, 5.0E-4, "Tx.Amp");
}

TEST_F(AvgRoundTripTest, SurveyReadWrittenAndReadAgainIsTheSame) {
    const std::string input = testing::read_file_text(testing::golden_path("golden_roundtrip_input.avg"));
    Survey first, second;
    // first holds the reading of the input and second the reading of the text written from it;
    // rewritten is the text written from second.
    const std::string written = read_and_write(input, first);
    const std::string rewritten = read_and_write(written, second);

    // Fatal, because the lines below index curves 0 to 4 in both surveys.
    ASSERT_EQ(first.NMTD, 5);
    ASSERT_EQ(second.NMTD, first.NMTD);
    for (int i = 0; i < first.NMTD; ++i)
        expect_same_curve(first.hMTD[static_cast<std::size_t>(i)], second.hMTD[static_cast<std::size_t>(i)]);

    // Skip flags: the skipped points of the input stay skipped.
    EXPECT_EQ(first.hMTD[0].Z_mwgt[2], 0.0f);
    // Tests for exactly 0. The curve comparison allows weights to differ by 5.0E-4 and says
    // nothing about their actual value, so the flags need checks of their own.
    EXPECT_EQ(first.hMTD[1].Z_mwgt[1], 0.0f);
    EXPECT_EQ(first.hMTD[1].Z_pwgt[2], 0.0f);
    EXPECT_EQ(second.hMTD[4].Z_pwgt[1], 0.0f);

    // Transmitters, by the curves that use them.
    ASSERT_EQ(second.NCSTx, first.NCSTx);
    ASSERT_EQ(first.NCSTx, 3);
    for (int i = 0; i < first.NMTD; ++i) {
        SCOPED_TRACE(i);
        const MTDRecord &a = first.hMTD[static_cast<std::size_t>(i)], &b = second.hMTD[static_cast<std::size_t>(i)];
        // Each curve is followed through its own survey's index, so a table whose entries changed
        // places still passes as long as each curve leads to an equal transmitter.
        expect_same_transmitter(tx_of(first, a), tx_of(second, b));
        const CSRxRecord &ra = first.hCSRx.at(static_cast<std::size_t>(a.iCSRx)),
                         &rb = second.hCSRx.at(static_cast<std::size_t>(b.iCSRx));
        EXPECT_DOUBLE_EQ(ra.Rx_Stn, rb.Rx_Stn);
        EXPECT_EQ(ra.Stn_Name, rb.Stn_Name);
    }
    ASSERT_EQ(second.NCSRx, first.NCSRx);

    // Line header and metadata.
    const CSLineRecord &a = first.CSLine, &b = second.CSLine;
    // Compared with a literal first: if neither reading picked up the name, the two surveys would
    // still agree with each other.
    EXPECT_EQ(a.Job_Name, "Round trip");
    EXPECT_EQ(b.Job_Name, a.Job_Name);
    EXPECT_EQ(b.Job_Area, a.Job_Area);
    EXPECT_EQ(b.Job_Number, a.Job_Number);
    EXPECT_EQ(b.Survey_Array, a.Survey_Array);
    EXPECT_EQ(b.Survey_Datum, a.Survey_Datum);
    EXPECT_EQ(b.Survey_UTMZone, a.Survey_UTMZone);
    EXPECT_EQ(b.Line_Name, a.Line_Name);
    EXPECT_DOUBLE_EQ(b.Line_Number, a.Line_Number);
    EXPECT_FLOAT_EQ(b.Line_Azimuth, a.Line_Azimuth);
    // The list holds pointers to members, which must all have one type, so only fields of the same
    // type as these can join it.
    for (auto field : {&CSLineRecord::Stn_TrkBeg, &CSLineRecord::Stn_TrkInc, &CSLineRecord::Stn_Beg,
                       &CSLineRecord::Stn_Inc, &CSLineRecord::Stn_Left, &CSLineRecord::Stn_Right})
        EXPECT_DOUBLE_EQ(b.*field, a.*field);
    EXPECT_EQ(b.Unit_Length, a.Unit_Length);
    EXPECT_EQ(b.Unit_E, a.Unit_E);
    EXPECT_EQ(b.Unit_B, a.Unit_B);
    EXPECT_EQ(b.Unit_Phase, a.Unit_Phase);

    // Kept header lines: the input's, with the title line of the first
    // write dropped again.
    EXPECT_EQ(first.AvgHeaderLines.nAvgNote, 1);
    EXPECT_EQ(second.AvgHeaderLines.sAvgNote[0], first.AvgHeaderLines.sAvgNote[0]);

    // From the second save on the text stays the same. (The first reading
    // leaves the errors of columns the input lacks missing; once those
    // columns are written, "*" reads back as the columns' default errors.)
    Survey third;
    // Compared byte for byte, which works only because the date is fixed.
    EXPECT_EQ(read_and_write(rewritten, third), rewritten);
}

TEST_F(AvgRoundTripTest, CapacitiveCouplingFlagAndBoxNumbersAreReadBack) {
    const std::string input = testing::read_file_text(testing::golden_path("golden_roundtrip_input.avg"));
    Survey first, second;
    fresh_survey();
    ASSERT_EQ(load(input), 0);
    // Set by hand after loading, so that the writer has a flag to put into the file.
    md.WCC_Correction = true;
    std::ostringstream out;
    ASSERT_EQ(avg_write_csamt(out, sv, md, "", testing::FixedDate), 0);
    // The closing line break is part of the search, so a longer list such as 3,45 would not match.
    EXPECT_NE(out.str().find("$Ch.TrkBox=3,4\n"), std::string::npos);

    fresh_survey();
    // Resetting before the second load makes the checks below test the written text and not what
    // the first half left in sv and md.
    mdp_initialize(md);
    ASSERT_EQ(load(out.str()), 0);
    EXPECT_TRUE(md.WCC_Correction);
    EXPECT_EQ(sv.hMTD[1].Ch_Box, (std::array<int, 2>{3, 4}));
}

TEST_F(AvgRoundTripTest, DPlusFileKeepsTheTransmittersApart) {
    const std::string input = testing::read_file_text(testing::golden_path("golden_roundtrip_input.avg"));
    fresh_survey();
    ASSERT_EQ(load(input), 0);
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        // Every curve gets two points, fewer than the first curve of the input, which has at least
        // three. A count of 2 after reading back therefore shows that these points were written
        // and not the measured ones.
        c.set_dp_nfreq(2);
        c.DP_Freq = {2.0f, 32.0f};
        c.DP_ARes = {30.0f, 40.0f};
        c.DP_ZPhz = {790.0f, 780.0f};
    }
    std::ostringstream out;
    ASSERT_EQ(avg_write_dplus(out, sv, md, "", testing::FixedDate), 0);
    // Copied before the reset below, since the stations of the first reading are needed for the
    // comparison.
    const Survey first = sv;

    fresh_survey();
    mdp_initialize(md);
    ASSERT_EQ(load(out.str()), 0);
    ASSERT_EQ(sv.NMTD, first.NMTD);
    EXPECT_EQ(sv.NCSTx, 3);
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord &a = first.hMTD[static_cast<std::size_t>(i)], &b = sv.hMTD[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(b.Tx_TrkStn, a.Tx_TrkStn) << i;
        EXPECT_EQ(b.nFreq, 2);
    }
    // Follows the last curve's index into the table, so it tests both that the loop kept its type
    // and that this curve still leads to it.
    EXPECT_EQ(sv.hCSTx.at(static_cast<std::size_t>(sv.hMTD[4].iCSTx)).Tx_Type, 3);  // the loop
}

}  // namespace
}  // namespace kestrel
