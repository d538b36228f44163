/*
 * Offers three drop-downs, for datum, zone and hemisphere, followed by two notes on the units the
 * stations must use. The choices are not part of the template, so they have to be filled in by the
 * code that shows it.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Verify UTM Datum and Zone". Its caller runs the message loop, so the buttons
// report themselves as messages instead of closing the dialog.
kit::DialogTemplate dialog_136() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_VERIFY_UTM;
    d.caption = "Verify UTM Datum and Zone";
    d.width = 240;
    d.height = 128;
    // The drop-down heights are not row spacing: the zone list would reach 26 + 120 = 146 in a
    // dialog 128 high. In the units note the two adjacent literals join into one string, so the
    // space after "longitude" has to stay.
    d.controls = {
        control(IDF_VERIFY_UTM_DATUM_LABEL, ControlType::Label, 8, 10, 40, 10, "Datum"),
        control(IDF_VERIFY_UTM_DATUM, ControlType::DropDown, 52, 8, 180, 120),
        control(IDF_VERIFY_UTM_ZONE_LABEL, ControlType::Label, 8, 28, 40, 10, "UTM Zone"),
        control(IDF_VERIFY_UTM_ZONE, ControlType::DropDown, 52, 26, 80, 120),
        control(IDF_VERIFY_UTM_HEMISPHERE, ControlType::DropDown, 140, 26, 50, 40),
        control(IDF_VERIFY_UTM_NOTE_UNITS, ControlType::Label, 8, 48, 224, 20,
                "Station location eastings and northings must be in UTM meters to get valid latitude and longitude "
                "values."),
        control(IDF_VERIFY_UTM_NOTE_CANCEL, ControlType::Label, 8, 72, 224, 20,
                "Cancel if station eastings and northings are not UTM m"),
        without_closing(continue_button(IDF_VERIFY_UTM_CONTINUE, 62, 106)),
        without_closing(cancel_button(IDF_VERIFY_UTM_CANCEL, 128, 106)),
    };
    return d;
}

}  // namespace kestrel
