/*
 * Drives the kit's dialog calls against a scripted backend that plays the person at the screen.
 * For a modal dialog the input is queued through ui() first, dialog_show() then plays it and
 * returns the closing button, and the get functions read back what the fields hold. Other cases
 * put text straight into a field and check how it is read. The fixture installs the backend and
 * then loads DlgValues before each test, so calls that name just a field act on that dialog.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

using namespace kit_test;

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = &kit::install_scripted(resources());
        kit::dialog_load(DlgValues);
    }
    kit::ScriptedBackend& ui() { return *ui_; }

private:
    // Not owned. A pointer, since the backend is not known until SetUp() installs it.
    kit::ScriptedBackend* ui_ = nullptr;
};

// put_real() does not apply the field's range: 12345 lies above its upper limit of 1000 and is
// still shown. The texts come back without the blanks that pad a Fortran field.
TEST_F(Dialogs, RealFieldShowsItsEditFormat) {
    kit::put_real(FldReal, 12345.0);
    EXPECT_EQ(kit::get_string(FldReal), "1.2345E+4");
    kit::put_real(FldReal, 0.5);
    EXPECT_EQ(kit::get_string(FldReal), "0.5000");
    double v = 0.0;
    ASSERT_TRUE(kit::get_real(FldReal, v));
    EXPECT_DOUBLE_EQ(v, 0.5);
}

TEST_F(Dialogs, BadOrOutOfRangeRealLeavesCallersValue) {
    // The field's range is 0 to 1000.
    for (const char* typed : {"abc", "", "1.2.3", "-1", "1000.5", "1.0E4", "12345678901"}) {
        // A valid 7 first, so that a refused read is due to the text typed in this pass and not to
        // a leftover of the one before.
        kit::put_real(FldReal, 7.0);
        ui().field(FldReal, typed);
        ui().push(IdOK);
        ASSERT_EQ(kit::dialog_show(kit::Show::Modal), IdOK);
        // 42 lies inside the range and differs from the 7 put before, so a value written in spite
        // of the failure would show.
        double kept = 42.0;
        EXPECT_FALSE(kit::get_real(FldReal, kept)) << typed;
        EXPECT_EQ(kept, 42.0) << typed;
    }
    // Blanks around the number are ignored, and the upper limit itself is accepted.
    ui().field(FldReal, " 1000 ");
    ui().push(IdOK);
    kit::dialog_show(kit::Show::Modal);
    double v = 0.0;
    EXPECT_TRUE(kit::get_real(FldReal, v));
    EXPECT_EQ(v, 1000.0);
}

TEST_F(Dialogs, SetRangeNarrowsAcceptedValues) {
    kit::set_range(FldReal, 1.0, 2.0);
    // 2.5 would pass the old range of 0 to 1000. The text is stored unchecked; the range is
    // applied when get_real() reads it.
    kit::put_string(FldReal, "2.5");
    double v = 0.0;
    EXPECT_FALSE(kit::get_real(FldReal, v));
    kit::put_string(FldReal, "1.5");
    EXPECT_TRUE(kit::get_real(FldReal, v));
}

TEST_F(Dialogs, ModalDialogAppliesEditsAndReturnsThePushedButton) {
    // List positions count from 1, and 0 stands for no selection: position 1 shows "Zxy", and
    // choosing 3 below gives "Zdet".
    kit::put_list(FldList, {"Zxy", "Zyx", "Zdet"}, 1);
    kit::put_list(FldCombo, {"one", "two"}, 0);
    kit::put_string(FldName, "start");
    ui().field(FldName, "a name longer than eight");
    ui().field(FldCount, "12");
    ui().check(FldCheck, true);
    ui().option(FldRadioC);
    ui().choose(FldList, 3);
    // A text that is in none of the combo's rows: get_list_text() returns it as typed while the
    // selection stays 0.
    ui().field(FldCombo, "typed");
    ui().push(IdApply);  // does not close: queued as a message
    // Cancel closes the dialog but does not undo the edits; all of them are read back below.
    ui().push(IdCancel);
    EXPECT_EQ(kit::dialog_show(kit::Show::Modal, 100, 50), IdCancel);

    EXPECT_EQ(kit::get_string(FldName), "a name l");  // cut at the field's length
    int n = 0;
    EXPECT_TRUE(kit::get_integer(FldCount, n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(kit::get_checkbox(FldCheck));
    // The group is named by its first button, and the answer is the identifier of the button that
    // is set.
    EXPECT_EQ(kit::get_option(FldRadioA), FldRadioC);
    EXPECT_EQ(kit::get_list_selection(FldList), 3);
    EXPECT_EQ(kit::get_string(FldList), "Zdet");
    EXPECT_EQ(kit::get_list_text(FldCombo), "typed");
    EXPECT_EQ(kit::get_list_selection(FldCombo), 0);

    // The Apply push outlives the dialog in the message queue, with the dialog it came from.
    const kit::Message apply = kit::peek_message();
    EXPECT_EQ(apply.kind, kit::PushButton);
    EXPECT_EQ(apply.value1, IdApply);
    EXPECT_EQ(apply.dialog, DlgValues);

    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    const auto& shown = ui().dialogs_shown()[0];
    EXPECT_EQ(shown.id, DlgValues);
    EXPECT_EQ(shown.x, 100);
    EXPECT_EQ(shown.y, 50);
    EXPECT_EQ(shown.fields.at(FldName), "start");  // as shown, before the edits
    EXPECT_EQ(shown.fields.at(FldList), "Zxy");
    EXPECT_EQ(shown.fields.at(FldRadioA), "1");
}

TEST_F(Dialogs, IntegerFieldKeepsItsRange) {
    int n = 5;
    kit::put_string(FldCount, "100");
    // 100 is a good integer but out of range, whereas 12 was accepted above. The 5 must survive
    // both refused reads.
    EXPECT_FALSE(kit::get_integer(FldCount, n));
    kit::put_string(FldCount, "x");
    EXPECT_FALSE(kit::get_integer(FldCount, n));
    EXPECT_EQ(n, 5);
}

TEST_F(Dialogs, CloseDialogReturnsZero) {
    ui().close_dialog();
    EXPECT_EQ(kit::dialog_show(kit::Show::Modal), 0);
}

TEST_F(Dialogs, GridCellsByColumnType) {
    // Cells are addressed by column, then row, both from 1. Column 1 holds check boxes, 2 text, 3
    // reals and 4 lists.
    EXPECT_EQ(kit::grid_rows(FldGrid), 2);
    kit::grid_set_rows(FldGrid, 3);
    EXPECT_EQ(kit::grid_rows(FldGrid), 3);
    kit::grid_put_real(FldGrid, 3, 1, 12.345);
    EXPECT_EQ(kit::grid_get_string(FldGrid, 3, 1), "12.35");  // "(F8.2)"
    kit::grid_put_list(FldGrid, 4, 2, {"Bipole", "Loop"}, 1);

    ui().grid_cell(FldGrid, 1, 3, "1");
    ui().grid_cell(FldGrid, 2, 3, "STN 7");
    ui().grid_cell(FldGrid, 3, 2, "60");  // the column's range is 0 to 50
    ui().grid_cell(FldGrid, 3, 3, "25.5");
    ui().grid_cell(FldGrid, 4, 2, "Loop");
    ui().push(IdOK);
    ASSERT_EQ(kit::dialog_show(kit::Show::Modal), IdOK);

    EXPECT_TRUE(kit::grid_get_checkbox(FldGrid, 1, 3));
    EXPECT_FALSE(kit::grid_get_checkbox(FldGrid, 1, 1));
    EXPECT_EQ(kit::grid_get_string(FldGrid, 2, 3), "STN 7");
    // -1 lies outside the column's range, so it cannot be mistaken for a value that was read.
    double v = -1.0;
    EXPECT_FALSE(kit::grid_get_real(FldGrid, 3, 2, v));
    EXPECT_EQ(v, -1.0);
    EXPECT_TRUE(kit::grid_get_real(FldGrid, 3, 3, v));
    EXPECT_DOUBLE_EQ(v, 25.5);
    EXPECT_EQ(kit::grid_get_list(FldGrid, 4, 2), 2);
    EXPECT_EQ(kit::grid_get_string(FldGrid, 4, 2), "Loop");

    // Row 3 goes away with the shrink. The error is checked before the write, so that
    // UnknownControl can be put down to the write to the lost cell.
    kit::grid_set_rows(FldGrid, 1);
    EXPECT_EQ(kit::grid_rows(FldGrid), 1);
    EXPECT_EQ(kit::last_error(), kit::NoError);
    kit::grid_put_string(FldGrid, 2, 3, "gone");
    EXPECT_EQ(kit::last_error(), kit::UnknownControl);
}

TEST_F(Dialogs, ModelessDialogReportsButtonsAndFieldChangesAsMessages) {
    // A modeless dialog_show() returns at once, so input comes after it and takes effect as it is
    // given.
    kit::dialog_show(kit::Show::Modeless);
    ui().field(FldName, "quiet");  // field-change messages are off
    ui().push(IdApply);
    // The first message is the button's, which shows that the field edit before it queued none,
    // though its text was stored.
    kit::Message m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::PushButton);
    EXPECT_EQ(m.value1, IdApply);
    EXPECT_EQ(kit::get_string(FldName), "quiet");

    kit::enable_messages(kit::FieldChanged, true);
    ui().field(FldCount, "3");
    m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::FieldChanged);
    // What value1 means depends on the kind: the field here, the button for PushButton, the dialog
    // for DialogClosed.
    EXPECT_EQ(m.value1, FldCount);
    EXPECT_EQ(m.dialog, DlgValues);

    ui().close_dialog();
    m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::DialogClosed);
    EXPECT_EQ(m.value1, DlgValues);
}

TEST_F(Dialogs, LoadingAgainResetsAndUnloadForgets) {
    kit::put_string(FldName, "x");
    kit::dialog_load(DlgValues);
    EXPECT_EQ(kit::get_string(FldName), "");
    EXPECT_TRUE(kit::dialog_loaded(DlgValues));
    kit::dialog_unload();
    EXPECT_FALSE(kit::dialog_loaded(DlgValues));
    EXPECT_EQ(kit::last_error(), kit::NoError);
    // With the dialog unloaded the field has nowhere to go, which is reported through last_error()
    // and not by an exception.
    kit::put_string(FldName, "y");
    EXPECT_EQ(kit::last_error(), kit::DialogNotLoaded);
    kit::dialog_load(999);
    EXPECT_EQ(kit::last_error(), kit::ResourceMissing);
}

TEST_F(Dialogs, FieldStatesAndTitle) {
    kit::set_field_state(FldCheck, kit::FieldState::Greyed);
    EXPECT_EQ(kit::field_state(FldCheck), kit::FieldState::Greyed);
    kit::dialog_set_title("Other");
    kit::put_trackbar(FldTrack, 7);
    EXPECT_EQ(kit::get_trackbar(FldTrack), 7);
    const kit::Size s = kit::dialog_size_pixels();
    EXPECT_EQ(s.width, 330);  // 220 dialog units at 6 pixels per 4
    EXPECT_EQ(s.height, 260);
}

TEST_F(Dialogs, ModalDialogRejectsInputItDoesNotHold) {
    // Queuing input for an unknown field is accepted; the ScriptError comes when dialog_show()
    // plays it, and its text names the dialog.
    ui().field(999, "x");
    try {
        kit::dialog_show(kit::Show::Modal);
        FAIL() << "no ScriptError";
    } catch (const kit::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("modal dialog 10"), std::string::npos) << e.what();
    }
}

}  // namespace
