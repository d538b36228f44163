/*
 * Exercises the transmitter table hCSTx and the station table hCSRx that are derived from the
 * curves of a survey. Searches and updates find an entry or append one and report which through a
 * status, while curves and entries refer to each other by index (iCSTx, iCSRx, iMTD). Sorting,
 * rebuilding or dropping entries moves them, so these tests mostly check that the links still meet
 * afterwards. NMTD, NCSTx and NCSRx tell how much of the tables is in use; the containers may hold
 * more.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/sort_util.h"
#include "metadata/tx_mdata.h"
#include "support/kit_fixture.h"
#include "survey/mtd_txrx.h"
#include "survey_builders.h"

namespace kestrel {
namespace {

using testing::CurveSpec;
using testing::make_curve;
using testing::make_survey;

class TxRxTest : public testing::KitTest {};

// A station number n spacings of s above s.
double ulps_above(double s, int n) { return s + n * float_spacing(s); }

TEST_F(TxRxTest, StationSearchToleranceIsTenSpacingsAndTheUpdateAHundred) {
    // Five spacings away the search finds the station; fifty away it appends a new one, while the
    // update still joins the curve to the old entry.
    Survey sv = make_survey({make_curve({.rx = 1000.0, .freq = {1.0f}})});
    ASSERT_EQ(sv.NCSRx, 1);
    int status = -1;
    EXPECT_EQ(mtd_csrx_search(sv, ulps_above(1000.0, 5), 0, status), 0);
    EXPECT_EQ(status, TxRxFound);

    Survey big = sv;
    // The size of hCSRx is the capacity of the station table. Without spare entries the search
    // would refuse to append, as in AFullStationTableRefusesTheEntry.
    big.hCSRx.resize(4);
    const double off = ulps_above(1000.0, 50);
    EXPECT_EQ(mtd_csrx_search(big, off, 0, status), 1);
    EXPECT_EQ(status, TxRxAppended);

    sv.hCSRx.resize(4);
    // A curve added by hand needs its transmitter index and the new NMTD set before the update can
    // place it.
    sv.hMTD.push_back(make_curve({.rx = off, .freq = {1.0f}}));
    sv.hMTD[1].iCSTx = 0;
    sv.NMTD = 2;
    EXPECT_EQ(mtd_csrx_update(sv, 1, status), 0);
    EXPECT_EQ(status, TxRxFound);
    EXPECT_EQ(sv.NCSRx, 1);
}

// Through the index the look-ups find the entries the walk of the table
// finds: the first match, across transmitters, near twins and a table that
// was filled before the index started.
TEST_F(TxRxTest, TheIndexFindsWhatTheWalkFinds) {
    // A look-up can append, so both surveys must see the same sequence for their entry numbers to
    // stay comparable. The twelve look-ups leave eight entries: for example 100 under transmitter
    // 1 becomes entry 2, and the value five spacings above 100 finds entry 0 again.
    Survey walked;
    walked.hCSRx.resize(64);
    Survey indexed = walked;
    CSRxIndex index;
    const double near = ulps_above(200.0, 50);  // beyond the 10-spacing search, within the 100-spacing update
    const struct {
        double stn;
        int itx;
    } looks[] = {{100.0, 0},
                 {101.0, 0},
                 {100.0, 1},
                 {ulps_above(100.0, 5), 0},
                 {200.0, 0},
                 {near, 0},
                 {ulps_above(near, 3), 0},
                 {101.0, 1},
                 {100.0, 0},
                 {-5.0, 0},
                 {0.0, 2},
                 {0.0, 2}};
    for (const auto& l : looks) {
        int s1 = 0, s2 = 0;
        EXPECT_EQ(mtd_csrx_search(indexed, l.stn, l.itx, s2, &index), mtd_csrx_search(walked, l.stn, l.itx, s1))
            << l.stn << " " << l.itx;
        EXPECT_EQ(s1, s2);
    }
    EXPECT_EQ(indexed.NCSRx, walked.NCSRx);
    for (int i = 0; i < walked.NCSRx; ++i) EXPECT_EQ(indexed.hCSRx[i].Rx_TrkStn, walked.hCSRx[i].Rx_TrkStn) << i;
    // An index started on a filled table takes its entries in.
    CSRxIndex late;
    // The fresh index has seen none of the earlier appends. It must still return 3, the place
    // where 200 was appended, and not add a second entry.
    int s = 0;
    EXPECT_EQ(mtd_csrx_search(indexed, 200.0, 0, s, &late), 3);
    EXPECT_EQ(s, TxRxFound);
}

TEST_F(TxRxTest, OneStationFromTwoTransmittersGivesTwoEntries) {
    // An entry stands for a pair of station and transmitter, so the same station number appears
    // twice.
    Survey sv = make_survey({make_curve({.tx = 1.0, .rx = 100.0}), make_curve({.tx = 2.0, .rx = 100.0})});
    EXPECT_EQ(sv.NCSTx, 2);
    EXPECT_EQ(sv.NCSRx, 2);
    EXPECT_EQ(sv.hCSRx[0].iCSTx, 0);
    EXPECT_EQ(sv.hCSRx[1].iCSTx, 1);
}

struct TypeCase {
    const char* text;
    int type;
    int status;
};

TEST(MtdCstxType, MatchesTheTypeWordWithinTheFirstEightCharacters) {
    // In "long wire loop" the word loop starts at the eleventh character, past the eight that are
    // examined, so the text falls back to type 2 with status 1, like an empty one.
    const TypeCase cases[] = {
        {"natural source", 1, 0}, {"loop 100m", 3, 0},      {"Bipole", 2, 0},
        {"CSAMT", 2, 1},          {"long wire loop", 2, 1}, {"", 2, 1},
    };
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(mtd_cstxtype(c.text, status), c.type) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
    }
}

TEST_F(TxRxTest, UnrecognisedTypeIsBipoleWithAStationAndNaturalWithout) {
    Survey sv;
    TxMDRecord md;
    md.Type = "CSAMT";
    // For an unknown type word the station decides: 5 gives a bipole, type 2, and the 0 set
    // further down gives a natural source, type 1.
    md.TrkStn = 5.0;
    int status = -1;
    const int n = mtd_cstx_update(sv, md, status);
    EXPECT_EQ(status, TxRxAppended);
    EXPECT_EQ(sv.hCSTx[n].Tx_Type, 2);
    EXPECT_EQ(sv.hCSTx[n].KeyLevel[CSTxRecord::LTxType], 2);
    md.TrkStn = 0.0;
    const int m = mtd_cstx_update(sv, md, status);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(sv.hCSTx[m].Tx_Type, 1);
}

TEST_F(TxRxTest, AFifthTransmitterIsRefusedWithAMessage) {
    Survey sv;
    int status = 0;
    for (int n = 0; n < MaxCSTx; ++n) EXPECT_EQ(mtd_cstx_search(sv, 10.0 * (n + 1), status), n);
    // The values in the last slot show that a refused transmitter does not overwrite it. A caller
    // must test for -1 before using the result as an index.
    sv.hCSTx[3].Tx_Length = 250.0f;
    EXPECT_EQ(mtd_cstx_search(sv, 99.0, status), -1);
    EXPECT_EQ(status, TxRxTableFull);
    EXPECT_EQ(sv.NCSTx, MaxCSTx);
    EXPECT_EQ(sv.hCSTx[3].Tx_TrkStn, 40.0);
    EXPECT_EQ(sv.hCSTx[3].Tx_Length, 250.0f);
    EXPECT_NE(err_text().find("more than 4 transmitters"), std::string::npos);

    TxMDRecord md;
    md.TrkStn = 77.0;
    EXPECT_EQ(mtd_cstx_update(sv, md, status), -1);
    EXPECT_EQ(status, TxRxTableFull);
    EXPECT_EQ(sv.hCSTx[3].Tx_TrkStn, 40.0);
    EXPECT_TRUE(ui().boxes().empty());  // the reader that met it tells the user
}

TEST_F(TxRxTest, AFullStationTableRefusesTheEntry) {
    Survey sv = make_survey({make_curve({.rx = 100.0}), make_curve({.rx = 200.0})});
    ASSERT_EQ(sv.NCSRx, 2);
    // make_survey left no spare entry here, so a third station cannot be appended. The last entry
    // must keep its station 200.
    int status = 0;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(mtd_csrx_search(sv, 300.0, 0, status), -1);
    EXPECT_EQ(status, TxRxTableFull);
    EXPECT_EQ(sv.hCSRx[1].Rx_TrkStn, 200.0);
    EXPECT_NE(err_text().find("receiver stations"), std::string::npos);
}

TxMDRecord bipole(double x1, double y1, double x2, double y2) {
    TxMDRecord md;
    md.TrkStn = 1.0;
    md.Type = "Bipole";
    // Corners are stored from index 1 in the metadata, with key levels at the matching offsets
    // from LUTM0. In the transmitter entry they start at 0: UTM[2] arrives as Tx_UTM[1].
    md.nTxUTM = 2;
    md.UTM[1] = {x1, y1, 0.0};
    md.UTM[2] = {x2, y2, 0.0};
    md.KeyLevel[TxMDRecord::LUTM0 + 1] = 2;
    md.KeyLevel[TxMDRecord::LUTM0 + 2] = 2;
    return md;
}

TEST_F(TxRxTest, CornerPointsSetLengthAndAzimuthOnlyWhenApart) {
    Survey sv;
    int status = 0;
    // Corners half a unit apart still count as two points but give no usable direction, so the
    // length keeps its default of 100 at level 0. A thousand units apart they give the length 1000
    // and, running towards +x, the azimuth 90.
    int n = mtd_cstx_update(sv, bipole(500000.0, 4000000.0, 500000.5, 4000000.0), status);
    EXPECT_EQ(sv.hCSTx[n].nTxPoint, 2);
    EXPECT_EQ(sv.hCSTx[n].Tx_Length, 100.0f);  // the group's length, level 0
    EXPECT_EQ(sv.hCSTx[n].KeyLevel[CSTxRecord::LTxLength], 0);

    sv = Survey{};
    n = mtd_cstx_update(sv, bipole(500000.0, 4000000.0, 501000.0, 4000000.0), status);
    EXPECT_FLOAT_EQ(sv.hCSTx[n].Tx_Length, 1000.0f);
    EXPECT_FLOAT_EQ(sv.hCSTx[n].Tx_Azimuth, 90.0f);
    EXPECT_EQ(sv.hCSTx[n].KeyLevel[CSTxRecord::LTxAzimuth], 2);
    EXPECT_EQ(sv.hCSTx[n].Tx_UTM[1][0], 501000.0);

    // In feet the length is converted to metres.
    sv = Survey{};
    // Length unit 2 is feet: 1000 * 0.3048 = 304.8. The corners run towards +y, hence azimuth 0.
    sv.CSLine.Unit_Length = 2;
    sv.CSLine.KeyLevel[CSLineRecord::LUnitLength] = 1;
    n = mtd_cstx_update(sv, bipole(0.0, 0.0, 0.0, 1000.0), status);
    EXPECT_FLOAT_EQ(sv.hCSTx[n].Tx_Length, 304.8f);
    EXPECT_FLOAT_EQ(sv.hCSTx[n].Tx_Azimuth, 0.0f);
}

// A corner given as missing ("*") is none: the transmitter keeps its length.
TEST_F(TxRxTest, ACornerGivenMissingGivesNoLength) {
    Survey sv;
    int status = 0;
    TxMDRecord md = bipole(349400.0, 4100000.0, MissingValueR8, MissingValueR8);
    // The second corner still counts in nTxPoint, so that count does not tell whether the
    // coordinates can be used. The length has to come from the length key instead of a distance to
    // a missing value.
    md.UTM[2][2] = MissingValueR8;
    md.Length[0] = 1200.0f;
    md.KeyLevel[TxMDRecord::LLengthX] = 2;
    const int n = mtd_cstx_update(sv, md, status);
    EXPECT_EQ(sv.hCSTx[n].nTxPoint, 2);
    EXPECT_FLOAT_EQ(sv.hCSTx[n].Tx_Length, 1200.0f);
}

TEST_F(TxRxTest, ALengthFromCornersIsHeldToWhatTheLengthKeyTakes) {
    Survey sv;
    int status = 0;
    // The corners lie about 3.5E12 apart, so the length is cut to MaxLength. The direction is
    // unaffected: the second corner lies towards -x of the first, which gives -90.
    const int n = mtd_cstx_update(sv, bipole(3.5E12, 4100000.0, 350600.0, 4100000.0), status);
    EXPECT_FLOAT_EQ(sv.hCSTx[n].Tx_Length, static_cast<float>(TxMDRecord::MaxLength));
    EXPECT_FLOAT_EQ(sv.hCSTx[n].Tx_Azimuth, -90.0f);
}

TEST_F(TxRxTest, TransmitterFieldsFollowTheLevelRule) {
    Survey sv;
    TxMDRecord md;
    md.TrkStn = 3.0;
    md.Length[0] = 800.0f;
    md.KeyLevel[TxMDRecord::LLengthX] = 2;
    // The heading has level 1 and the azimuth key level 0, yet the azimuth is tried first and 0 is
    // enough against a stored 0. The heading of 30 therefore loses to the default of 90.
    md.HPR[0] = 30.0f;
    md.KeyLevel[TxMDRecord::LHPR] = 1;
    int status = 0;
    const int n = mtd_cstx_update(sv, md, status);
    EXPECT_EQ(sv.hCSTx[n].Tx_Length, 800.0f);
    // The azimuth key's level 0 reaches the stored 0 first.
    EXPECT_EQ(sv.hCSTx[n].Tx_Azimuth, 90.0f);

    // A value is taken when its level is at least the stored one. Length 50 at level 1 loses to
    // 800 at level 2, while azimuth 10 at level 1 replaces the 90 stored at level 0.
    md.Length[0] = 50.0f;
    md.KeyLevel[TxMDRecord::LLengthX] = 1;
    md.Azimuth = 10.0f;
    md.KeyLevel[TxMDRecord::LAzimuth] = 1;
    mtd_cstx_update(sv, md, status);
    EXPECT_EQ(status, TxRxFound);
    EXPECT_EQ(sv.hCSTx[n].Tx_Length, 800.0f);
    EXPECT_EQ(sv.hCSTx[n].Tx_Azimuth, 10.0f);
    EXPECT_EQ(sv.hCSTx[n].KeyLevel[CSTxRecord::LTxAzimuth], 1);

    // An azimuth key below the stored level gives way to the heading.
    md.KeyLevel[TxMDRecord::LAzimuth] = 0;
    // Level 0 of the azimuth key is now below the stored 1, so the heading is tried; its level 2
    // passes and is stored along with the 30.
    md.KeyLevel[TxMDRecord::LHPR] = 2;
    mtd_cstx_update(sv, md, status);
    EXPECT_EQ(sv.hCSTx[n].Tx_Azimuth, 30.0f);
    EXPECT_EQ(sv.hCSTx[n].KeyLevel[CSTxRecord::LTxAzimuth], 2);
}

TEST_F(TxRxTest, FirstStationWithCoordinatesSetsTheUtmZone) {
    MTDRecord a = make_curve({.rx = 100.0});
    a.Gps_Lat = 33.9;
    a.Gps_Lon = -117.2;
    a.KeyLevel[MTDRecord::LGpsLatLon] = 2;
    MTDRecord b = make_curve({.rx = 200.0});
    b.Gps_Lat = -33.9;
    b.Gps_Lon = 151.2;
    b.KeyLevel[MTDRecord::LGpsLatLon] = 2;
    Survey sv = make_survey({a, b});
    // Longitude -117.2 lies in zone floor((180 - 117.2) / 6) + 1 = 11. The second station would
    // give 56 but no longer changes the zone once it is set.
    EXPECT_EQ(sv.CSLine.Survey_UTMZone, 11);
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LSurveyUTMZone], 1);
    EXPECT_EQ(sv.hCSRx[1].Gps_Lon, 151.2);

    Survey south = make_survey({b});
    // Southern zones are negative: longitude 151.2 gives floor(331.2 / 6) + 1 = 56, and the
    // latitude of -33.9 sets the sign.
    EXPECT_EQ(south.CSLine.Survey_UTMZone, -56);
}

TEST_F(TxRxTest, StationEntryTakesDipoleLengthsAndLinksByZType) {
    MTDRecord xy = make_curve({.ZCmp = Zxy, .rx = 100.0});
    xy.Rx_Length = 50.0f;
    xy.KeyLevel[MTDRecord::LRxLength] = 2;
    MTDRecord yx = make_curve({.ZCmp = Zyx, .rx = 100.0});
    yx.Rx_Length = 25.0f;
    yx.KeyLevel[MTDRecord::LRxLength] = 2;
    MTDRecord tz = make_curve({.ZCmp = Tzx, .rx = 100.0});
    tz.Rx_Length = 7.0f;
    // Even at the higher level 3 a tipper's length must not reach DipoleLength, whose two slots
    // belong to Zxy and Zyx.
    tz.KeyLevel[MTDRecord::LRxLength] = 3;
    Survey sv = make_survey({xy, yx, tz});
    ASSERT_EQ(sv.NCSRx, 1);
    EXPECT_EQ(sv.hCSRx[0].DipoleLength[0], 50.0f);
    EXPECT_EQ(sv.hCSRx[0].DipoleLength[1], 25.0f);
    // Components count from 1, so the link of a component sits at ZCmp - 1, and -1 means that the
    // station has no such curve.
    EXPECT_EQ(sv.hCSRx[0].iMTD[Zxy - 1], 0);
    EXPECT_EQ(sv.hCSRx[0].iMTD[Zyx - 1], 1);
    EXPECT_EQ(sv.hCSRx[0].iMTD[Tzx - 1], 2);
    EXPECT_EQ(sv.hCSRx[0].iMTD[Zxx - 1], -1);

    // A vector curve fills both dipole slots from its single length.
    MTDRecord vec = make_curve({.ZCmp = Zvec, .rx = 100.0});
    vec.Rx_Length = 10.0f;
    vec.KeyLevel[MTDRecord::LRxLength] = 2;
    Survey sv2 = make_survey({vec});
    EXPECT_EQ(sv2.hCSRx[0].DipoleLength[0], 10.0f);
    EXPECT_EQ(sv2.hCSRx[0].DipoleLength[1], 10.0f);
}

TEST_F(TxRxTest, RebuildKeepsEachTransmitterIndexAndSortsStations) {
    // The stations arrive as 300, 100, 200, so sorting has to move entries while the transmitter
    // indices stay in order of first appearance: 1.0 is 0 and 2.0 is 1.
    Survey sv = make_survey({make_curve({.tx = 1.0, .rx = 300.0}), make_curve({.tx = 2.0, .rx = 100.0}),
                             make_curve({.tx = 1.0, .rx = 200.0})});
    ASSERT_EQ(mtd_txrx_list_reset(sv), 0);
    EXPECT_EQ(sv.NCSTx, 2);
    EXPECT_EQ(sv.hMTD[0].iCSTx, 0);
    EXPECT_EQ(sv.hMTD[1].iCSTx, 1);
    EXPECT_EQ(sv.hMTD[2].iCSTx, 0);
    ASSERT_EQ(sv.NCSRx, 3);
    EXPECT_EQ(sv.dRxStn[0], 100.0);
    EXPECT_EQ(sv.dRxStn[1], 200.0);
    EXPECT_EQ(sv.dRxStn[2], 300.0);
    // Follows the links both ways, from curve to station entry and back to the same curve. A sort
    // that moved entries without renumbering iCSRx would fail here.
    for (int j = 0; j < sv.NMTD; ++j) {
        const int i = sv.hMTD[j].iCSRx;
        ASSERT_GE(i, 0);
        EXPECT_EQ(sv.hCSRx[i].Rx_Stn, sv.hMTD[j].Rx_Stn);
        EXPECT_EQ(sv.hCSRx[i].iMTD[sv.hMTD[j].ZCmp - 1], j);
    }
    EXPECT_NE(log_text().find("Sorting station list from low to high."), std::string::npos);
}

TEST_F(TxRxTest, RebuildDropsLinksOfThePreviousBuild) {
    Survey sv = make_survey({make_curve({.ZCmp = Zxy, .rx = 100.0}), make_curve({.ZCmp = Zxx, .rx = 100.0}),
                             make_curve({.ZCmp = Zxy, .rx = 200.0})});
    ASSERT_EQ(sv.hCSRx[0].iMTD[Zxx - 1], 1);
    // The Zxx curve is dropped: curves 0 and 2 remain, at 0 and 1.
    std::swap(sv.hMTD[1], sv.hMTD[2]);
    // The dropped record is still in hMTD behind the count. If the old Zxx link of 1 survived the
    // rebuild, it would point at the Zxy curve of station 200.
    sv.NMTD = 2;
    ASSERT_EQ(mtd_txrx_list_reset(sv), 0);
    EXPECT_EQ(sv.NCSRx, 2);
    EXPECT_EQ(sv.hCSRx[0].iMTD[Zxx - 1], -1);
    EXPECT_EQ(sv.hCSRx[0].iMTD[Zxy - 1], 0);
    EXPECT_EQ(sv.hCSRx[1].iMTD[Zxy - 1], 1);
}

TEST_F(TxRxTest, StationSortCarriesCurvesJoinedWithinAHundredSpacings) {
    // The second curve lies 50 spacings above the first curve's station: the
    // update joins it to that entry, and the sort must keep it there.
    Survey sv = make_survey({make_curve({.ZCmp = Zxy, .rx = 500.0}), make_curve({.ZCmp = Zxy, .rx = 100.0}),
                             make_curve({.ZCmp = Zyx, .rx = ulps_above(500.0, 50)})});
    ASSERT_EQ(sv.NCSRx, 2);
    ASSERT_EQ(sv.hMTD[2].iCSRx, 0);
    // The sort swaps the two entries, so curves 0 and 2 go from index 0 to 1 together. Looking up
    // the station of curve 2 afresh within ten spacings would miss it, which is why the old links
    // must be carried over.
    ASSERT_EQ(mtd_sort_hcsrx(sv), 0);
    EXPECT_EQ(sv.NCSRx, 2);
    EXPECT_EQ(sv.hMTD[0].iCSRx, 1);
    EXPECT_EQ(sv.hMTD[1].iCSRx, 0);
    EXPECT_EQ(sv.hMTD[2].iCSRx, 1);
}

// A transmitter no curve has goes; the others keep their order and their
// values, and curves and stations point at their own entries again.
TEST_F(TxRxTest, DroppingUnusedTransmittersKeepsTheOthersAndTheirLinks) {
    Survey sv = make_survey({make_curve({.tx = 3.0, .rx = 100.0}), make_curve({.tx = 0.0, .rx = 200.0})});
    int status = 0;
    // The table now holds 3.0, 0.0 and 2.0 in this order. Once curve 0 moves to 0.0, neither 3.0
    // nor 2.0 has a curve, and the natural source goes from slot 1 to slot 0.
    ASSERT_EQ(mtd_cstx_search(sv, 2.0, status), 2);  // no curve of its own
    sv.hCSTx[2].Tx_Length = 750.0f;
    sv.hCSTx[2].KeyLevel[CSTxRecord::LTxLength] = 2;
    const CSTxRecord natural = sv.hCSTx[1];
    // A curve moved to another transmitter: its station entry still names the old one.
    sv.hMTD[0].Tx_TrkStn = 0.0;
    const int old_entry = sv.hMTD[0].iCSRx;
    ASSERT_EQ(sv.hCSRx[old_entry].iCSTx, 0);

    mtd_cstx_drop_unused(sv);
    ASSERT_EQ(sv.NCSTx, 1);
    EXPECT_EQ(sv.hCSTx[0].Tx_TrkStn, 0.0);
    EXPECT_EQ(sv.hCSTx[0].Tx_Type, natural.Tx_Type);
    EXPECT_EQ(sv.hCSTx[0].KeyLevel, natural.KeyLevel);
    // Freed slots return to their initial state. Otherwise the length 750 at level 2 would stay
    // behind and outrank a lower-level value for a transmitter appended there later.
    for (int n = 1; n < MaxCSTx; ++n) {
        const CSTxRecord initial = CSTxRecord::initial(n);
        EXPECT_EQ(sv.hCSTx[n].Tx_TrkStn, initial.Tx_TrkStn) << n;
        EXPECT_EQ(sv.hCSTx[n].Tx_Length, initial.Tx_Length) << n;
        EXPECT_EQ(sv.hCSTx[n].KeyLevel, initial.KeyLevel) << n;
    }
    EXPECT_EQ(sv.hMTD[0].iCSTx, 0);
    EXPECT_EQ(sv.hMTD[1].iCSTx, 0);
    // The station entry still named the dropped transmitter. It gets -1, not a shifted index that
    // would name another one, and holds it until the rebuild below assigns a valid transmitter.
    EXPECT_EQ(sv.hCSRx[old_entry].iCSTx, -1);
    EXPECT_EQ(sv.hCSRx[sv.hMTD[1].iCSRx].iCSTx, 0);
    ASSERT_EQ(mtd_txrx_list_reset(sv), 0);
    EXPECT_EQ(sv.NCSTx, 1);
    for (int i = 0; i < sv.NCSRx; ++i) EXPECT_EQ(sv.hCSRx[i].iCSTx, 0);
}

TEST_F(TxRxTest, EmptyTablesReportStatusOne) {
    Survey sv;
    EXPECT_EQ(mtd_txrx_list_reset(sv), 1);
    EXPECT_EQ(mtd_sort_hcsrx(sv), 1);
    Survey one = make_survey({make_curve({.rx = 7.0})});
    // A single station needs no sorting but still succeeds, and its number is present in dRxStn.
    EXPECT_EQ(mtd_sort_hcsrx(one), 0);
    EXPECT_EQ(one.dRxStn[0], 7.0);
}

// With every curve dropped no station of the old table is left in use.
TEST_F(TxRxTest, NoCurvesLeaveNoStations) {
    Survey sv = make_survey({make_curve({.rx = 7.0}), make_curve({.rx = 8.0})});
    ASSERT_EQ(mtd_txrx_list_reset(sv), 0);
    ASSERT_EQ(sv.NCSRx, 2);
    // Status 1 does not mean that nothing was touched: the rebuild still sets NCSRx to 0 and
    // clears the curve links, so no station points at a curve that is out of use.
    sv.NMTD = 0;
    EXPECT_EQ(mtd_txrx_list_reset(sv), 1);
    EXPECT_EQ(sv.NCSRx, 0);
    EXPECT_EQ(sv.hCSRx[0].iMTD[Zxy - 1], -1);
}

}  // namespace
}  // namespace kestrel
