// The static-correction lists through a rebuild of the station table.
#include <vector>

#include <gtest/gtest.h>

#include "foundation/prm_data.h"
#include "survey/mtd_txrx.h"
#include "test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

// Four stations, each measured from a natural source and from the
// transmitter at station 7: eight entries of the station table, each station
// twice in a row.
Survey two_transmitters() {
    const auto f = testing::log_freqs(1.0, 1000.0, 7);
    std::vector<MTDRecord> curves;
    for (const double tx : {0.0, 7.0})
        for (int j = 0; j < 4; ++j) curves.push_back(testing::make_curve(Zxy, 1000.0 + 50.0 * j, f, tx));
    return testing::make_loaded_survey(curves);
}

// A filter's values for every entry: the station's own, as a filter gives
// both entries of a station when both transmitters see the same stations.
void fill_by_station(Survey& sv) {
    StaticCorrectionRecord& sc = sv.StaticCorrection;
    sc.Stale = false;
    for (int j = 0; j < sv.NCSRx; ++j) {
        const double s = sv.dRxStn[j];
        sc.StnFreqN[j] = 8.0f;
        sc.StnAResN[j] = static_cast<float>(s / 5.0);
        sc.StnZPhzN[j] = 785.0f;
        sc.StnSResN[j] = static_cast<float>(s / 10.0);
    }
}

std::vector<float> sres(const Survey& sv) {
    return {sv.StaticCorrection.StnSResN.begin(), sv.StaticCorrection.StnSResN.begin() + sv.NCSRx};
}

TEST(StaticsCarry, JoiningTheTransmittersOfAStationKeepsEachStationsValue) {
    Survey sv = two_transmitters();
    ASSERT_EQ(sv.NCSRx, 8);
    fill_by_station(sv);
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].Tx_TrkStn = 0.0;  // as a merge leaves them
    mtd_txrx_list_reset(sv);
    ASSERT_EQ(sv.NCSRx, 4);
    EXPECT_EQ(sres(sv), (std::vector<float>{100.0f, 105.0f, 110.0f, 115.0f}));
    EXPECT_EQ(sv.StaticCorrection.StnAResN[3], 230.0f);
    EXPECT_EQ(sv.StaticCorrection.StnFreqN[3], 8.0f);
    EXPECT_FALSE(sv.StaticCorrection.Stale);
}

TEST(StaticsCarry, DroppedAndRenumberedStationsTakeTheirValuesAlong) {
    Survey sv = two_transmitters();
    fill_by_station(sv);
    // Station 1050 goes; the others are renumbered in reverse order.
    int kept = 0;
    for (int i = 0; i < sv.NMTD; ++i) {
        if (sv.hMTD[i].Rx_Stn == 1050.0) continue;
        std::swap(sv.hMTD[kept], sv.hMTD[i]);
        ++kept;
    }
    sv.NMTD = kept;
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].Rx_Stn = 2000.0 - sv.hMTD[i].Rx_Stn;
    mtd_txrx_list_reset(sv);
    ASSERT_EQ(sv.NCSRx, 6);
    EXPECT_EQ(sv.dRxStn[0], 850.0);  // once 1150
    EXPECT_EQ(sres(sv), (std::vector<float>{115.0f, 115.0f, 110.0f, 110.0f, 100.0f, 100.0f}));
    EXPECT_FALSE(sv.StaticCorrection.Stale);
}

// A station's curves are all shifted by the values of its first entry, so
// they carry those even where its other entry held others.
TEST(StaticsCarry, AStationSpeaksWithTheValuesOfItsFirstEntry) {
    Survey sv = two_transmitters();
    fill_by_station(sv);
    sv.StaticCorrection.StnSResN[1] = 999.0f;  // the second entry of station 1000
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].Tx_TrkStn = 0.0;
    mtd_txrx_list_reset(sv);
    EXPECT_EQ(sv.StaticCorrection.StnSResN[0], 100.0f);
    EXPECT_FALSE(sv.StaticCorrection.Stale);
}

// Curves of two stations with different values become one station: no value
// is its own; the lists say so.
TEST(StaticsCarry, StationsOfDifferentValuesJoinedLeaveTheListsStale) {
    Survey sv = two_transmitters();
    fill_by_station(sv);
    for (int i = 0; i < sv.NMTD; ++i)
        if (sv.hMTD[i].Rx_Stn == 1050.0) sv.hMTD[i].Rx_Stn = sv.hMTD[i].Rx_TrkStn = 1000.0;
    mtd_txrx_list_reset(sv);
    ASSERT_EQ(sv.NCSRx, 6);
    EXPECT_TRUE(sv.StaticCorrection.Stale);
    EXPECT_EQ(sv.StaticCorrection.StnSResN[0], MissingValue);
    EXPECT_EQ(sv.StaticCorrection.StnSResN[2], 110.0f);
}

}  // namespace
}  // namespace kestrel
