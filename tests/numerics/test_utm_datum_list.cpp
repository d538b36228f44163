/*
 * Checks how the list of datums offered for a longitude and latitude box is built and searched.
 * UTM_Set_DatumList fills a DatumList with the rows whose area meets the box, and
 * iutmdatumtodatumlist turns a table row back into a position in that list. Positions and rows
 * count from 1, the name vectors from 0. WGS84 is the fallback throughout: it remains when nothing
 * fits or the box is invalid, and position 1 is the answer for a datum that is not listed.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "numerics/utm_math.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using testing::KitTest;

DatumList world() {
    DatumList list;
    UTM_Set_DatumList(-180.0, 180.0, -90.0, 90.0, list);
    return list;
}

// The list for the 6-degree band of a zone, as dialog 136 builds it.
DatumList band(int zone) {
    DatumList list;
    // Zone 12 gives 72 - 183 = -111, so its band runs from -114 to -108. The sign of the zone
    // picks the hemisphere.
    const double lambda0 = 6.0 * std::abs(zone) - 183.0;
    UTM_Set_DatumList(lambda0 - 3.0, lambda0 + 3.0, zone > 0 ? 0.0 : -90.0, zone > 0 ? 90.0 : 0.0, list);
    return list;
}

TEST(UtmDatumList, WholeWorldListsEveryDatumInTableOrder) {
    const DatumList list = world();
    ASSERT_EQ(list.nDatumList, NDatums);
    for (int p = 1; p <= NDatums; ++p) {
        EXPECT_EQ(list.row(p), p);
        EXPECT_EQ(list.sDatumList[static_cast<std::size_t>(p - 1)], datum_row(p).name);
    }
    // sDatumListUp runs parallel to sDatumList, so index 114 belongs to table row 115.
    EXPECT_EQ(list.sDatumListUp[114], "M PORALOKO   GABON");
    EXPECT_EQ(list.sDatumListUp[0], "WGS84");
}

TEST(UtmDatumList, BoundsAreInclusive) {
    DatumList list;
    // Touches "ADINDAN, Mean" (-5..31 N, 15..55 E) at its north-east corner only.
    UTM_Set_DatumList(55.0, 56.0, 31.0, 32.0, list);
    bool found = false;
    for (int p = 1; p <= list.nDatumList; ++p) found = found || list.row(p) == 2;
    EXPECT_TRUE(found);
    // The box now starts just east of the datum's limit at 55, so they no longer touch.
    UTM_Set_DatumList(55.001, 56.0, 31.0, 32.0, list);
    for (int p = 1; p <= list.nDatumList; ++p) EXPECT_NE(list.row(p), 2);
}

TEST(UtmDatumList, ABoxNoDatumReachesListsWgs84Alone) {
    // Starting from the full list shows that the call replaces old entries and does not append.
    DatumList list = world();
    UTM_Set_DatumList(-140.0, -139.0, -50.0, -49.0, list);
    EXPECT_EQ(list.nDatumList, 1);
    EXPECT_EQ(list.row(1), 1);
    EXPECT_EQ(list.sDatumList.size(), 1u);
}

TEST(UtmDatumList, ZoneBandHoldsTheDatumsThatReachIt) {
    const DatumList list = band(-12);
    ASSERT_EQ(list.nDatumList, 2);
    EXPECT_EQ(list.row(1), 1);
    EXPECT_EQ(list.sDatumList[1], "EASTER ISLAND 1967");
}

class UtmDatumListErrors : public KitTest {};

TEST_F(UtmDatumListErrors, BadBoxIsReportedAndLeavesWgs84Alone) {
    // NaN is neither below -180 nor above 180, so a plain range comparison would let it through;
    // it must be refused as well.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double west, east, south, north;
        const char* text;
    };
    const Case cases[] = {
        {-180.0, 180.0, -90.0, 95.0, "Invalid latitude maximum=      95.000 < -90 or > 90"},
        {nan, 180.0, -90.0, 90.0, "Invalid longitude minimum="},
        {-180.0, 180.5, -90.0, 90.0, "Invalid longitude maximum=     180.500 < -180 or > 180"},
        {-180.0, 180.0, -91.0, 90.0, "Invalid latitude minimum=     -91.000 < -90 or > 90"},
    };
    for (const auto& c : cases) {
        // The answer is queued first because the message box opens inside the call.
        ui().answer(kit::AnswerOK);
        DatumList list = world();
        UTM_Set_DatumList(c.west, c.east, c.south, c.north, list);
        EXPECT_EQ(list.nDatumList, 1);
        EXPECT_EQ(list.row(1), 1);
        ASSERT_FALSE(ui().boxes().empty());
        EXPECT_NE(ui().boxes().back().text.find("UTM_Set_DatumList.ERROR:"), std::string::npos);
        EXPECT_NE(ui().boxes().back().text.find(c.text), std::string::npos) << ui().boxes().back().text;
    }
}

TEST(UtmDatumList, PositionOfADatumRow) {
    DatumList list = band(12);
    EXPECT_EQ(iutmdatumtodatumlist(list, 1), 1);
    EXPECT_EQ(iutmdatumtodatumlist(list, 123), 3);  // after WGS84 and NAD83 Canada
    EXPECT_EQ(iutmdatumtodatumlist(list, 54), 1);   // not in the list
    EXPECT_EQ(iutmdatumtodatumlist(list, 0), 1);
    EXPECT_EQ(iutmdatumtodatumlist(list, 228), 1);
    // The searches above, failed ones included, must not change the list.
    EXPECT_EQ(list.nDatumList, 13);

    // Position 1 must exist even in an empty list, so the search puts WGS84 there.
    DatumList empty;
    EXPECT_EQ(iutmdatumtodatumlist(empty, 123), 1);
    EXPECT_EQ(empty.nDatumList, 1);
    EXPECT_EQ(empty.sDatumList.at(0), "WGS84");
    EXPECT_EQ(empty.row(1), 1);
}

}  // namespace
}  // namespace kestrel
