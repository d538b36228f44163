/*
 * Checks how header values pass between a curve and the group records of a sounding file.
 * mtd_from_md_records fills the curve from the groups and mtd_to_md_records writes it back, with a
 * KeyLevel beside each value recording how firmly it is set. The curve's ZCmp has to be set first,
 * because it picks which of the two dipole lengths applies.
 */
#include <gtest/gtest.h>

#include "metadata/mdp_data.h"
#include "survey/mtd_md_records.h"

namespace kestrel {
namespace {

// Group records as a sounding file leaves them for one Zyx curve.
MetadataRecords file_records() {
    MetadataRecords md;
    mdp_initialize_md(md, 1);
    md.Tx_MD.TrkStn = 3.0;
    md.Tx_MD.KeyLevel[TxMDRecord::LTrkStn] = 2;
    md.Rx_MD.TrkStn = 120.0;
    md.Rx_MD.KeyLevel[RxMDRecord::LTrkStn] = 2;
    md.Rx_MD.Length = {50.0f, 25.0f};
    md.Rx_MD.KeyLevel[RxMDRecord::LLength1] = 2;
    md.Rx_MD.KeyLevel[RxMDRecord::LLength2] = 2;
    md.Stn_MD.Name = "A120";
    md.Stn_MD.KeyLevel[StnMDRecord::LName] = 2;
    md.Gps_MD.Lat = -33.5;
    md.Gps_MD.Lon = 18.5;
    md.Gps_MD.KeyLevel[GpsMDRecord::LLat] = 2;
    // Lower than the latitude's level 2, so the combined level of the position shows which of the
    // two was taken.
    md.Gps_MD.KeyLevel[GpsMDRecord::LLon] = 1;
    md.Ch_MD.Azimuth[0] = 10.0f;
    md.Ch_MD.Azimuth[1] = 100.0f;
    md.Ch_MD.KeyLevel[ChMDRecord::LAzimuth] = 2;
    return md;
}

TEST(CurveMetadataRecords, FromTheGroupsByLevelAndZType) {
    MetadataRecords md = file_records();
    MTDRecord c;
    c.ZCmp = Zyx;
    c.Rx_CntRes = 900.0f;
    c.KeyLevel[MTDRecord::LRxCntRes] = 3;  // the user's value stays
    // Level 2 loses to the level 3 already on the curve, so 1500 must not replace 900.
    md.Rx_MD.CntRes = 1500.0f;
    md.Rx_MD.KeyLevel[RxMDRecord::LCntRes] = 2;
    ASSERT_EQ(mtd_from_md_records(c, md), 0);
    EXPECT_EQ(c.Tx_TrkStn, 3.0);
    EXPECT_EQ(c.Rx_TrkStn, 120.0);
    EXPECT_FLOAT_EQ(c.Rx_Length, 25.0f);  // the y dipole of a Zyx curve
    EXPECT_EQ(c.Stn_Name, "A120");
    EXPECT_EQ(c.Gps_Lat, -33.5);
    EXPECT_EQ(c.KeyLevel[MTDRecord::LGpsLatLon], 1);  // the lower of the two levels
    EXPECT_FLOAT_EQ(c.Rx_CntRes, 900.0f);
    EXPECT_FLOAT_EQ(c.Ch_Azimuth[1], 100.0f);
    // Longitude 18.5 gives floor((18.5 + 180) / 6) + 1 = 34, and the southern latitude makes it
    // negative.
    EXPECT_EQ(md.Survey_MD.UTMZone, -34);  // unset, so taken from the position
    EXPECT_EQ(md.Survey_MD.KeyLevel[SurveyMDRecord::LUTMZone], 1);

    MTDRecord xy;
    xy.ZCmp = Zxy;
    ASSERT_EQ(mtd_from_md_records(xy, md), 0);
    EXPECT_FLOAT_EQ(xy.Rx_Length, 50.0f);

    // Without a ZCmp the call returns 1 and copies nothing, even though md holds a receiver
    // station.
    MTDRecord none;
    EXPECT_EQ(mtd_from_md_records(none, md), 1);
    EXPECT_FALSE(is_present(none.Rx_TrkStn));
}

TEST(CurveMetadataRecords, ANobodyGivenPositionSetsNoZone) {
    MetadataRecords md;
    mdp_initialize_md(md, 1);
    MTDRecord c;
    c.ZCmp = Zxy;
    ASSERT_EQ(mtd_from_md_records(c, md), 0);
    // With no position there is nothing to derive a zone from, so its level has to stay at 0.
    EXPECT_EQ(md.Survey_MD.KeyLevel[SurveyMDRecord::LUTMZone], 0);
}

// Back and forth: the curve's header into fresh records and out again.
TEST(CurveMetadataRecords, BackIntoTheGroupsAndOutAgain) {
    MetadataRecords md = file_records();
    MTDRecord c;
    c.ZCmp = Zyx;
    ASSERT_EQ(mtd_from_md_records(c, md), 0);
    c.Rx_TrkStn = 121.0;
    c.KeyLevel[MTDRecord::LRxTrkStn] = 3;

    MetadataRecords out;
    mdp_initialize_md(out, 1);
    ASSERT_EQ(mtd_to_md_records(c, out.Gps_MD, out.Stn_MD, out.Tx_MD, out.Rx_MD, out.Ch_MD), 0);
    EXPECT_EQ(out.Rx_MD.TrkStn, 121.0);
    EXPECT_EQ(out.Rx_MD.KeyLevel[RxMDRecord::LTrkStn], 3);
    // The curve carries a single length. Being Zyx, it must return to index 1, where the next Zyx
    // read looks for it.
    EXPECT_FLOAT_EQ(out.Rx_MD.Length[1], 25.0f);
    EXPECT_EQ(out.Gps_MD.Lon, 18.5);
    EXPECT_FLOAT_EQ(out.Ch_MD.Azimuth[0], 10.0f);

    MTDRecord again;
    again.ZCmp = Zyx;
    ASSERT_EQ(mtd_from_md_records(again, out), 0);
    EXPECT_EQ(again.Rx_TrkStn, 121.0);
    EXPECT_EQ(again.Stn_Name, "A120");
    EXPECT_EQ(again.Gps_Lat, -33.5);
    EXPECT_FLOAT_EQ(again.Rx_Length, 25.0f);
}

}  // namespace
}  // namespace kestrel
