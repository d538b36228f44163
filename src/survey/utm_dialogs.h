// The dialogs of the geodesy: the datum matching a user's text (dialog 142)
// and the check of datum and zone (dialog 136).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "numerics/utm_math.h"

namespace kestrel {

// The position of the datum closest to a user's datum text (utm_match_datum);
// when the match is not exact, dialog 142 lets the user choose. Status 0, or 2
// when the user cancelled (the position is then the closest match).
void utm_set_iutmdatum(const DatumList& list, std::string_view datum_text, int& position, int& status);

// Dialog 142 "Select matching datum": position in (proposed) and out (chosen).
// Status 0 on Continue, 2 on Cancel.
void UTM_Set_iUTMDatum_Dialog(std::span<const std::string> names, std::string_view datum_text, int& position,
                              int& status);

// Dialog 136 "Verify UTM Datum and Zone": the user confirms or changes the datum
// (DatumTable row), the zone and the hemisphere; changing the zone rebuilds the
// list for that zone's band. Status 0 on Continue, 2 on Cancel, 3 when the
// dialog window was closed; Cancel and close leave datum, zone and list as they
// were.
void UTM_Verify_Zone(DatumList& list, int& datum, int& zone, int& status);

}  // namespace kestrel
