/*
 * Checks how typed text is matched to an entry of a datum list, and what the match dialog
 * proposes, shows and returns. The tests queue the user's answers on the test UI first and then
 * call the match, because the dialog consumes them while it runs. A result is a 1-based list
 * position with a status: 0 when accepted, 2 when cancelled or closed. Positions depend on the
 * list in use, so tests on generated lists mostly go through list.row() to compare the fixed table
 * row.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "support/kit_fixture.h"
#include "survey/utm_dialogs.h"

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
    // Central meridian of the zone: zone 12 gives 6 * 12 - 183 = -111, so the band runs from -114
    // to -108. The sign of the zone carries only the hemisphere, hence the abs.
    const double lambda0 = 6.0 * std::abs(zone) - 183.0;
    UTM_Set_DatumList(lambda0 - 3.0, lambda0 + 3.0, zone > 0 ? 0.0 : -90.0, zone > 0 ? 90.0 : 0.0, list);
    return list;
}

class UtmDatumMatch : public KitTest {
protected:
    // Position and status of a match; a dialog, if one opens, is answered by
    // whatever the test queued.
    std::pair<int, int> match(const DatumList& list, std::string_view text) {
        // Neither value is a valid result, so an output left unwritten fails the checks.
        int position = -1, status = -1;
        utm_set_iutmdatum(list, text, position, status);
        return {position, status};
    }
    // Needs at least one dialog shown beforehand.
    const kit::ShownDialog& last_dialog() { return ui().dialogs_shown().back(); }
};

TEST_F(UtmDatumMatch, ExactNamesAndAliasesNeedNoDialog) {
    const DatumList list = world();
    for (const char* text : {"WGS84", "wgs84", "WGS 84", "wgs72", "North American 1927, CONUS"}) {
        const auto [position, status] = match(list, text);
        EXPECT_EQ(status, 0) << text;
        // Row 1 is WGS84, and "wgs72" is expected to land there too.
        EXPECT_EQ(list.row(position), std::string(text) == "North American 1927, CONUS" ? 129 : 1) << text;
    }
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

TEST_F(UtmDatumMatch, Nad83ProposesANorthAmerican1983Datum) {
    for (const DatumList& list : {world(), band(12), band(5), band(18)}) {
        // One answer per pass, since each match here opens a dialog.
        ui().push(IDF_MATCH_DATUM_CONTINUE);
        const auto [position, status] = match(list, "NAD83");
        EXPECT_EQ(status, 0);
        // The first 19 characters are exactly "NORTH AMERICAN 1983"; the region after them may
        // differ from band to band.
        EXPECT_EQ(datum_row(list.row(position)).name.substr(0, 19), "NORTH AMERICAN 1983");
        EXPECT_EQ(last_dialog().id, IDD_MATCH_DATUM);
        EXPECT_EQ(last_dialog().fields.at(IDF_MATCH_DATUM_LIST), datum_row(list.row(position)).name);
    }
}

TEST_F(UtmDatumMatch, Nad27ProposesANorthAmerican1927Datum) {
    for (const DatumList& list : {world(), band(12), band(5), band(18)}) {
        ui().push(IDF_MATCH_DATUM_CONTINUE);
        // The alias stands at the end of the text here, with another word before it.
        const auto [position, status] = match(list, "CONUS NAD27");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(datum_row(list.row(position)).name.substr(0, 19), "NORTH AMERICAN 1927");
    }
}

TEST_F(UtmDatumMatch, DialogShowsTheTextAndTheClosestName) {
    const DatumList list = band(12);
    ui().push(IDF_MATCH_DATUM_CONTINUE);
    const auto [position, status] = match(list, "nad27");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(list.row(position), 129);
    const auto& shown = last_dialog();
    EXPECT_EQ(shown.mode, kit::Show::Modal);
    // Prompt and text field keep the lower case as typed; only the proposed name is in upper case.
    EXPECT_EQ(shown.fields.at(IDF_MATCH_DATUM_PROMPT), "Match this nad27 datum");
    EXPECT_EQ(shown.fields.at(IDF_MATCH_DATUM_TEXT), "nad27");
    EXPECT_EQ(shown.fields.at(IDF_MATCH_DATUM_LIST), "NORTH AMERICAN 1927, CONUS");
}

// "NAD27 CONUS": too few blanks follow the alias, so the text is matched as it
// stands, by edit distance alone.
TEST_F(UtmDatumMatch, AliasCountsOnlyAtTheEnd) {
    DatumList list;
    // A list filled by hand must keep the count and the three parallel vectors in step.
    list.nDatumList = 3;
    list.sDatumList = {"WGS84", "NAD27 CONUS X", "NORTH AMERICAN 1927 CONUS"};
    list.sDatumListUp = {"WGS84", "NAD27 CONUS X", "NORTH AMERICAN 1927 CONUS"};
    list.iDatumList = {1, 129, 128};
    ui().push(IDF_MATCH_DATUM_CONTINUE);
    // Entry 2 is two insertions away (" X"). Expanding the alias would have favoured entry 3
    // instead.
    EXPECT_EQ(match(list, "NAD27 CONUS").first, 2);
}

TEST_F(UtmDatumMatch, TiesProposeTheEarlierEntry) {
    DatumList list;
    list.nDatumList = 3;
    list.sDatumList = {"WGS84", "ABCX", "ABCY"};
    list.sDatumListUp = list.sDatumList;
    list.iDatumList = {1, 2, 3};
    ui().push(IDF_MATCH_DATUM_CONTINUE);
    // "ABCX" and "ABCY" are both one edit from "ABC", so position 2 wins over 3.
    EXPECT_EQ(match(list, "ABC").first, 2);
}

TEST_F(UtmDatumMatch, UserChoosesAnotherEntry) {
    const DatumList list = band(12);
    // The choice must be queued before the button that ends the dialog.
    ui().choose(IDF_MATCH_DATUM_LIST, 5);
    ui().push(IDF_MATCH_DATUM_CONTINUE);
    const auto [position, status] = match(list, "NAD27");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(position, 5);
}

TEST_F(UtmDatumMatch, CancelOrCloseKeepsTheClosestMatch) {
    const DatumList list = band(12);
    ui().choose(IDF_MATCH_DATUM_LIST, 5);
    ui().push(IDF_MATCH_DATUM_CANCEL);
    auto [position, status] = match(list, "NAD27");
    EXPECT_EQ(status, 2);
    // The position is the proposed one, not the 5 picked before cancelling.
    EXPECT_EQ(list.row(position), 129);

    ui().close_dialog();
    std::tie(position, status) = match(list, "NAD27");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(list.row(position), 129);
}

TEST_F(UtmDatumMatch, EmptyListAsksAndReturnsPositionOne) {
    ui().push(IDF_MATCH_DATUM_CONTINUE);
    // With no entries even an exact name cannot match, so the dialog opens. Position 1 then refers
    // to no entry and must not be looked up.
    const auto [position, status] = match(DatumList{}, "WGS84");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(ui().dialogs_shown().size(), 1u);
}

TEST_F(UtmDatumMatch, DialogClampsTheProposedPosition) {
    const std::vector<std::string> names = {"A", "B", "C"};
    // Positions run from 1 to 3 here: 0 is raised to 1 and 99 lowered to 3.
    for (int proposed : {0, 99}) {
        ui().push(IDF_MATCH_DATUM_CONTINUE);
        int position = proposed, status = -1;
        UTM_Set_iUTMDatum_Dialog(names, "Q", position, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(position, proposed == 0 ? 1 : 3);
    }
}

}  // namespace
}  // namespace kestrel
