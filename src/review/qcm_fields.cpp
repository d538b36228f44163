/*
 * Moves the configuration fields between the survey header and the dialog, and keeps the header's
 * values within usable ranges. ConfigFields works directly on the survey: put() shows it,
 * put_lengths() refreshes the transmitter columns that depend on the length unit or on a centre,
 * and read() writes back what the user entered. raise_levels() then compares the header with a
 * copy of its earlier state and marks the keys. The UTM zone is held as one signed number,
 * negative in the south, but shown as two lists, and the zone helpers convert between the two.
 */
#include "review/qcm_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "foundation/enm_data.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"
#include "review/qcm_review.h"

namespace kestrel {

namespace {

constexpr double Big = 9.9E9;
// The transmitter grid shows at most this many rows; further transmitters are neither shown, read
// nor clamped here.
constexpr int GridRows = 4;
constexpr std::size_t CfgTextLength = 128;

// Keeps the sign while forcing a least size: -0.0004 with magnitude 0.001 gives -0.001. Zero of
// either sign becomes positive.
double at_least(double v, double magnitude) {
    return std::fabs(v) < magnitude ? std::copysign(magnitude, v == 0.0 ? 1.0 : v) : v;
}

// The zone list: "no zone" at its head, then the zones 1 to 60.
constexpr int MaxZone = 60;

std::vector<std::string> zone_labels() {
    std::vector<std::string> z = {"no zone"};
    for (int k = 1; k <= MaxZone; ++k) z.push_back(qcm_zone_label(k));
    return z;
}

// Position in the zone list, counted from 1, where "no zone" is the first entry: zones 33 and -33
// both give 34, and 0 gives 1.
int zone_entry(int zone) { return std::min(std::abs(zone), MaxZone) + 1; }

// Reverses zone_entry with the hemisphere list's choice, 2 being South: entry 34 gives 33 or -33.
// Without a zone the hemisphere is not kept, as 0 has no sign.
int zone_of_entry(int entry, int hemisphere) {
    if (entry <= 1) return 0;
    return hemisphere == 2 ? 1 - entry : entry - 1;
}

// The form in which datums are compared and stored, so that surrounding blanks do not count as a
// change.
std::string datum_text(std::string_view datum) { return str_cut(str_trim(datum), 32); }

}  // namespace

// Brings the header and the grid's transmitters into range in place. put() passes the length unit
// and ZPositive to its lists as they stand, so they must already be in range by then.
void qcm_clamp_header(Survey& sv) {
    CSLineRecord& h = sv.CSLine;
    for (double* v : {&h.Line_Number, &h.Stn_TrkBeg, &h.Stn_TrkInc, &h.Stn_Beg, &h.Stn_Inc, &h.Stn_Left, &h.Stn_Right})
        *v = std::clamp(*v, -Big, Big);
    // A step keeps its direction but may not be zero, because qcm_station_count divides by
    // Stn_Inc.
    h.Stn_TrkInc = at_least(h.Stn_TrkInc, 0.001);
    h.Stn_Inc = at_least(h.Stn_Inc, 0.001);
    // Missing azimuths are left alone, since the remainder would turn their marker into a
    // plausible angle. fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
    if (is_present(h.Line_Azimuth)) h.Line_Azimuth = std::fmod(h.Line_Azimuth, 360.0f);
    if (is_present(h.XAzimuth)) h.XAzimuth = std::fmod(h.XAzimuth, 360.0f);
    h.ZPositive = std::clamp(h.ZPositive, 1, 2);
    h.Survey_UTMZone = std::clamp(h.Survey_UTMZone, -60, 60);
    h.Unit_Length = std::clamp(h.Unit_Length, 1, 2);
    h.Unit_Phase = std::clamp(h.Unit_Phase, 1, 2);
    h.Unit_E = std::clamp(h.Unit_E, 1, 6);
    h.Unit_B = std::clamp(h.Unit_B, 1, 6);
    // Every transmitter the grid edits.
    for (int n = 0; n < std::min(GridRows, sv.NCSTx); ++n) {
        CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(n)];
        tx.Tx_TrkStn = std::clamp(tx.Tx_TrkStn, -Big, Big);
        for (double& c : tx.Tx_Center) c = std::clamp(c, -Big, Big);
        tx.Tx_Length = std::clamp(tx.Tx_Length, 0.01f, 1.0E6f);
        tx.Tx_Azimuth = std::fmod(tx.Tx_Azimuth, 360.0f);
    }
}

// One curve with a positive Tx_TrkStn is enough; a survey without curves gives false.
bool qcm_controlled_source(const Survey& sv) {
    for (int i = 0; i < sv.NMTD; ++i)
        if (sv.hMTD[static_cast<std::size_t>(i)].Tx_TrkStn > 0.0) return true;
    return false;
}

// Stations from left to right with both ends counted: 0 to 1000 in steps of 50 gives 21. The
// absolute value allows lines that run downwards. Stn_Inc must not be zero.
int qcm_station_count(const CSLineRecord& h) {
    if (!is_present(h.Stn_Left) || !is_present(h.Stn_Right)) return 0;
    const double n = std::fabs((h.Stn_Right - h.Stn_Left) / h.Stn_Inc);
    // Capped one below the largest int, so that adding 1 cannot overflow.
    return static_cast<int>(std::min(std::nearbyint(n), 2147483646.0)) + 1;
}

void ConfigFields::put_projection() {
    kit::put_string(IDF_CFG_DATUM, str_trim(h_.Survey_Datum));
    kit::put_list(IDF_CFG_ZONE, zone_labels(), zone_entry(h_.Survey_UTMZone));
    kit::put_list(IDF_CFG_HEMISPHERE, {"North", "South"}, h_.Survey_UTMZone < 0 ? 2 : 1);
}

void ConfigFields::put() {
    const std::pair<int, const std::string*> texts[] = {
        {IDF_CFG_JOB_NAME, &h_.Job_Name},   {IDF_CFG_JOB_AREA, &h_.Job_Area},     {IDF_CFG_JOB_FOR, &h_.Job_For},
        {IDF_CFG_JOB_BY, &h_.Job_By},       {IDF_CFG_JOB_NUMBER, &h_.Job_Number}, {IDF_CFG_JOB_DATE, &h_.Job_Date},
        {IDF_CFG_LINE_NAME, &h_.Line_Name}, {IDF_CFG_DATUM, &h_.Survey_Datum}};
    for (const auto& [id, t] : texts) kit::put_string(id, str_trim(*t));
    // Clamped for display alone; the header keeps its value until read() takes a selection.
    kit::put_list(IDF_CFG_ARRAY, {"Scalar", "Vector", "Tensor"}, std::clamp(h_.Survey_Array, 1, 3));
    kit::put_list(IDF_CFG_LENGTH_UNIT, {"m", "ft"}, h_.Unit_Length);
    for (const auto& [id, v] : numbers()) kit::put_real(id, *v);
    kit::put_real(IDF_CFG_LINE_AZIMUTH, h_.Line_Azimuth);
    kit::put_real(IDF_CFG_X_AZIMUTH, h_.XAzimuth);
    kit::put_list(IDF_CFG_Z_POSITIVE, {"up", "down"}, h_.ZPositive);
    kit::put_checkbox(IDF_CFG_UTM, h_.UTMStn == 1);
    put_projection();
    kit::put_integer(IDF_CFG_STN_COUNT, qcm_station_count(h_));
    const int rows = std::min(GridRows, sv_.NCSTx);
    kit::grid_set_rows(IDF_CFG_TX_GRID, rows);
    // Without a controlled source the grid is greyed and its cells stay unfilled; read() skips it
    // on the same flag.
    if (!cs_) {
        kit::set_field_state(IDF_CFG_TX_GRID, kit::FieldState::Greyed);
        return;
    }
    for (int n = 0; n < rows; ++n) {
        const CSTxRecord& tx = sv_.hCSTx[static_cast<std::size_t>(n)];
        kit::grid_put_real(IDF_CFG_TX_GRID, 1, n + 1, tx.Tx_TrkStn);
        kit::grid_put_real(IDF_CFG_TX_GRID, 3, n + 1, tx.Tx_Azimuth);
        kit::grid_put_real(IDF_CFG_TX_GRID, 4, n + 1, tx.Tx_Center[0]);
        kit::grid_put_real(IDF_CFG_TX_GRID, 5, n + 1, tx.Tx_Center[1]);
    }
    // Fills columns 2, 6 and 7, which put() leaves out above.
    put_lengths();
}

// Lengths are held in metres and divided by the unit's size for display, so the column header has
// to change together with the numbers. Columns 6 and 7 give distance and direction from the centre
// (ce, cn), or are blanked when there is none.
void ConfigFields::put_lengths(bool have_centre, double ce, double cn) {
    if (!cs_) return;
    kit::grid_set_column_header(IDF_CFG_TX_GRID, 2, "Length (" + length_unit_label(h_.Unit_Length) + ")");
    for (int n = 0; n < std::min(GridRows, sv_.NCSTx); ++n) {
        const CSTxRecord& tx = sv_.hCSTx[static_cast<std::size_t>(n)];
        kit::grid_put_real(IDF_CFG_TX_GRID, 2, n + 1, tx.Tx_Length / metres_per_length_unit(h_.Unit_Length));
        // A natural source has no place: no separation from it.
        if (!have_centre || tx.Tx_Type == 1) {
            kit::grid_put_string(IDF_CFG_TX_GRID, 6, n + 1, "");
            kit::grid_put_string(IDF_CFG_TX_GRID, 7, n + 1, "");
            continue;
        }
        const double de = tx.Tx_Center[0] - ce, dn = tx.Tx_Center[1] - cn;
        const double sep = std::hypot(de, dn);
        kit::grid_put_real(IDF_CFG_TX_GRID, 6, n + 1, sep);
        // Degrees from the second coordinate's axis towards the first, between -180 and 180: de
        // 100 with dn 0 gives 90. A transmitter practically on the centre has no direction and
        // shows 0.
        kit::grid_put_real(IDF_CFG_TX_GRID, 7, n + 1, sep <= 1.0E-6 ? 0.0 : 57.29578 * std::atan2(de, dn));
    }
}

// Takes over the fields one at a time; one that cannot be read leaves the header's value as it
// was.
void ConfigFields::read() {
    // Reports on the latest kit call, so it must be asked straight after each get, before another
    // call.
    const auto ok = [] { return kit::last_error() == kit::NoError; };
    const std::pair<int, std::string*> texts[] = {
        {IDF_CFG_JOB_NAME, &h_.Job_Name},  {IDF_CFG_JOB_AREA, &h_.Job_Area},     {IDF_CFG_JOB_FOR, &h_.Job_For},
        {IDF_CFG_JOB_BY, &h_.Job_By},      {IDF_CFG_JOB_NUMBER, &h_.Job_Number}, {IDF_CFG_JOB_DATE, &h_.Job_Date},
        {IDF_CFG_LINE_NAME, &h_.Line_Name}};
    for (const auto& [id, t] : texts) {
        const std::string v = kit::get_string(id);
        if (ok())
            *t = str_cut(str_trim(v), id == IDF_CFG_JOB_NUMBER || id == IDF_CFG_JOB_DATE || id == IDF_CFG_LINE_NAME
                                          ? 16
                                          : CfgTextLength);
    }
    const auto choice = [&](int id, int& into) {
        const int v = kit::get_list_selection(id);
        // Without a selection the old value stays.
        if (ok() && v >= 1) into = v;
    };
    choice(IDF_CFG_ARRAY, h_.Survey_Array);
    // Has to come before the grid is read, because the lengths there are converted to metres with
    // this unit.
    choice(IDF_CFG_LENGTH_UNIT, h_.Unit_Length);
    for (const auto& [id, v] : numbers()) {
        double x = 0.0;
        if (kit::get_real(id, x) && ok()) *v = x;
    }
    // Kept apart from numbers() because these two are floats, while the kit reads into a double.
    for (auto [id, v] :
         {std::pair(IDF_CFG_LINE_AZIMUTH, &h_.Line_Azimuth), std::pair(IDF_CFG_X_AZIMUTH, &h_.XAzimuth)}) {
        double x = 0.0;
        if (kit::get_real(id, x) && ok()) *v = static_cast<float>(x);
    }
    choice(IDF_CFG_Z_POSITIVE, h_.ZPositive);
    h_.Stn_TrkInc = at_least(h_.Stn_TrkInc, 0.01);
    h_.Stn_Inc = at_least(h_.Stn_Inc, 0.01);
    if (cs_)
        for (int n = 0; n < std::min(GridRows, sv_.NCSTx); ++n) {
            CSTxRecord& tx = sv_.hCSTx[static_cast<std::size_t>(n)];
            double v = 0.0;
            if (kit::grid_get_real(IDF_CFG_TX_GRID, 1, n + 1, v) && ok()) tx.Tx_TrkStn = v;
            if (kit::grid_get_real(IDF_CFG_TX_GRID, 2, n + 1, v) && ok())
                tx.Tx_Length = static_cast<float>(v * metres_per_length_unit(h_.Unit_Length));
            if (kit::grid_get_real(IDF_CFG_TX_GRID, 3, n + 1, v) && ok()) tx.Tx_Azimuth = static_cast<float>(v);
            if (kit::grid_get_real(IDF_CFG_TX_GRID, 4, n + 1, v) && ok()) tx.Tx_Center[0] = v;
            if (kit::grid_get_real(IDF_CFG_TX_GRID, 5, n + 1, v) && ok()) tx.Tx_Center[1] = v;
        }
    // Tests the flag as it stood before this read, since the checkbox is taken last. With it off,
    // the datum and zone fields are ignored and the header keeps its own.
    if (h_.UTMStn == 1) {
        const std::string datum = datum_text(kit::get_string(IDF_CFG_DATUM));
        // Stored only when it differs in the compared form, so a datum longer than 32 characters
        // is not shortened just by reading the dialog.
        if (ok() && datum != datum_text(h_.Survey_Datum)) h_.Survey_Datum = datum;
        // Both start from the header's zone, so a list that cannot be read keeps its half of the
        // old value.
        int entry = zone_entry(h_.Survey_UTMZone), hemisphere = h_.Survey_UTMZone < 0 ? 2 : 1;
        choice(IDF_CFG_ZONE, entry);
        choice(IDF_CFG_HEMISPHERE, hemisphere);
        h_.Survey_UTMZone = zone_of_entry(entry, hemisphere);
    }
    const bool utm = kit::get_checkbox(IDF_CFG_UTM);
    if (ok()) h_.UTMStn = utm ? 1 : 0;
}

// `entry` is the header to compare against. The listed keys go to level 3, except that datum,
// zone, XAzimuth and ZPositive stay as they are when their level is not above 0 and their value
// has not changed. An XAzimuth at level 0 thus stays at 0 until it is edited, while one at level 1
// goes to 3 even unedited.
void ConfigFields::raise_levels(const CSLineRecord& entry) {
    using L = CSLineRecord;
    const auto unchanged = [&](int w) {
        switch (w) {
            case L::LSurveyDatum: return datum_text(h_.Survey_Datum) == datum_text(entry.Survey_Datum);
            case L::LSurveyUTMZone: return h_.Survey_UTMZone == entry.Survey_UTMZone;
            case L::LXAzimuth: return h_.XAzimuth == entry.XAzimuth;
            case L::LZPositive: return h_.ZPositive == entry.ZPositive;
            default: return false;
        }
    };
    for (int w : {L::LJobName,     L::LJobArea,   L::LJobFor,     L::LJobBy,       L::LJobNumber,   L::LJobDate,
                  L::LSurveyArray, L::LLineName,  L::LLineNumber, L::LLineAzimuth, L::LStnTrkBeg,   L::LStnTrkInc,
                  L::LStnBeg,      L::LStnInc,    L::LStnLeft,    L::LStnRight,    L::LSurveyDatum, L::LSurveyUTMZone,
                  L::LXAzimuth,    L::LZPositive, L::LUnitLength}) {
        int& level = h_.KeyLevel[static_cast<std::size_t>(w)];
        if (level > 0 || !unchanged(w)) level = 3;
    }
}

// Pairs each field with its place in the header. put() and read() both go through this list, so a
// number added here is shown and read back alike. The pointers lead into h_ itself.
std::vector<std::pair<int, double*>> ConfigFields::numbers() {
    return {{IDF_CFG_LINE_NUMBER, &h_.Line_Number}, {IDF_CFG_TRK_BEG, &h_.Stn_TrkBeg},
            {IDF_CFG_TRK_INC, &h_.Stn_TrkInc},      {IDF_CFG_STN_BEG, &h_.Stn_Beg},
            {IDF_CFG_STN_INC, &h_.Stn_Inc},         {IDF_CFG_STN_LEFT, &h_.Stn_Left},
            {IDF_CFG_STN_RIGHT, &h_.Stn_Right}};
}

// Zones are 6 degrees wide, counted eastwards from 180 W: zone 1 gives 180:174W, zone 30 gives
// 6:0W, zone 31 gives 0:6E and zone 60 gives 174:180E. The numbers are padded to a fixed width.
std::string qcm_zone_label(int k) {
    const int lo = k <= 30 ? 186 - 6 * k : 6 * k - 186;
    const int hi = k <= 30 ? 180 - 6 * k : 6 * k - 180;
    char s[32];
    std::snprintf(s, sizeof s, "%2d  %3d:%3d%c", k, lo, hi, k <= 30 ? 'W' : 'E');
    return s;
}

}  // namespace kestrel
