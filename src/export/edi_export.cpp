/*
 * Writes a survey as EDI files once its receivers are placed, a UTM zone is settled and the user
 * has confirmed the header. EDI_Write runs these steps in that order and stops at the first
 * nonzero status, so no file is begun before all of them succeed. settle_zone leaves the zone in
 * the settings and fills the datum list, which the header dialog needs. The dialog edits survey
 * header, settings and path in place, so typed values remain there even after Cancel. The writing
 * itself works on a copy of the survey.
 */
#include "export/edi_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

#include "base/edit_format.h"
#include "export/edi_latlon.h"
#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "foundation/time_util.h"
#include "interaction/dialog_fields.h"
#include "interaction/igr_util.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "numerics/utm_math.h"
#include "survey/stn_merge.h"
#include "survey/utm_dialogs.h"

namespace kestrel {

namespace {

constexpr double MaxReference = 9.9E9;
// stations_from_utm shows the dialog again at this same place after hiding it.
constexpr int DialogX = 1, DialogY = 24;

// Month, day and two-digit year of a date text, or of today when it does
// not read as one.
struct Date {
    int month = 1, day = 1, year = 0;
};

Date date_of(const std::string& text) {
    // jday stays 0 when the text holds neither separator, and any value not above 0 leads to
    // today's date. A dash is looked for first and selects the year-first reading, a slash the
    // month-first one.
    int jday = 0, status = 0;
    if (text.find('-') != std::string::npos)
        jday_from_syyyymmdd(text, 0, jday, status);
    else if (text.find('/') != std::string::npos)
        jday_from_smmddyyyy(text, 0, jday, status);
    Date d;
    if (jday > 0) {
        int y = 0;
        jday_to_iyyyymmdd(jday, y, d.month, d.day);
        d.year = y % 100;
        return d;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, so a tm_year of 124 gives the two-digit year 24.
    d.month = std::max(local.tm_mon + 1, 1);
    d.day = std::max(local.tm_mday, 1);
    d.year = local.tm_year % 100;
    return d;
}

std::string date_text(const Date& d) {
    char s[16];
    // Month, day and year come from fields without a range check; snprintf cuts whatever does not
    // fit the buffer.
    std::snprintf(s, sizeof s, "%02d/%02d/%02d", d.month, d.day, d.year);
    return s;
}

std::vector<std::string> zone_list() { return {UTMZoneLabels.begin(), UTMZoneLabels.end()}; }

// The modeless header dialog. Most entries go straight into the survey header and the settings
// each time a field changes, while the date, the UTM switch, the datum name and the file name live
// in members. run() moves the first three of those into the header when the loop has ended, and
// read_back rebuilds the path from the file name.
class HeaderDialog {
public:
    HeaderDialog(Survey& sv, EdiSettings& s, DatumList& datums, std::string& path)
        : sv_(sv), h_(sv.CSLine), s_(s), datums_(datums), path_(path) {}

    int run() {
        // The path is split where the file name starts, so that folder_ + name_ gives a full path
        // again after the name was edited.
        const int split = index_fname(path_);
        folder_ = path_.substr(0, static_cast<std::size_t>(split));
        name_ = str_cut(path_.substr(static_cast<std::size_t>(split)), 64);
        date_ = date_of(h_.Job_Date);
        // Brings the azimuth into 0 up to 360, negative input included: -30 becomes 330, and 725
        // becomes 5.
        h_.XAzimuth = std::fmod(std::fmod(h_.XAzimuth, 360.0f) + 360.0f, 360.0f);
        utm_ = h_.UTMStn;
        if (utm_ == 0) s_.iRefAtStn = 0;
        int position = 1, status = 0;
        // position is the 1-based place in the list offered to the user, while iEdiDatum is the
        // datum's own row; datums_.row() leads from one to the other.
        utm_set_iutmdatum(datums_, h_.Survey_Datum, position, status);
        s_.iEdiDatum = datums_.row(position);
        datum_text_ = datums_.sDatumList[static_cast<std::size_t>(position - 1)];
        s_.iEdiZone = h_.Survey_UTMZone;
        // The sign of the zone carries the hemisphere, negative for south, so only its magnitude
        // is limited. Zone 0 becomes 1.
        const int magnitude = std::clamp(std::abs(s_.iEdiZone), 1, NUTMZones);
        s_.iEdiZone = s_.iEdiZone < 0 ? -magnitude : magnitude;
        s_.dRefENZ[1] = s_.iEdiZone < 0 ? 10000.0 : 0.0;
        for (double& v : s_.dRefENZ) v = std::clamp(v, -MaxReference, MaxReference);
        clamp_dms(s_.RefLonDMS, 180);
        clamp_dms(s_.RefLatDMS, 90);

        WindowScope scope;
        kit::dialog_load(IDD_EDI_HEADER);
        scope.enable(kit::FieldChanged);
        put_all();
        update();
        kit::dialog_show(kit::Show::Modeless, DialogX, DialogY);
        inqwinterror("EDI_Verify_Header 1210");

        WindowLoop loop;
        loop.window = -1;
        loop.message = [this](const kit::Message& m, int& st) { return message(m, st); };
        const int result = run_window_loop(loop);
        // The date reaches the survey on Continue alone. The UTM switch, datum and zone below are
        // stored after Cancel too.
        if (result == 0) {
            h_.Job_Date = date_text(date_);
            h_.KeyLevel[CSLineRecord::LJobDate] = 3;
        }
        h_.UTMStn = utm_;
        h_.Survey_Datum = str_cut(datum_text_, 32);
        h_.Survey_UTMZone = s_.iEdiZone;
        h_.KeyLevel[CSLineRecord::LSurveyDatum] = 3;
        h_.KeyLevel[CSLineRecord::LSurveyUTMZone] = 3;
        // A reference at each station needs UTM positions and a file per station. The check is
        // repeated here because the boxes can be ticked in any order.
        if (utm_ == 0 || s_.iOneFilePerStn == 0) s_.iRefAtStn = 0;
        if (kit::dialog_loaded(IDD_EDI_HEADER)) {
            kit::dialog_select(IDD_EDI_HEADER);
            kit::dialog_unload();
        }
        inqwinterror("EDI_Verify_Header 1390");
        return result;
    }

private:
    Survey& sv_;
    // An alias of the header inside sv_, so whatever is read into it changes the survey at once.
    CSLineRecord& h_;
    EdiSettings& s_;
    DatumList& datums_;
    std::string& path_;
    std::string folder_, name_, datum_text_;
    Date date_;
    int utm_ = 1;
    // With the four values below, the input of the last conversion, by which convert_reference
    // sees that nothing has changed.
    bool converted_ = false;
    int last_datum_ = 0, last_zone_ = 0;
    double last_east_ = 0.0, last_north_ = 0.0;

    static void clamp_dms(Dms& d, int max_degrees) {
        d.degrees = std::clamp(d.degrees, 0, max_degrees);
        d.minutes = std::clamp(d.minutes, 0, 60);
        d.seconds = std::clamp(d.seconds, 0.0f, 60.0f);
    }

    void put_lists() {
        // iutmdatumtodatumlist turns the datum row back into its place in the list, the reverse of
        // datums_.row().
        kit::put_list(IDF_EDI_DATUM, datums_.sDatumList, iutmdatumtodatumlist(datums_, s_.iEdiDatum));
        kit::put_list(IDF_EDI_ZONE, zone_list(), std::abs(s_.iEdiZone));
        kit::put_list(IDF_EDI_HEMISPHERE, {HemisphereLabels.begin(), HemisphereLabels.end()}, s_.iEdiZone < 0 ? 2 : 1);
    }

    void put_dms() {
        kit::put_integer(IDF_EDI_LON_DEG, s_.RefLonDMS.degrees);
        kit::put_integer(IDF_EDI_LON_MIN, s_.RefLonDMS.minutes);
        kit::put_real(IDF_EDI_LON_SEC, s_.RefLonDMS.seconds);
        // Entry 1 stands for the negative sign, west here and south below; read_back turns the
        // entries into signs by the same rule.
        kit::put_list(IDF_EDI_LON_EW, {"W", "E"}, s_.RefLonDMS.sign < 0 ? 1 : 2);
        kit::put_integer(IDF_EDI_LAT_DEG, s_.RefLatDMS.degrees);
        kit::put_integer(IDF_EDI_LAT_MIN, s_.RefLatDMS.minutes);
        kit::put_real(IDF_EDI_LAT_SEC, s_.RefLatDMS.seconds);
        kit::put_list(IDF_EDI_LAT_NS, {"S", "N"}, s_.RefLatDMS.sign < 0 ? 1 : 2);
    }

    void put_all() {
        kit::put_string(IDF_EDI_LINE, str_trimmed(h_.Line_Name));
        kit::put_string(IDF_EDI_PROJECT, str_trimmed(h_.Job_Name));
        kit::put_string(IDF_EDI_FOR, str_trimmed(h_.Job_For));
        kit::put_string(IDF_EDI_JOB, str_trimmed(h_.Job_Number));
        kit::put_integer(IDF_EDI_MONTH, date_.month);
        kit::put_integer(IDF_EDI_DAY, date_.day);
        kit::put_integer(IDF_EDI_YEAR, date_.year);
        kit::put_string(IDF_EDI_BY, str_trimmed(h_.Job_By));
        kit::put_string(IDF_EDI_STATE, str_trimmed(s_.sEdiState));
        kit::put_string(IDF_EDI_COUNTRY, str_trimmed(s_.sEdiCountry));
        // A list needs a selection of 1 or 2, so a unit outside that range is shown as the nearer
        // entry.
        kit::put_list(IDF_EDI_LENGTH_UNIT, {"m", "ft"}, std::clamp(h_.Unit_Length, 1, 2));
        kit::put_real(IDF_EDI_X_AZIMUTH, h_.XAzimuth);
        kit::put_list(IDF_EDI_Z_POSITIVE, {"up", "down"}, std::clamp(h_.ZPositive, 1, 2));
        kit::put_checkbox(IDF_EDI_UTM, utm_ == 1);
        put_lists();
        kit::put_real(IDF_EDI_REF_EAST, s_.dRefENZ[0]);
        kit::put_real(IDF_EDI_REF_NORTH, s_.dRefENZ[1]);
        kit::put_real(IDF_EDI_REF_ELEV, s_.dRefENZ[2]);
        put_dms();
        kit::grid_set_rows(IDF_EDI_INFO, EdiInfoLines);
        for (int i = 0; i < EdiInfoLines; ++i)
            kit::grid_put_string(IDF_EDI_INFO, 1, i + 1, str_trimmed(s_.sEdiInfo[static_cast<std::size_t>(i)]));
        kit::put_checkbox(IDF_EDI_STATIC_CORRECTED, s_.iStaticCorrected == 1);
        kit::put_checkbox(IDF_EDI_ONE_FILE_PER_STN, s_.iOneFilePerStn == 1);
        kit::put_checkbox(IDF_EDI_REF_AT_STATIONS, s_.iRefAtStn == 1);
        kit::put_string(IDF_EDI_FILE_NAME, str_trimmed(name_));
        inqwinterror("EDI_Verify_Header 1290");
    }

    // Reads a control; false when the kit reports an error for it.
    static bool ok() { return kit::last_error() == kit::NoError; }

    // The header's texts are written in double quotes: a double quote typed
    // into them becomes a single one.
    void read_text(int control, std::string& into, std::size_t length) {
        std::string v = kit::get_string(control);
        std::replace(v.begin(), v.end(), '"', '\'');
        // ok() reports on the latest kit call, which is still get_string, so no other kit call may
        // come between. On an error the old text stays.
        if (ok()) into = str_cut(str_trim(v), length);
    }

    void read_int(int control, int& into) {
        int v = 0;
        if (kit::get_integer(control, v) && ok()) into = v;
    }

    // A list without a selection leaves the value as it was.
    void read_choice(int control, int& into) {
        const int v = kit::get_list_selection(control);
        if (ok() && v >= 1) into = v;
    }

    // Reads the whole dialog after any change, not just the field concerned. Each value is
    // replaced only when its own read succeeds, so a half-typed number leaves the last good one.
    void read_back() {
        kit::dialog_select(IDD_EDI_HEADER);
        read_text(IDF_EDI_LINE, h_.Line_Name, 16);
        read_text(IDF_EDI_PROJECT, h_.Job_Name, 128);
        read_text(IDF_EDI_FOR, h_.Job_For, 128);
        read_text(IDF_EDI_JOB, h_.Job_Number, 16);
        read_int(IDF_EDI_MONTH, date_.month);
        read_int(IDF_EDI_DAY, date_.day);
        read_int(IDF_EDI_YEAR, date_.year);
        read_text(IDF_EDI_BY, h_.Job_By, 128);
        read_text(IDF_EDI_STATE, s_.sEdiState, 32);
        read_text(IDF_EDI_COUNTRY, s_.sEdiCountry, 64);
        read_choice(IDF_EDI_LENGTH_UNIT, h_.Unit_Length);
        read_real_field(IDF_EDI_X_AZIMUTH, h_.XAzimuth);
        read_choice(IDF_EDI_Z_POSITIVE, h_.ZPositive);
        const bool utm = kit::get_checkbox(IDF_EDI_UTM);
        if (ok()) utm_ = utm ? 1 : 0;
        // With UTM on, latitude and longitude are results of convert_reference and are not read
        // back. With UTM off they are the user's own entries, and the hidden datum and zone keep
        // their values.
        if (utm_ == 1) {
            int position = 0;
            read_choice(IDF_EDI_DATUM, position);
            // position is still 0 when nothing was selected or the read failed, and the datum then
            // stays.
            if (position >= 1 && position <= datums_.nDatumList) {
                s_.iEdiDatum = datums_.row(position);
                datum_text_ = datums_.sDatumList[static_cast<std::size_t>(position - 1)];
            }
            // Zone number and hemisphere are separate controls for one signed value: 12 with the
            // second hemisphere entry gives -12. Both start from the present zone, so a failed
            // read of one keeps its part.
            int zone = std::abs(s_.iEdiZone), hemisphere = s_.iEdiZone < 0 ? 2 : 1;
            read_choice(IDF_EDI_ZONE, zone);
            read_choice(IDF_EDI_HEMISPHERE, hemisphere);
            s_.iEdiZone = hemisphere == 2 ? -zone : zone;
            const bool at_stations = kit::get_checkbox(IDF_EDI_REF_AT_STATIONS);
            if (ok()) s_.iRefAtStn = at_stations ? 1 : 0;
        } else {
            s_.iRefAtStn = 0;
            read_int(IDF_EDI_LON_DEG, s_.RefLonDMS.degrees);
            read_int(IDF_EDI_LON_MIN, s_.RefLonDMS.minutes);
            read_real_field(IDF_EDI_LON_SEC, s_.RefLonDMS.seconds);
            int ew = s_.RefLonDMS.sign < 0 ? 1 : 2, ns = s_.RefLatDMS.sign < 0 ? 1 : 2;
            read_choice(IDF_EDI_LON_EW, ew);
            s_.RefLonDMS.sign = ew == 1 ? -1 : 1;
            read_int(IDF_EDI_LAT_DEG, s_.RefLatDMS.degrees);
            read_int(IDF_EDI_LAT_MIN, s_.RefLatDMS.minutes);
            read_real_field(IDF_EDI_LAT_SEC, s_.RefLatDMS.seconds);
            read_choice(IDF_EDI_LAT_NS, ns);
            s_.RefLatDMS.sign = ns == 1 ? -1 : 1;
        }
        // With the reference at the stations these fields are hidden, and the stored point is left
        // alone. The flag has just been updated above, so the test sees the box as it is now.
        if (s_.iRefAtStn == 0) {
            const std::array<int, 3> fields = {IDF_EDI_REF_EAST, IDF_EDI_REF_NORTH, IDF_EDI_REF_ELEV};
            for (std::size_t k = 0; k < 3; ++k) {
                double v = 0.0;
                if (kit::get_real(fields[k], v) && ok()) s_.dRefENZ[k] = v;
            }
        }
        const int rows = std::min(kit::grid_rows(IDF_EDI_INFO), EdiInfoLines);
        // Lines beyond the grid's rows are blanked, whereas a row that cannot be read keeps its
        // old text. Only trailing blanks are cut, so an indentation survives.
        for (int i = 0; i < EdiInfoLines; ++i) {
            std::string line;
            if (i < rows) {
                line = kit::grid_get_string(IDF_EDI_INFO, 1, i + 1);
                if (!ok()) continue;
            }
            s_.sEdiInfo[static_cast<std::size_t>(i)] = str_cut(str_rtrim(line), 128);
        }
        for (auto [control, into] : {std::pair(IDF_EDI_STATIC_CORRECTED, &s_.iStaticCorrected),
                                     std::pair(IDF_EDI_ONE_FILE_PER_STN, &s_.iOneFilePerStn)}) {
            const bool on = kit::get_checkbox(control);
            if (ok()) *into = on ? 1 : 0;
        }
        // Starts from the present name, so neither a failed read nor an emptied field changes the
        // path.
        std::string name = name_;
        read_text(IDF_EDI_FILE_NAME, name, 64);
        if (!name.empty()) {
            name_ = name;
            path_ = folder_ + name_;
        }
    }

    // Decides which controls can be used from the three flags alone, so it can run after every
    // change whatever the states were before.
    void set_states() {
        using kit::FieldState;
        const auto state = [](std::initializer_list<int> ids, FieldState st) {
            for (int id : ids) kit::set_field_state(id, st);
        };
        const std::initializer_list<int> latlon = {
            IDF_EDI_REF_LON_LABEL, IDF_EDI_LON_DEG, IDF_EDI_LON_MIN, IDF_EDI_LON_SEC, IDF_EDI_LON_EW,
            IDF_EDI_REF_LAT_LABEL, IDF_EDI_LAT_DEG, IDF_EDI_LAT_MIN, IDF_EDI_LAT_SEC, IDF_EDI_LAT_NS};
        const std::initializer_list<int> reference = {
            IDF_EDI_REF_GROUP,      IDF_EDI_REF_EAST_LABEL, IDF_EDI_REF_NORTH_LABEL,
            IDF_EDI_REF_ELEV_LABEL, IDF_EDI_REF_EAST,       IDF_EDI_REF_NORTH,
            IDF_EDI_REF_ELEV,       IDF_EDI_REF_LON_LABEL,  IDF_EDI_REF_LAT_LABEL};
        if (utm_ == 1) {
            kit::set_field_state(IDF_EDI_REF_AT_STATIONS,
                                 s_.iOneFilePerStn == 1 ? FieldState::Enabled : FieldState::Greyed);
            state({IDF_EDI_LATLON_FROM_UTM, IDF_EDI_DATUM_LABEL, IDF_EDI_DATUM, IDF_EDI_ZONE_LABEL, IDF_EDI_ZONE,
                   IDF_EDI_HEMISPHERE},
                  FieldState::Enabled);
            if (s_.iRefAtStn == 1) {
                state(reference, FieldState::Hidden);
                state(latlon, FieldState::Hidden);
            } else {
                state(reference, FieldState::Enabled);
                // The order matters: the longitude and latitude labels are in both lists, and
                // greying after enabling leaves them grey like their fields.
                state(latlon, FieldState::Greyed);
            }
        } else {
            state({IDF_EDI_REF_AT_STATIONS, IDF_EDI_LATLON_FROM_UTM, IDF_EDI_DATUM_LABEL, IDF_EDI_DATUM,
                   IDF_EDI_ZONE_LABEL, IDF_EDI_ZONE, IDF_EDI_HEMISPHERE},
                  FieldState::Hidden);
            state(reference, FieldState::Enabled);
            state(latlon, FieldState::Enabled);
        }
    }

    // The reference point's latitude and longitude follow its UTM position.
    void convert_reference() {
        // Without UTM the user types latitude and longitude directly, and a conversion would
        // overwrite them.
        if (utm_ != 1) return;
        // update() runs after nearly every message, so unchanged input returns here. The tolerance
        // of 0.0001 absorbs the rounding of numbers that went through the fields.
        if (converted_ && s_.iEdiDatum == last_datum_ && s_.iEdiZone == last_zone_ &&
            std::fabs(s_.dRefENZ[0] - last_east_) <= 0.0001 && std::fabs(s_.dRefENZ[1] - last_north_) <= 0.0001)
            return;
        converted_ = true;
        last_datum_ = s_.iEdiDatum;
        last_zone_ = s_.iEdiZone;
        // Limits the position before the projection; the clamped values are what the settings keep
        // below.
        double e = std::clamp(s_.dRefENZ[0], -10000.0, 1010000.0);
        double n = std::clamp(s_.dRefENZ[1], 0.0, 10000000.0);
        double lon = 0.0, lat = 0.0;
        int zone = s_.iEdiZone, nerrors = 0, status = 0;
        UTM_LL(1, s_.iEdiDatum, zone, lon, lat, e, n, nerrors, status);
        // The first argument of UTM_LL picks the direction: 1 goes from easting and northing to
        // degrees, 0 the other way. The fallback therefore yields a new easting and northing,
        // which are shown in place of the typed ones.
        if (std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0) {
            // Off the zone: its central meridian on the equator.
            lat = 0.0;
            lon = central_meridian(s_.iEdiZone);
            zone = s_.iEdiZone;
            UTM_LL(0, s_.iEdiDatum, zone, lon, lat, e, n, nerrors, status);
            kit::put_real(IDF_EDI_REF_EAST, e);
            kit::put_real(IDF_EDI_REF_NORTH, n);
        }
        // The input is remembered before the status is looked at, so a failed conversion is not
        // tried again until a value changes. Latitude and longitude then stay at their last good
        // values.
        s_.dRefENZ[0] = e;
        s_.dRefENZ[1] = n;
        last_east_ = e;
        last_north_ = n;
        if (status != 0) return;
        s_.dRefLat = lat;
        s_.dRefLon = lon;
        // The decimal and the degree-minute-second forms are set together so that they describe
        // one point.
        s_.RefLatDMS = decdeg_to_dms(lat);
        s_.RefLonDMS = decdeg_to_dms(lon);
        put_dms();
    }

    void update() {
        kit::dialog_select(IDD_EDI_HEADER);
        // The Y axis lies 90 degrees clockwise of X when Z points down and 90 anticlockwise when
        // it points up. For X = 30 that gives 480, hence 120, or 660, hence 300. The extra full
        // turn keeps the sum positive for small negative azimuths.
        const float y = std::fmod(h_.XAzimuth + (h_.ZPositive == 1 ? 630.0f : 450.0f), 360.0f);
        kit::put_real(IDF_EDI_Y_AZIMUTH, y);
        set_states();
        convert_reference();
        inqwinterror("EDI_Verify_Header 1360");
    }

    void stations_from_utm() {
        kit::dialog_hide();
        // Field messages stay off until the lists are refilled; a read_back in between could put
        // the old list selections over the newly confirmed zone.
        kit::enable_messages(kit::FieldChanged, false);
        int status = 0;
        UTM_Verify_Zone(datums_, s_.iEdiDatum, s_.iEdiZone, status);
        // The stations are converted only when the zone was confirmed. The lists are rebuilt
        // either way, and the caller's update() then converts the reference point if datum or zone
        // differ.
        if (status == 0) edi_hmtd_utm2ll(sv_, s_.iEdiDatum, s_.iEdiZone);
        // The dialog comes back whatever the zone check gave.
        kit::dialog_select(IDD_EDI_HEADER);
        put_lists();
        kit::enable_messages(kit::FieldChanged, true);
        kit::dialog_show(kit::Show::Modeless, DialogX, DialogY);
    }

    Next message(const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::FieldChanged: read_back(); break;
            case kit::PushButton:
                if (m.value1 == IDF_EDI_CONTINUE) {
                    // Picks up an edit that has sent no field message yet. Cancel and the close
                    // box leave without this last reading.
                    read_back();
                    status = 0;
                    return Next::Leave;
                }
                if (m.value1 == IDF_EDI_CANCEL) {
                    status = 2;
                    return Next::Leave;
                }
                if (m.value1 == IDF_EDI_LATLON_FROM_UTM) stations_from_utm();
                break;
            case kit::DialogClosed:
                if (m.value1 == IDD_EDI_HEADER) {
                    status = 2;
                    return Next::Leave;
                }
                break;
            // Other kinds of message cannot have changed a value, so they skip update().
            default: return Next::Stay;
        }
        update();
        return Next::Stay;
    }
};

// Characters that no file name on the platforms the files travel to holds.
std::string file_name_safe(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Without the cast a signed char above 127 would be negative and count as a control
        // character. Each bad byte becomes one underscore, so "4/A 1" turns into "4_A_1".
        const bool bad =
            static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>| ").find(c) != std::string_view::npos;
        out += bad ? '_' : c;
    }
    return out;
}

// The zone from the curves' positions, or confirmed by the user; then the
// datums of the region. Status 3 when the main window is to close.
int settle_zone(Survey& sv, EdiSettings& s, DatumList& datums) {
    CSLineRecord& h = sv.CSLine;
    // The bounds start inside out, so the first accepted position sets all four.
    double lat = 0.0, lon = 0.0, west = 180.0, east = -180.0, south = 90.0, north = -90.0;
    int n = 0;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        // Only curves marked as having a position, with values in range, enter the mean and the
        // bounds.
        if (c.KeyLevel[MTDRecord::LGpsLatLon] <= 0 || std::fabs(c.Gps_Lat) > 90.0 || std::fabs(c.Gps_Lon) > 180.0)
            continue;
        lat += c.Gps_Lat;
        lon += c.Gps_Lon;
        west = std::min(west, c.Gps_Lon);
        east = std::max(east, c.Gps_Lon);
        south = std::min(south, c.Gps_Lat);
        north = std::max(north, c.Gps_Lat);
        ++n;
    }
    if (n > 0) {
        // A zone the survey already states wins over one computed from positions.
        if (h.KeyLevel[CSLineRecord::LSurveyUTMZone] > 0) {
            s.iEdiZone = h.Survey_UTMZone;
        } else {
            int zone = 0, status = 0;
            // The mean position decides: longitudes -110 and -112 average to -111, which is zone
            // 12. If this fails, the zone in the settings stays.
            UTM_Zone_from_LL(lon / n, lat / n, zone, status);
            if (status == 0) {
                s.iEdiZone = zone;
                h.Survey_UTMZone = zone;
                // The level makes a later export from the same survey take this zone as stated
                // instead of computing it again.
                h.KeyLevel[CSLineRecord::LSurveyUTMZone] = 1;
            }
        }
    } else {
        s.iEdiZone = h.Survey_UTMZone;
        int status = 0;
        UTM_Verify_Zone(datums, s.iEdiDatum, s.iEdiZone, status);
        // Only the closing of the main window ends the export here. After any other nonzero status
        // it goes on with the zone in the settings, but the survey's own zone is not touched.
        if (status == MainWindowClosed) return MainWindowClosed;
        if (status == 0) h.Survey_UTMZone = s.iEdiZone;
        // A UTM zone is 6 degrees wide, so zone 12 with its meridian at -111 spans -114 to -108;
        // the sign of the zone selects the half from equator to pole.
        const double meridian = central_meridian(s.iEdiZone);
        west = meridian - 3.0;
        east = meridian + 3.0;
        south = s.iEdiZone > 0 ? 0.0 : -90.0;
        north = s.iEdiZone > 0 ? 90.0 : 0.0;
    }
    // Has to run before the header dialog, which looks up the survey's datum in this list.
    UTM_Set_DatumList(west, east, south, north, datums);
    return 0;
}

// One file for the line or one for each station.
int edi_write_files(const Survey& sv, EdiSettings& s, const std::string& path, const std::string& DataFile) {
    // The last two arguments are the first and last receiver, both included, so this file takes
    // them all; the loop below passes the same index twice.
    if (s.iOneFilePerStn == 0) return edi_write_data(path, DataFile, sv, s, 0, sv.NCSRx - 1);
    const CSLineRecord& h = sv.CSLine;
    s.sEdiLineName = str_trimmed(h.Line_Name);
    // Without a line name the line number serves, and without that "0", so the file names always
    // have a line part.
    if (s.sEdiLineName.empty())
        s.sEdiLineName = is_present(h.Line_Number) ? str_trimmed(str_write_r8(h.Line_Number, "(F14.3)")) : "0";
    // Only the folder of the chosen path is used here, as the names come from line and station.
    const std::string folder = path.substr(0, static_cast<std::size_t>(index_fname(path)));
    std::set<std::string> used;
    int first_failure = 0;
    for (int i = 0; i < sv.NCSRx; ++i) {
        const std::string first =
            edi_station_file_name(folder, s.sEdiLineName, sv.hCSRx[static_cast<std::size_t>(i)].Stn_Name);
        // Stations that share a name (several transmitters, blank names)
        // get files of their own.
        std::string file = first;
        // Takes off the four characters of ".edi" and counts up from 2, giving L5_S10.edi,
        // L5_S10_2.edi and so on. Each candidate is tested again, so a station really named 10_2
        // is not overwritten.
        for (int k = 2; used.count(file) != 0; ++k)
            file = first.substr(0, first.size() - 4) + "_" + std::to_string(k) + ".edi";
        used.insert(file);
        const int status = edi_write_data(file, DataFile, sv, s, i, i);
        // A failed station does not stop the others; the first failure is what the caller gets.
        if (status != 0 && first_failure == 0) first_failure = status;
    }
    return first_failure;
}

}  // namespace

int EDI_Verify_Header(Survey& sv, EdiSettings& s, DatumList& datums, std::string& path) {
    return HeaderDialog(sv, s, datums, path).run();
}

// Cleaning can make different names equal, as with stations A/1 and A:1, which both give A_1.
// Callers that write several files have to keep them apart, as edi_write_files does.
std::string edi_station_file_name(const std::string& folder, const std::string& line, const std::string& station) {
    return folder + "L" + file_name_safe(str_trimmed(line)) + "_S" + file_name_safe(str_trimmed(station)) + ".edi";
}

int EDI_Write(Survey& sv, EdiSettings& s, DatumList& datums, StationFile& stn, const ColourFillTable& cft,
              const std::string& DataFile) {
    logtext_reset();
    // A survey without receivers or curves is turned away before any dialog appears.
    if (sv.NCSRx < 1 || sv.NMTD < 1) return 1;
    s.dRefENZ = {0.0, 0.0, 0.0};
    if (const int status = stn_place_receivers(sv, stn, cft, DataFile, {"EDI files", "Write EDI File", 1, true});
        status != 0)
        return status;
    // The order counts: positions must be in place before a zone is derived from them, and the
    // header dialog needs both zone and datum list.
    if (const int status = settle_zone(sv, s, datums); status != 0) return status;
    // The proposed name is the data file's with its extension replaced; the dialog may change it
    // through the reference.
    std::string path = DataFile.substr(0, static_cast<std::size_t>(index_fext(DataFile))) + ".edi";
    // These entries start afresh for each export, so that text from one survey does not slip into
    // the next. Choices such as one file per station are left as they were.
    s.sEdiState = EdiSettings{}.sEdiState;
    s.sEdiCountry = "USA";
    s.sEdiInfo.fill("");
    s.iStaticCorrected = 0;
    if (const int status = EDI_Verify_Header(sv, s, datums, path); status != 0) return status;
    // The files carry the stations' positions even where the survey holds
    // no latitude and longitude; the survey itself stays as it is.
    Survey placed = sv;
    // Reads the UTM switch as the dialog has just stored it, so the copy must be made after the
    // dialog has closed.
    edi_latlon_for_file(placed, s.iEdiDatum, s.iEdiZone, placed.CSLine.UTMStn == 1);
    return edi_write_files(placed, s, path, DataFile);
}

}  // namespace kestrel
