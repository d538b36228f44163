// Dialog 112 "CSAMT/NSAMT survey configuration": its controls that show the
// line header and the transmitters, shared by Edit Survey Cfg's window and
// the plain form.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

// Keeps the header's numbers and the edited transmitters inside what the
// dialog's fields hold.
void qcm_clamp_header(Survey& sv);
// True when any curve has a transmitter station (a controlled source).
bool qcm_controlled_source(const Survey& sv);
// Held inside the integer field: missing ends or a span of more stations
// than an int holds do not overflow it.
int qcm_station_count(const CSLineRecord& h);

// The controls of dialog 112 that show the header and the transmitters.
class ConfigFields {
public:
    ConfigFields(Survey& sv, bool cs) : sv_(sv), h_(sv.CSLine), cs_(cs) {}

    // The fields a station file can change: datum, zone and hemisphere.
    void put_projection();
    // Every field from the header and the transmitters.
    void put();

    // Column 2 in the length unit shown, and the separations of the
    // controlled-source transmitters from the receivers' centre.
    void put_lengths(bool have_centre = false, double ce = 0.0, double cn = 0.0);

    // Back into the header and the transmitters: each field that holds a
    // valid value. The datum and the zone are taken only when the user
    // changed them from what the header holds.
    void read();

    // After Continue: the header's fields count as the user's (source level
    // 3). The datum, the zone, the x azimuth and the sense of z only when a
    // source gave them or the user changed them from `entry` (the header as
    // the editor began): a save writes those by their levels, and none that
    // nobody gave.
    void raise_levels(const CSLineRecord& entry);

private:
    Survey& sv_;
    CSLineRecord& h_;
    bool cs_;

    std::vector<std::pair<int, double*>> numbers();
};

}  // namespace kestrel
