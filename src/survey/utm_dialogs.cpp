// Dialogs 142 "Select matching datum" and 136 "Verify UTM Datum and Zone".
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"
#include "survey/utm_dialogs.h"

namespace kestrel {

namespace {

// A list selection read without a kit error and within 1..count; 0 otherwise.
int read_selection(int control, int count) {
    const int selection = kit::get_list_selection(control);
    // The error state is tested after the read, so a failed read gives 0. Callers take a result
    // only when it is above 0 and otherwise keep the value they had.
    if (kit::last_error() != kit::NoError) return 0;
    return selection >= 1 && selection <= count ? selection : 0;
}

std::vector<std::string> zone_entries() { return {UTMZoneLabels.begin(), UTMZoneLabels.end()}; }
std::vector<std::string> hemisphere_entries() { return {HemisphereLabels.begin(), HemisphereLabels.end()}; }

void put_datum_list(const DatumList& list, int position) {
    // Only the first nDatumList names are in use. The count must lie within 0 and the size of
    // sDatumList, because the iterator range is built from it directly.
    const auto n = static_cast<std::size_t>(list.nDatumList);
    kit::put_list(IDF_VERIFY_UTM_DATUM, {list.sDatumList.begin(), list.sDatumList.begin() + static_cast<long>(n)},
                  position);
}

}  // namespace

void UTM_Set_iUTMDatum_Dialog(std::span<const std::string> names, std::string_view datum_text, int& position,
                              int& status) {
    status = 0;
    const int count = static_cast<int>(names.size());
    // With 5 names a position of 9 becomes 5 and a position of 0 becomes 1. The outer max comes
    // last, so an empty list gives 1 as well.
    position = std::max(1, std::min(count, position));
    // The dialog current on entry is selected again at the end, as loading this one changes the
    // current dialog and the caller may go on with its own.
    const int previous = kit::dialog_current();

    kit::dialog_load(IDD_MATCH_DATUM);
    kit::dialog_select(IDD_MATCH_DATUM);
    inqwinterror("UTM_Set_iUTMDatum_Dialog 758");
    kit::put_string(IDF_MATCH_DATUM_PROMPT, "Match this " + std::string(str_trim(datum_text)) + " datum");
    kit::put_string(IDF_MATCH_DATUM_TEXT, datum_text);
    kit::set_field_state(IDF_MATCH_DATUM_TEXT, kit::FieldState::Greyed);
    kit::put_list(IDF_MATCH_DATUM_LIST, {names.begin(), names.end()}, position);
    inqwinterror("UTM_Set_iUTMDatum_Dialog 764");

    const int button = kit::dialog_show(kit::Show::Modal);
    inqwinterror("UTM_Set_iUTMDatum_Dialog 768");
    if (button == IDF_MATCH_DATUM_CONTINUE) {
        // When the selection cannot be read, the clamped proposal stands and the status remains 0.
        if (const int chosen = read_selection(IDF_MATCH_DATUM_LIST, count); chosen > 0) position = chosen;
    } else {
        // Cancel, or the dialog's window closed: the user confirmed nothing.
        status = 2;
    }

    kit::dialog_unload();
    inqwinterror("UTM_Set_iUTMDatum_Dialog 783");
    if (previous > 0) {
        kit::dialog_select(previous);
        inqwinterror("UTM_Set_iUTMDatum_Dialog 786");
    }
}

void utm_set_iutmdatum(const DatumList& list, std::string_view datum_text, int& position, int& status) {
    status = 0;
    // An exact match needs no question. Otherwise position already holds the closest match, which
    // the dialog offers as its first selection.
    if (utm_match_datum(list, datum_text, position)) return;
    const int count = std::min(list.nDatumList, static_cast<int>(list.sDatumListUp.size()));
    // The span is bounded by the count and by both name arrays; a negative count gives an empty
    // span instead of a huge unsigned size.
    const std::span<const std::string> names(
        list.sDatumList.data(), std::min(list.sDatumList.size(), static_cast<std::size_t>(std::max(count, 0))));
    UTM_Set_iUTMDatum_Dialog(names, datum_text, position, status);
}

void UTM_Verify_Zone(DatumList& list, int& datum, int& zone, int& status) {
    status = 0;
    const int datum_in = datum;
    const int zone_in = zone;
    // The list is copied too, since a zone change rebuilds it in place and Cancel has to bring the
    // old one back.
    const DatumList list_in = list;

    datum = std::max(1, std::min(NDatums, datum));
    zone = std::max(-NUTMZones, std::min(NUTMZones, zone));
    // The sign of the zone carries the hemisphere: -13 shows as entry 13 with hemisphere 2. Zone 0
    // shows as entry 1 with hemisphere 1.
    const int zone_entry = std::max(1, std::min(NUTMZones, std::abs(zone)));
    const int hemisphere = zone < 0 ? 2 : 1;
    int position = iutmdatumtodatumlist(list, datum);

    kit::dialog_load(IDD_VERIFY_UTM);
    kit::dialog_select(IDD_VERIFY_UTM);
    inqwinterror("UTM_Verify_Zone 834");
    put_datum_list(list, position);
    kit::put_list(IDF_VERIFY_UTM_ZONE, zone_entries(), zone_entry);
    kit::put_list(IDF_VERIFY_UTM_HEMISPHERE, hemisphere_entries(), hemisphere);
    inqwinterror("UTM_Verify_Zone 836");
    // Starts from the clamped zone, not from the entry shown. For zone 0 the first refresh reads
    // 1, sees a change and rebuilds the list.
    int last_zone = zone;

    // The loop depends on FieldChanged messages, so they are switched on here and the caller's
    // setting is put back after the unload.
    const bool field_changes = kit::messages_enabled(kit::FieldChanged);
    kit::enable_messages(kit::FieldChanged, true);
    kit::dialog_show(kit::Show::SemiModeless);
    inqwinterror("UTM_Verify_Zone 847");

    // Reads the three boxes; a new zone rebuilds the datum list for its band.
    auto refresh = [&] {
        // The datum is read first, while the list on show is still the one its position refers to;
        // the rebuild below may move every row.
        if (const int p = read_selection(IDF_VERIFY_UTM_DATUM, list.nDatumList); p > 0) datum = list.row(p);
        int entry = std::max(1, std::min(NUTMZones, std::abs(zone)));
        int hemi = zone < 0 ? 2 : 1;
        if (const int z = read_selection(IDF_VERIFY_UTM_ZONE, NUTMZones); z > 0) entry = z;
        if (const int h = read_selection(IDF_VERIFY_UTM_HEMISPHERE, 2); h > 0) hemi = h;
        zone = hemi == 2 ? -entry : entry;
        if (zone == last_zone) return;
        last_zone = zone;
        // The band reaches 3 degrees to each side of the central meridian: -105 gives -108 to
        // -102, on the zone's side of the equator.
        const double lambda0 = central_meridian(zone);
        if (zone > 0)
            UTM_Set_DatumList(lambda0 - 3.0, lambda0 + 3.0, 0.0, 90.0, list);
        else
            UTM_Set_DatumList(lambda0 - 3.0, lambda0 + 3.0, -90.0, 0.0, list);
        // datum is a table row, not a list position, so it survives the rebuild and only its
        // position is looked up again.
        position = iutmdatumtodatumlist(list, datum);
        put_datum_list(list, position);
    };

    for (bool done = false; !done;) {
        const kit::Message m = kit::wait_message();
        switch (m.kind) {
            case kit::PushButton:
                if (m.value1 == IDF_VERIFY_UTM_CONTINUE) {
                    // Reads the boxes once more, so that a change whose message has not been
                    // handled yet still counts.
                    refresh();
                    status = 0;
                    done = true;
                } else if (m.value1 == IDF_VERIFY_UTM_CANCEL) {
                    status = 2;
                    done = true;
                }
                break;
            case kit::CloseRequest:
                status = 3;
                done = true;
                break;
            case kit::DialogClosed:
                // Messages about the closing of other dialogs also arrive here and must not end
                // this one.
                if (m.value1 == IDD_VERIFY_UTM) {
                    status = 3;
                    done = true;
                }
                break;
            case kit::FieldChanged: refresh(); break;
            default: break;
        }
    }

    kit::dialog_unload();
    kit::enable_messages(kit::FieldChanged, field_changes);
    inqwinterror("UTM_Verify_Zone 920");
    // Also undoes the clamping done on entry, so the caller gets back exactly what it passed in.
    if (status != 0) {
        datum = datum_in;
        zone = zone_in;
        list = list_in;
    }
}

}  // namespace kestrel
