// "Edit Survey Cfg": the line header and the transmitter table edited in
// dialog 112 "CSAMT/NSAMT survey configuration" beside a plan map of the
// survey, with its own zoom menu; a station file can be read into the
// survey and every receiver given the default component orientation.
#pragma once

#include <string>

#include "interaction/cft_data.h"
#include "review/qcm_map.h"
#include "survey/mtd_data.h"
#include "survey/stn_file.h"

namespace kestrel {

// `stn_file` is the station file's path, in and out. Status 0 after
// Continue (the header's edited fields take source level 3, and the
// orientations nobody gave follow the header's default), 2 after Cancel
// (the header, transmitters and stations as they were, but for the
// orientations the default button set, which stay with the x azimuth and
// sense of z they were set from), 3 when the main window is to close.
// `changed` is set when the survey keeps changes whatever the status.
int QCM_Review(Survey& sv, StationFile& stn, const ColourFillTable& cft, std::string& stn_file, bool& changed);

// The same dialog as a plain form without the map: the header and the
// transmitters shown and, on Continue, read back. Status 0 Continue, 2
// Cancel, 3 when the main window is to close.
int CSLine_Dialog00(Survey& sv);

// The zone list entry of dialog 112: " 1  180:174W" .. "60  174:180E".
std::string qcm_zone_label(int zone);

}  // namespace kestrel
