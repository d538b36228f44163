/*
 * Checks the dialog in which the user confirms or changes datum, zone and hemisphere. The zone is
 * signed, negative meaning south, and the datum is a table row rather than a list position.
 * Accepting returns status 0 and writes back what the dialog showed, along with the datum list of
 * that zone; cancelling returns 2 and closing returns 3, both leaving the caller's values alone.
 * User input has to be queued before verify() is called.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "survey/utm_dialogs.h"

namespace kestrel {
namespace {

class UtmVerifyZone : public testing::KitTest {
protected:
    struct Result {
        int datum, zone, status;
    };
    // The parameters are copies that the dialog call updates, so the Result holds its outputs
    // while the test keeps its inputs. The list is the fixture's own, so changes to it stay
    // visible after the call.
    Result verify(int datum, int zone) {
        int status = -1;
        UTM_Verify_Zone(list, datum, zone, status);
        return {datum, zone, status};
    }
    const kit::ShownDialog& shown() { return ui().dialogs_shown().at(0); }

    // Starts empty in each test; those that need a matching list fill it before calling verify().
    DatumList list;
};

TEST_F(UtmVerifyZone, ContinueKeepsWhatWasShown) {
    UTM_Set_DatumList(-114.0, -108.0, 0.0, 90.0, list);
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    const Result r = verify(129, 12);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.datum, 129);
    EXPECT_EQ(r.zone, 12);
    EXPECT_EQ(shown().id, IDD_VERIFY_UTM);
    EXPECT_EQ(shown().mode, kit::Show::SemiModeless);
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_DATUM), "NORTH AMERICAN 1927, CONUS");
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_ZONE), "12  114:108W");
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_HEMISPHERE), "North");
    // Nothing left in the queue shows that the dialog took the button press.
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

// The dialog switches field-change messages on while it is shown and leaves
// them as it found them.
TEST_F(UtmVerifyZone, FieldChangeMessagesAreRestored) {
    // Both starting states are needed: with true alone, a dialog that left the messages on would
    // pass.
    for (bool before : {false, true}) {
        kit::enable_messages(kit::FieldChanged, before);
        ui().push(IDF_VERIFY_UTM_CONTINUE);
        verify(1, 13);
        EXPECT_EQ(kit::messages_enabled(kit::FieldChanged), before);
    }
}

TEST_F(UtmVerifyZone, ZoneZeroShowsZoneOneNorth) {
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    const Result r = verify(1, 0);
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_ZONE), " 1  180:174W");
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_HEMISPHERE), "North");
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_DATUM), "WGS84");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.zone, 1);
    EXPECT_EQ(r.datum, 1);
}

TEST_F(UtmVerifyZone, OutOfRangeInputsAreClamped) {
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    // Zone -75 is clamped to -60, keeping its sign, so the dialog shows zone 60 and South.
    const Result r = verify(500, -75);
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_ZONE), "60  174:180E");
    EXPECT_EQ(shown().fields.at(IDF_VERIFY_UTM_HEMISPHERE), "South");
    EXPECT_EQ(r.zone, -60);
    EXPECT_EQ(r.datum, 1);  // row 227 is not in the list shown (WGS84 alone)
}

TEST_F(UtmVerifyZone, ChoosingZoneAndHemisphereRebuildsTheList) {
    UTM_Set_DatumList(-114.0, -108.0, 0.0, 90.0, list);
    // Entry 2 is South, which turns zone 12 into -12.
    ui().choose(IDF_VERIFY_UTM_HEMISPHERE, 2);
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    const Result r = verify(129, 12);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.zone, -12);
    // NAD27 CONUS does not reach south of the equator: the box fell back to WGS84.
    EXPECT_EQ(r.datum, 1);
    DatumList expected;
    // Same longitudes as before, but the southern half of the band.
    UTM_Set_DatumList(-114.0, -108.0, -90.0, 0.0, expected);
    EXPECT_EQ(list.iDatumList, expected.iDatumList);
    EXPECT_EQ(list.sDatumList, expected.sDatumList);
}

TEST_F(UtmVerifyZone, ChosenDatumComesBackAsItsTableRow) {
    // The zone goes first because choosing it replaces the list; entry 3 then counts within zone
    // 12, not within the initial zone 33.
    ui().choose(IDF_VERIFY_UTM_ZONE, 12);
    ui().choose(IDF_VERIFY_UTM_DATUM, 3);  // of the zone 12 list: WGS84, NAD83 Canada, NAD83 CONUS, ...
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    const Result r = verify(1, 33);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.zone, 12);
    // List position 3 comes back as table row 123.
    EXPECT_EQ(r.datum, 123);
    EXPECT_EQ(list.nDatumList, 13);
}

TEST_F(UtmVerifyZone, CancelLeavesDatumZoneAndListAsTheyWere) {
    UTM_Set_DatumList(-114.0, -108.0, 0.0, 90.0, list);
    const DatumList before = list;
    // These choices alter the zone and datum inside the dialog, so the checks below prove that
    // cancelling discards real changes.
    ui().choose(IDF_VERIFY_UTM_ZONE, 33);
    ui().choose(IDF_VERIFY_UTM_DATUM, 2);
    ui().push(IDF_VERIFY_UTM_CANCEL);
    const Result r = verify(129, 12);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.datum, 129);
    EXPECT_EQ(r.zone, 12);
    EXPECT_EQ(list.iDatumList, before.iDatumList);
    EXPECT_FALSE(kit::dialog_loaded(IDD_VERIFY_UTM));
}

TEST_F(UtmVerifyZone, ClosingTheDialogReturnsThreeAndChangesNothing) {
    ui().choose(IDF_VERIFY_UTM_HEMISPHERE, 2);
    ui().close_dialog();
    const Result r = verify(54, 32);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.datum, 54);
    EXPECT_EQ(r.zone, 32);
    // The list was empty before the call and stays so, although the hemisphere was changed in the
    // dialog.
    EXPECT_EQ(list.nDatumList, 0);
}

TEST_F(UtmVerifyZone, MainWindowCloseRequestReturnsThree) {
    // Closing the main window, not the dialog itself, must end the call with the same status.
    ui().close_request(0);
    const Result r = verify(1, 10);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.zone, 10);
}

}  // namespace
}  // namespace kestrel
