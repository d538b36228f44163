/*
 * Builds the seven menu bars as nested values: item(), popup() and separator() make the entries, a
 * builder per layout puts them under a menu id, and program_menus() collects the results.
 * review_menu() serves two bars that differ only in their id. Command ids such as ID_EXIT and
 * ID_ZOOM_IN recur in several bars, so an id alone does not tell which bar a command came from.
 */
#include "resources/menus.h"

#include "foundation/resource.h"

namespace kestrel {

namespace {

// Leaves the list of child items alone, which makes the entry a plain command. Without a third
// argument the prompt is empty, as for "Pan Left".
kit::MenuItem item(int id, std::string text, std::string prompt = {}) {
    kit::MenuItem m;
    m.id = id;
    m.text = std::move(text);
    m.prompt = std::move(prompt);
    return m;
}

// Sets no id, so the entry keeps the default one of MenuItem and is told apart by its child items.
// Those are menu items themselves, so a popup could hold another popup.
kit::MenuItem popup(std::string text, std::vector<kit::MenuItem> items, std::string prompt = {}) {
    kit::MenuItem m;
    m.text = std::move(text);
    m.prompt = std::move(prompt);
    m.items = std::move(items);
    return m;
}

// Sets the flag alone; id, text and prompt keep their defaults.
kit::MenuItem separator() {
    kit::MenuItem m;
    m.separator = true;
    return m;
}

// The two popups carry the prompt strings of commands 40006 and 40019, which
// name them but appear in no menu.
kit::MenuTemplate main_menu() {
    // The braces fill the template in order, first the id and then the entries of the bar, so they
    // depend on the member order of kit::MenuTemplate. An item() at this level is a command on the
    // bar itself, while the four popup() entries hold lists. A popup's own prompt comes last,
    // after its list, which is easy to mistake for the prompt of its last item.
    return {
        IDR_MAIN_MENU,
        {
            popup("File",
                  {
                      item(ID_OPEN, "&Open"),
                      item(ID_LOAD_STN_FILE, "Load Stn File",
                           "Read stn file and interpolate on stn to (east,north,elevation)."),
                      item(ID_SAVE, "&Save"),
                      item(ID_SAVE_AS, "Save &As"),
                  }),
            item(ID_EDIT_SURVEY_CFG, "Edit Survey Cfg"),
            item(ID_REVIEW_DATA, "Review Data", "Review data pseudosections or sounding curves."),
            popup("Drop Data",
                  {
                      item(ID_AUTO_SKIP, "Auto Skip", "Automattically set skip flags for Zxy, Zyx, Zvec and Zdt data."),
                      item(ID_DROP_SKIPPED_DATA, "Drop Skipped Data", "Irreversibly drop skipped data from data set."),
                      item(ID_WINDOW_DATA_AND_DROP, "Window Data and Drop", "Window data and drop outliers."),
                  },
                  "Drop Data"),
            item(ID_MERGE_NS_CS, "&Merge NS and CS Data", "Merge NS and CS data into unified soundings."),
            popup("Static Corrections",
                  {
                      item(ID_STACK_STATIC_CORRECTIONS, "Stack Static Corrections",
                           "Sets source apparent resistivity to current filtered or corrected values."),
                      item(ID_ARS_CORRECTION, "Use OKAPI *ARS.csv File", "Apply OKAPI *arc.csv static corrections"),
                      item(ID_USE_STC_FILE, "Use *.STC File", "Read static correction offsets from a *.stc file."),
                      item(ID_TRIMMED_MOVING_AVERAGE, "Trimmed Moving Average",
                           "Apply a five-point robust moving average to high frequency data to estimate static "
                           "offsets."),
                      item(ID_FIXED_LENGTH_MOVING_AVERAGE, "Fixed-Length Moving Average",
                           "Apply a fixed-length moving average to high frequency data to estimate static offsets."),
                      item(ID_ADAPTIVE_MOVING_AVERAGE, "Adaptive Moving Average",
                           "Apply an adaptive moving average to high frequency data to estimate static offsets."),
                  },
                  "Apply static corrections."),
            item(ID_DPLUS_INTERPOLATION, "D+  Interpolation"),
            item(ID_PLOT_CURVES, "Plot Curves", "Plot sounding data curves."),
            popup("Remedial Action",
                  {
                      item(ID_ZMAG_FROM_PHASE, "|Z| from smoothed phase(Z)",
                           "Estimate |Z| from Hilbert transform of smoothed phase(Z)"),
                      item(ID_ROBUST_2D_FILTER, "Robust 2D Smoothing Filter",
                           "Apply a 2d robust moving average over stn # and frequency."),
                      item(ID_CORRECT_CAPACITIVE_COUPLING, "Correct capacitive coupling",
                           "Estimate and correct for setup wire to ground capacitive coupling."),
                      item(ID_RESCALE_STATIONS, "Rescale station numbers",
                           "Shift and scale trk and client station numbers."),
                      item(ID_LATLON_FROM_UTM, "Set station lat,lon from UTM east,north",
                           "Caculate station latitude and longitude from UTM meters eastings and northings."),
                      item(ID_SHIFT_EY_STATIONS, "Shift Ey stations", "Shift Ey trk station numbers."),
                      item(ID_REVIEW_CSAMT_H, "Review CSAMT H Data", "QC CS Real(H) & Imag(H) sections."),
                      item(ID_CORRECT_H_AZIMUTH, "Correct CSAMT H Azimuth",
                           "Fix CSAMT H component azimuths, if possible."),
                      item(ID_REVIEW_SYNC, "Review CSAMT synchronization",
                           "View phase(E) and phase(H) pseudosections to verify synchronization."),
                  }),
            item(ID_EXIT, "E&xit"),
        }};
}

// Curve review (30002) and station review (30004).
kit::MenuTemplate review_menu(int id) {
    // One layout serves both bars, so an edit here changes curve review and station review
    // together. If one of them needs a command of its own, it needs its own builder.
    return {id,
            {
                item(ID_SAVE, "Save Data", "Save data to files."),
                item(ID_EXIT, "Exit Review", "Exit data review"),
            }};
}

// Shared by the pseudosection and synchronization menus, so a change of wording shows in both; the
// survey configuration menu words its zoom prompt itself. item() takes a std::string, so each menu
// item gets its own copy of the text.
const char* const ZoomInBoxPrompt = "Click to set rubber-band-box corner, then drag to select  zoom-in area.";

kit::MenuTemplate pseudosection_menu() {
    // The 1000*pi mrad of the phase flip is pi radians, half a turn, which amounts to reversing
    // the sign of the impedance.
    return {IDR_PSEUDOSECTION_MENU,
            {
                item(ID_ZOOM_IN, "Zoom In", ZoomInBoxPrompt),
                item(ID_ZOOM_ALL, "Zoom All", "Return to default plot extent."),
                item(ID_PAN_LEFT, "Pan Left"),
                item(ID_PAN_RIGHT, "Pan Right"),
                item(ID_EXPORT_PNG, "Export PNG", "Export pseudosection plot to a png plot file."),
                item(ID_FLIP_Z_PHASE, "Flip Z phase", "Flip impedance phase by 1000*pi mrad."),
                item(ID_SAVE, "Save Data", "Save edited data in files."),
                item(ID_EXIT, "Exit Review", "Exit data quality review."),
            }};
}

kit::MenuTemplate survey_config_menu() {
    // The only bar with a Zoom Back command, and the only one without ID_EXIT.
    return {IDR_SURVEY_CONFIG_MENU,
            {
                item(ID_ZOOM_IN, "Zoom In", "Select new plot extent with a rubber-band box"),
                item(ID_ZOOM_BACK, "Zoom Back", "Zoom back by a factor of two."),
                item(ID_ZOOM_ALL, "Zoom All", "Return to derfault plot extent."),
            }};
}

kit::MenuTemplate sync_review_menu() {
    // Saving has its own id, ID_SYNC_SAVE_DATA, rather than the ID_SAVE of the other review bars,
    // because its prompt promises to save and leave in one step. ID_EXIT is here the way out that
    // drops the changes, so the two must stay distinct. The export command keeps the ID_EXPORT_PNG
    // of the pseudosection menu although it sits one level deeper, in a popup.
    return {IDR_SYNC_REVIEW_MENU,
            {
                item(ID_ZOOM_IN, "Zoom In", ZoomInBoxPrompt),
                separator(),
                item(ID_ZOOM_ALL, "Zoom All", "Return to default plot extent."),
                separator(),
                item(ID_PAN_LEFT, "Pan Left"),
                separator(),
                item(ID_PAN_RIGHT, "Pan Right"),
                separator(),
                item(ID_FLIP_TX_POLARITY, "Flip Tx Polarity", "Flip E and H polarity"),
                separator(),
                popup("Export  Plot",
                      {
                          item(ID_EXPORT_PNG, "Export  Plot to PNG",
                               "Export phase(E) + phase(H) pseudosection plot to png file."),
                      }),
                separator(),
                item(ID_SYNC_SAVE_DATA, "Save Data", "Save modified data in files.and exit review"),
                separator(),
                item(ID_EXIT, "Exit Review", "Exit synchronization review without saving changes."),
            }};
}

kit::MenuTemplate h_field_menu() {
    // These items carry no prompts, and ID_UPDATE_DATA stands where the other review bars have a
    // save command.
    return {IDR_H_FIELD_MENU,
            {
                item(ID_ZOOM_IN, "Zoom In"),
                item(ID_ZOOM_ALL, "Zoom All"),
                item(ID_PAN_LEFT, "Pan Left"),
                item(ID_PAN_RIGHT, "Pan Right"),
                item(ID_UPDATE_DATA, "Update Data"),
                item(ID_EXIT, "Exit Review"),
            }};
}

}  // namespace

std::vector<kit::MenuTemplate> program_menus() {
    // The order has no effect on lookup, since resource_table() files each menu under its id. Two
    // menus with the same id would leave just the later one in the table.
    return {
        main_menu(),          review_menu(IDR_CURVE_REVIEW_MENU),
        pseudosection_menu(), review_menu(IDR_STATION_REVIEW_MENU),
        survey_config_menu(), sync_review_menu(),
        h_field_menu(),
    };
}

}  // namespace kestrel
