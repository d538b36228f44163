/*
 * Writes a range of survey stations as one SEG EDI text file: header, information text, channel
 * definitions, then a data section per located station. The save path may first move the reference
 * point to the range's first station, then backs up the old file and hands the stream of an atomic
 * save to the writer. The writer's steps have a fixed order: the header pass finds out whether
 * there is tipper data, and the definitions decide which stations get a section. In a section the
 * station's curves share one ascending frequency list, and each data block has one value per entry
 * of it, EdiEmpty where the curve has none.
 */
#include "export/edi_file.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <ctime>
#include <set>
#include <vector>

#include "base/atomic_save.h"
#include "base/edit_format.h"
#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/sort_util.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "foundation/time_util.h"
#include "numerics/utm_math.h"

namespace kestrel {

namespace {

// Impedances in ohms are divided by this on output and their variances by its square.
constexpr float ZUnit = 0.001256637f;  // ohm per mV/km/nT
constexpr float Degrees = 57.29578f;
// Two stations without a position are logged and left out; the third makes the whole file fail.
constexpr int MaxMissingStations = 2;
// Frequencies met after the list is full are dropped, and a point that then finds no entry near
// its frequency is not written.
constexpr std::size_t MaxStationFreq = MaxFreq;

const std::string Hyphens(72, '-');

// A double quote inside would end the value early: it becomes a single one.
std::string in_quotes(std::string_view s) {
    std::string text(s);
    std::replace(text.begin(), text.end(), '"', '\'');
    return "\"" + text + "\"";
}
std::string i5(int v) { return fortran_format("(I5)", v); }
std::string i9(int v) { return fortran_format("(I9)", v); }
std::string i6(int v) { return fortran_format("(I6)", v); }

// East, north and elevation must all be present; one missing value leaves the station out of the
// file.
bool located(const CSRxRecord& rx) {
    return std::all_of(rx.Rx_Center.begin(), rx.Rx_Center.end(), [](double v) { return is_present(v); });
}

// A value outside the range of a latitude or longitude counts as no position, and so does a NaN,
// for which the comparisons are false.
bool has_latlon(const CSRxRecord& rx) { return std::fabs(rx.Gps_Lat) <= 90.0 && std::fabs(rx.Gps_Lon) <= 180.0; }

// At most nine digits, so that std::stoll cannot overflow on a name that passes. An empty name
// fails.
bool numeric_name(const std::string& s) {
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Measurement ids are numbers (readers take them as such): a station name
// of digits serves when no other station of the file has it; any other
// station gets a number no station name of the file uses. Section names are
// the station names, made distinct where several stations share one.
struct StationIds {
    // Entry i of both lists belongs to station first + i of the range, not to station i of the
    // survey.
    std::vector<long long> base;
    std::vector<std::string> section;
};

// Works in two passes: names that serve as numbers are reserved before any number is given out, so
// a generated one cannot take the number of a later station. Names "A", "1", "A" give the bases 2,
// 1, 3 and the sections "A_1", "1", "A_3".
StationIds station_ids(const Survey& sv, int first, int last) {
    StationIds ids;
    std::set<long long> taken;
    std::vector<std::string> names;
    for (int j = first; j <= last; ++j) names.push_back(str_trimmed(sv.hCSRx[static_cast<std::size_t>(j)].Stn_Name));
    const auto count = [&](const std::string& n) { return std::count(names.begin(), names.end(), n); };
    for (const std::string& n : names)
        if (numeric_name(n) && count(n) == 1) taken.insert(std::stoll(n));
    long long next = 1;
    std::set<std::string> sections;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        if (numeric_name(n) && count(n) == 1) {
            ids.base.push_back(std::stoll(n));
        } else {
            while (taken.count(next) != 0) ++next;
            taken.insert(next);
            ids.base.push_back(next);
        }
        std::string section = n;
        // The suffix is the place in the range, counted from 1. The second test catches a name
        // equal to a section already given: after "A", "A" have become "A_1", "A_2", a third
        // station named "A_1" becomes "A_1_3".
        if (count(n) > 1 || sections.count(section) != 0) section = n + "_" + std::to_string(i + 1);
        sections.insert(section);
        ids.section.push_back(section);
    }
    return ids;
}

// The digit is appended as text, not added: base 12 with digit 4 gives "124". Digits 1 to 5 stand
// for HX, HY, HZ, EX and EY; define_meas() and section() must use them alike, or a section refers
// to channels that are not defined.
std::string channel(long long base, int digit) { return std::to_string(base) + std::to_string(digit); }

// The station's heading; without one (missing or not a number) the line's
// X azimuth, and 0 when that is unknown too.
float heading_of(const CSRxRecord& rx, const CSLineRecord& h) {
    // The lower bound rejects large negative values, while ordinary negative headings pass.
    if (std::isfinite(rx.Rx_HPR[0]) && rx.Rx_HPR[0] >= -360.0f) return rx.Rx_HPR[0];
    return std::isfinite(h.XAzimuth) && is_present(h.XAzimuth) ? h.XAzimuth : 0.0f;
}

// The separator chooses the reading: '-' for year first, '/' for month first. Both go through a
// day number and come out as MM/DD/YY, so 2024-03-07 becomes 03/07/24. Text that gives no day
// number is written as it stands, trimmed.
std::string acquisition_date(const std::string& date) {
    int jday = 0, status = 0;
    if (date.find('-') != std::string::npos)
        jday_from_syyyymmdd(date, 0, jday, status);
    else if (date.find('/') != std::string::npos)
        jday_from_smmddyyyy(date, 0, jday, status);
    if (jday <= 0) return str_trimmed(date);
    int y = 0, m = 0, d = 0;
    jday_to_iyyyymmdd(jday, y, m, d);
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%02d/%02d", m, d, y % 100);
    return s;
}

// Null marks a curve that is not an impedance component, such as a tipper curve;
// for_impedance_curves() skips it.
const char* letters(int zcmp) {
    switch (zcmp) {
        case Zxx: return "XX";
        case Zxy: return "XY";
        case Zyx: return "YX";
        case Zyy: return "YY";
        default: return nullptr;
    }
}

// The curves of a station and its frequencies, ascending, one entry for
// frequencies within 1 % of each other.
struct StationData {
    // Indices into Survey::hMTD, in survey order.
    std::vector<int> curves;
    std::vector<float> freqs;

    // Returns the first entry within 1 % of f, or -1. The difference is taken relative to f, so f
    // must be above zero. With 100 in the list, 100.5 finds it and 102 does not.
    int entry(float f) const {
        for (std::size_t j = 0; j < freqs.size(); ++j)
            if (std::fabs(freqs[j] - f) / f < 0.01f) return static_cast<int>(j);
        return -1;
    }
};

// The first value met stands for its neighbours: curves with 8, 16 and 8.04, 32 give the list 8,
// 16, 32, and the point at 8.04 is later written under 8. Point weights are not looked at here, so
// a frequency whose points are all skipped still has its place in the list.
StationData station_data(const Survey& sv, int station) {
    StationData d;
    for (int i = 0; i < sv.NMTD; ++i)
        if (sv.hMTD[static_cast<std::size_t>(i)].iCSRx == station) d.curves.push_back(i);
    for (int i : d.curves) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        for (int k = 0; k < c.nFreq; ++k) {
            const float f = c.Freq[static_cast<std::size_t>(k)];
            // The test for f > 0 has to come first because entry() divides by f.
            if (f > 0.0f && d.entry(f) < 0 && d.freqs.size() < MaxStationFreq) d.freqs.push_back(f);
        }
    }
    // The section announces ORDER=INC and the blocks place values by index, so the list must be in
    // its final order before points() looks up entries.
    std::sort(d.freqs.begin(), d.freqs.end());
    return d;
}

// Writes one file and is used once. It keeps references to the stream, survey, settings and range,
// which must outlive it.
class EdiWriter {
public:
    EdiWriter(std::ostream& out, const Survey& sv, const EdiSettings& s, const EdiRange& r)
        : out_(out), sv_(sv), h_(sv.CSLine), s_(s), r_(r), ids_(station_ids(sv, r.first, r.last)) {}

    // head() must run before define_meas(), which reads tipper_, and define_meas() before the
    // loop, which reads included_. On status 1 the header and part of the definitions are already
    // in the stream, so the caller has to discard the output.
    int write() {
        head();
        info();
        if (define_meas() != 0) return 1;
        for (int j = r_.first; j <= r_.last; ++j)
            if (included_[static_cast<std::size_t>(j - r_.first)]) section(j);
        out_ << ">END\n";
        return 0;
    }

private:
    std::ostream& out_;
    const Survey& sv_;
    const CSLineRecord& h_;
    const EdiSettings& s_;
    const EdiRange& r_;
    StationIds ids_;
    // One flag per station of the range, appended by define_meas(); index 0 is station r_.first.
    std::vector<bool> included_;
    // Holds for the whole file: one station with a tipper curve is enough to give every located
    // station an HZ channel.
    bool tipper_ = false;

    void key(const std::string& line) { out_ << "  " << line << '\n'; }

    const CSRxRecord& rx(int j) const { return sv_.hCSRx[static_cast<std::size_t>(j)]; }
    // j counts stations of the survey, the ids count from the start of the range: with first = 5,
    // station 7 has entry 2.
    long long base(int j) const { return ids_.base[static_cast<std::size_t>(j - r_.first)]; }

    // LAT, LONG and ELEV are means over the stations that have a latitude and longitude, or 0 when
    // there are none. With the reference at a station its latitude and longitude replace the
    // means, while the elevation remains the mean.
    void head() {
        double lat = 0.0, lon = 0.0, elev = 0.0;
        int n = 0, ne = 0;
        double sum_elev = 0.0;
        for (int j = r_.first; j <= r_.last; ++j) {
            if (!has_latlon(rx(j))) continue;
            lat += rx(j).Gps_Lat;
            lon += rx(j).Gps_Lon;
            ++n;
            // Elevations have their own count, so a station without one does not pull the mean
            // down.
            if (rx(j).Rx_Center[2] > MissingTestR8) {
                sum_elev += rx(j).Rx_Center[2];
                ++ne;
            }
        }
        if (n > 0) {
            lat /= n;
            lon /= n;
        }
        if (ne > 0) elev = sum_elev / ne;
        if (s_.iRefAtStn == 1) {
            lat = s_.dRefLat;
            lon = s_.dRefLon;
        }
        for (int j = r_.first; j <= r_.last; ++j) {
            const auto& slots = rx(j).iMTD;
            // Slots are indexed by component code less one, and a negative slot means no such
            // curve.
            if (slots[Tzx - 1] >= 0 || slots[Tzy - 1] >= 0) tipper_ = true;
        }
        out_ << ">HEAD\n\n";
        key("DATAID=" + (r_.last > r_.first ? in_quotes("Line " + str_trimmed(h_.Line_Name))
                                            : in_quotes("Stn " + str_trimmed(rx(r_.first).Stn_Name))));
        key("ACQBY=" + in_quotes(str_trimmed(h_.Job_By)));
        key("ACQDATE=" + acquisition_date(h_.Job_Date));
        key("FILEBY=" + in_quotes("Job " + str_trimmed(h_.Job_Number)));
        key("FILEDATE=" + r_.file_date);
        key("PROSPECT=" + in_quotes(str_trimmed(h_.Job_Name)));
        key("STATE=" + in_quotes(str_trimmed(s_.sEdiState)));
        key("COUNTRY=" + in_quotes(str_trimmed(s_.sEdiCountry)));
        key("LAT= " + decdeg_to_sddddmmss(lat));
        key("LONG=" + decdeg_to_sddddmmss(lon));
        key("ELEV= " + std::to_string(edi_round(elev)));
        key("STDVERS=1.0");
        key("PROGVERS=" + in_quotes("Kestrel v" + std::string(str_trim(ProgramVersion))));
        key("PROGDATE=" + str_trimmed(ProgramDateMDY));
        key("BINDATA=\"FALSE\"");
        key("MAXSECT=" + fortran_format("(I4)", 4096));
        // Readers take this number as "no value", so it has to agree with EdiEmpty, which fills
        // the gaps in the blocks.
        key("EMPTY=" + fortran_format("(ES10.2)", 1.0E32));
        out_ << "\n\n";
    }

    void info() {
        out_ << ">INFO\n";
        key("MAXINFO=1024");
        key(Hyphens);
        key("Information block:");
        key((s_.iStaticCorrected == 1 ? "Static-corrected data from " : "Data from ") + str_trimmed(r_.data_file_name));
        if (h_.KeyLevel[CSLineRecord::LSurveyDatum] > 0 && !str_blank(h_.Survey_Datum))
            key("Reference point datum: " + str_trimmed(h_.Survey_Datum));
        // The sign of the zone gives the hemisphere. Zone 0, a zone beyond 60 either way, or
        // UTMStn other than 1 falls through to the wording for plain offsets.
        const int zone = h_.Survey_UTMZone;
        if (h_.UTMStn == 1 && zone >= 1 && zone <= 60)
            key("DEFINE MEAS coordinates are UTM Zone " + std::to_string(zone) + " North meters.");
        else if (h_.UTMStn == 1 && zone >= -60 && zone <= -1)
            key("DEFINE MEAS coordinates are UTM Zone " + std::to_string(zone) + " South meters.");
        else
            key("DEFINE MEAS coordinates are X=North,Y=East offsets");
        // X is north and Y is east in the file, but dRefENZ holds east, north, elevation; hence
        // index 1 before index 0.
        key("with respect to X=" + str_trimmed(str_write_r8(s_.dRefENZ[1], "(F15.1)")) +
            "N, Y=" + str_trimmed(str_write_r8(s_.dRefENZ[0], "(F15.1)")) + "E");
        // Only trailing blanks are cut, so the user's indentation survives.
        for (const std::string& line : s_.sEdiInfo)
            if (!str_blank(line)) key(std::string(str_rtrim(line)));
        key(Hyphens);
        out_ << '\n';
    }

    // Defines the channels of each located station and records in included_ which stations those
    // are. Each pass of the loop that goes on must append exactly one flag, or write() would pair
    // flags with the wrong stations.
    int define_meas() {
        out_ << ">=DEFINEMEAS\n";
        key("MAXRUN=999");
        key("MAXMEAS=1024");
        key(std::string("UNITS=") + (h_.Unit_Length == 2 ? "F" : "M"));
        key("REFTYPE=CART");
        const auto sixteen = [](std::string s) {
            s.resize(16, ' ');
            return s;
        };
        key("REFLAT= " + sixteen(idms_to_sddddmmss(s_.RefLatDMS)));
        key("REFLONG=" + sixteen(idms_to_sddddmmss(s_.RefLonDMS)));
        key("REFELEV= " + std::to_string(edi_round(s_.dRefENZ[2])));
        // Dipole lengths are in metres, positions in the line's length unit; dividing by this
        // brings the lengths to that unit.
        const double metres = metres_per_length_unit(h_.Unit_Length);
        int missing = 0;
        for (int j = r_.first; j <= r_.last; ++j) {
            const CSRxRecord& st = rx(j);
            if (!located(st)) {
                if (++missing > MaxMissingStations) return 1;
                logerr(
                    {"EDI_Write.ERROR: No (east,north,elevation) for station " + fortran_format("(F0.1)", st.Rx_Stn)});
                included_.push_back(false);
                continue;
            }
            included_.push_back(true);
            const double heading = heading_of(st, h_);
            const double dn = st.Rx_Center[1] - s_.dRefENZ[1];
            const double de = st.Rx_Center[0] - s_.dRefENZ[0];
            const double dz = st.Rx_Center[2] - s_.dRefENZ[2];
            // Half the dipole, since the electrodes lie on either side of the station centre. A
            // length below 1, zero or negative included, counts as 1 m. A 100 m dipole gives 50 in
            // metres and about 164 in feet.
            const double h1 = std::max(static_cast<double>(st.DipoleLength[0]), 1.0) * 0.5 / metres;
            const double h2 = std::max(static_cast<double>(st.DipoleLength[1]), 1.0) * 0.5 / metres;
            // The heading runs clockwise from north, so cosine goes with X (north) and sine with Y
            // (east). For a 100 m dipole at heading 0, EX runs from 50 m south to 50 m north of
            // the station; at heading 90 it runs from west to east.
            const double a = heading * 0.01745329;
            const long long b = base(j);
            const std::string offsets =
                " X=" + i9(edi_round(dn)) + " Y=" + i9(edi_round(de)) + " Z=" + i9(edi_round(dz));
            out_ << '\n';
            const int azm = edi_round(heading);
            out_ << ">HMEAS ID=" << channel(b, 1) << " CHTYPE=HX" << offsets << " AZM=" << i6(azm) << '\n';
            // HY lies 90 degrees clockwise of HX; the remainder takes a heading of 300 to 30
            // instead of 390.
            out_ << ">HMEAS ID=" << channel(b, 2) << " CHTYPE=HY" << offsets << " AZM=" << i6((azm + 90) % 360) << '\n';
            if (tipper_) out_ << ">HMEAS ID=" << channel(b, 3) << " CHTYPE=HZ" << offsets << " AZM=0\n";
            out_ << ">EMEAS ID=" << channel(b, 4) << " CHTYPE=EX X=" << i9(edi_round(dn - h1 * std::cos(a)))
                 << " Y=" << i9(edi_round(de - h1 * std::sin(a))) << " X2=" << i9(edi_round(dn + h1 * std::cos(a)))
                 << " Y2=" << i9(edi_round(de + h1 * std::sin(a))) << '\n';
            // The EX line turned by 90 degrees clockwise: at heading 0 it runs from west to east,
            // at heading 90 from north to south.
            out_ << ">EMEAS ID=" << channel(b, 5) << " CHTYPE=EY X=" << i9(edi_round(dn + h2 * std::sin(a)))
                 << " Y=" << i9(edi_round(de - h2 * std::cos(a))) << " X2=" << i9(edi_round(dn - h2 * std::sin(a)))
                 << " Y2=" << i9(edi_round(de + h2 * std::cos(a))) << '\n';
        }
        return 0;
    }

    // The resistivity of a point as the settings choose it.
    float ares_of(const MTDRecord& c, std::size_t q) const {
        return s_.iStaticCorrected == 1 ? c.SRes[q] : c.ARes_mag[q];
    }

    // In milliradians. With ZPositive 1 the XY and YX phases are turned by pi, which reverses the
    // sign of the impedance; 785 becomes 3926.6 before limit_mrad_range(). A missing phase is
    // passed on unshifted, so that it can still be recognised. Impedance and phase blocks both use
    // this and so agree.
    float phase_of(const MTDRecord& c, std::size_t q) const {
        float p = c.Z_phz[q];
        if (h_.ZPositive == 1 && (c.ZCmp == Zxy || c.ZCmp == Zyx) && p > MissingTestR4)
            p = limit_mrad_range(p + 3141.593f);
        return p;
    }

    // Calls f(q, j) for every point of the curve that is not skipped, j its
    // entry in the frequency list.
    template <class F>
    void points(const MTDRecord& c, const StationData& d, F f) const {
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            // Written as a negated comparison so that a NaN frequency is skipped along with zero
            // and negative ones.
            if (c.Z_mwgt[q] < SkipWeight || !(c.Freq[q] > 0.0f)) continue;
            const int j = d.entry(c.Freq[q]);
            if (j >= 0) f(q, static_cast<std::size_t>(j));
        }
    }

    // ">" + what + letters + rest + " //" + the count, then the values.
    void block(std::string_view what, std::string_view letters, std::string_view rest,
               const std::vector<float>& values) {
        // The count covers the empty entries too, and so equals NFREQ of the section.
        out_ << '>' << what << letters << rest << " //" << i5(static_cast<int>(values.size())) << '\n';
        edi_value_lines(out_, values);
    }
    void block(std::string_view title, const std::vector<float>& values) { block(title, "", "", values); }

    template <class F>
    void for_impedance_curves(const StationData& d, F f) const {
        for (int i : d.curves) {
            const MTDRecord& c = sv_.hMTD[static_cast<std::size_t>(i)];
            if (const char* l = letters(c.ZCmp)) f(c, l);
        }
    }

    // The three block writers stay out of line: inlined into section(), GCC 12
    // warns falsely of freeing a non-heap pointer (-Wfree-nonheap-object).
    [[gnu::noinline]] void impedance_blocks(const MTDRecord& c, const char* l, const StationData& d) {
        const std::size_t nfs = d.freqs.size();
        // Starting from EdiEmpty means that a frequency this curve lacks, or a point that is
        // rejected below, needs no further handling.
        std::vector<float> re(nfs, EdiEmpty), im(nfs, EdiEmpty), var(nfs, EdiEmpty);
        bool filled = false;
        points(c, d, [&](std::size_t q, std::size_t j) {
            std::complex<float> z;
            float v = 0.0f;
            // A nonzero result means no impedance could be formed; the point's three values stay
            // empty.
            if (ares_to_z(c.Freq[q], ares_of(c, q), phase_of(c, q), c.ARes_pcterr[q], c.Z_perr[q], z, v) != 0) return;
            re[j] = z.real() / ZUnit;
            im[j] = z.imag() / ZUnit;
            // A negative variance is left empty, while the impedance itself is still written.
            if (v >= 0.0f) var[j] = v / (ZUnit * ZUnit);
            filled = true;
        });
        // A curve without a single usable point writes no blocks at all.
        if (!filled) return;
        block("Z", l, "R ROT=ZROT", re);
        block("Z", l, "I ROT=ZROT", im);
        block("Z", l, ".VAR ROT=ZROT", var);
    }

    [[gnu::noinline]] void resistivity_blocks(const MTDRecord& c, const char* l, const StationData& d) {
        const std::size_t nfs = d.freqs.size();
        std::vector<float> rho(nfs, EdiEmpty), err(nfs, EdiEmpty);
        bool filled = false;
        points(c, d, [&](std::size_t q, std::size_t j) {
            const float a = ares_of(c, q);
            // Keeps zero, negative and missing resistivities out of the file.
            if (a > 1.0E-20f) {
                rho[j] = a;
                filled = true;
            }
            // A percentage error becomes the base-10 logarithm of its factor: 10 % gives
            // log10(1.1) = 0.041. A negative error is left empty.
            if (c.ARes_pcterr[q] >= 0.0f) err[j] = std::log10(1.0f + c.ARes_pcterr[q] / 100.0f);
        });
        if (!filled) return;
        block("RHO", l, " ROT=RHOROT", rho);
        block("RHO", l, ".ERR ROT=RHOROT", err);
    }

    [[gnu::noinline]] void phase_blocks(const MTDRecord& c, const char* l, const StationData& d) {
        const std::size_t nfs = d.freqs.size();
        std::vector<float> phs(nfs, EdiEmpty), err(nfs, EdiEmpty);
        bool filled = false;
        points(c, d, [&](std::size_t q, std::size_t j) {
            filled = true;
            // The stored phase is tested, not the result of phase_of(), so that a missing value is
            // never scaled to degrees.
            if (c.Z_phz[q] > MissingTestR4) phs[j] = phase_of(c, q) * 0.001f * Degrees;
            if (c.Z_perr[q] >= 0.0f) err[j] = c.Z_perr[q] * 0.001f * Degrees;
        });
        if (!filled) return;
        block("PHS", l, " ROT=RHOROT", phs);
        block("PHS", l, ".ERR ROT=RHOROT", err);
    }

    // Called only for stations that define_meas() has defined, since the channel ids written here
    // refer to those definitions. The frequency list goes out before the blocks because their
    // values are matched to it by position alone.
    void section(int station) {
        const CSRxRecord& st = rx(station);
        const StationData d = station_data(sv_, station);
        const int nf = static_cast<int>(d.freqs.size());
        const auto nfs = d.freqs.size();
        const long long b = base(station);
        const int heading = edi_round(heading_of(st, h_));
        out_ << "\n>=MTSECT\n";
        key("SECTID=" + in_quotes(ids_.section[static_cast<std::size_t>(station - r_.first)]));
        key("NFREQ=" + i5(nf));
        key("HX=" + channel(b, 1));
        key("HY=" + channel(b, 2));
        key("EX=" + channel(b, 4));
        key("EY=" + channel(b, 5));
        out_ << "\n\n";
        out_ << ">FREQ ORDER=INC  //" << i5(nf) << '\n';
        edi_freq_lines(out_, d.freqs);
        out_ << "\n>ZROT   //" << i5(nf) << '\n';
        // The same rounded heading is repeated for each frequency: nothing in a section turns with
        // frequency. The RHOROT angles below are the same.
        edi_angle_lines(out_, heading, nf);

        for_impedance_curves(d, [&](const MTDRecord& c, const char* l) { impedance_blocks(c, l, d); });
        out_ << "\n>RHOROT   //" << i5(nf) << '\n';
        edi_angle_lines(out_, heading, nf);
        for_impedance_curves(d, [&](const MTDRecord& c, const char* l) { resistivity_blocks(c, l, d); });
        for_impedance_curves(d, [&](const MTDRecord& c, const char* l) { phase_blocks(c, l, d); });
        // Predicted coherence belongs to an electric channel: the XY curve goes with EX (digit 4)
        // and the YX curve with EY (digit 5), both predicted from HX and HY.
        for (int i : d.curves) {
            const MTDRecord& c = sv_.hMTD[static_cast<std::size_t>(i)];
            if (c.ZCmp != Zxy && c.ZCmp != Zyx) continue;
            std::vector<float> coh(nfs, EdiEmpty);
            bool filled = false;
            points(c, d, [&](std::size_t q, std::size_t j) {
                if (c.Coher[q] <= MissingTestR4) return;
                coh[j] = c.Coher[q];
                filled = true;
            });
            if (!filled) continue;
            if (c.ZCmp == Zxy) out_ << '\n';
            out_ << ">EPREDCOH  MEAS1=" << channel(b, 1) << "  MEAS2=" << channel(b, 2)
                 << "  EPRED=" << channel(b, c.ZCmp == Zxy ? 4 : 5) << " ROT=RHOROT //" << i5(nf) << '\n';
            edi_coherence_lines(out_, coh);
        }
        // tipper_ speaks for the whole file; a station with no tipper points of its own gets no
        // tipper blocks. The heading is passed unrounded, as it enters the strike.
        if (tipper_) tipper(st, d, heading_of(st, h_));
    }

    // Gathers Tzx and Tzy by frequency, derives magnitude, phase, strike and skew from the pair,
    // then writes those and the two components with their variances.
    void tipper(const CSRxRecord& st, const StationData& d, float heading) {
        const std::size_t nfs = d.freqs.size();
        std::vector<std::complex<float>> tx(nfs), ty(nfs);
        std::vector<float> ex(nfs, 0.0f), ey(nfs, 0.0f);
        // Components found at each frequency. Zero leaves the entry empty in the blocks; with one
        // of the two present, the other takes part as zero.
        std::vector<int> count(nfs, 0);
        bool any = false;
        for (int i : d.curves) {
            const MTDRecord& c = sv_.hMTD[static_cast<std::size_t>(i)];
            if (c.ZCmp != Tzx && c.ZCmp != Tzy) continue;
            points(c, d, [&](std::size_t q, std::size_t j) {
                any = true;
                if (c.Z_mag[q] <= MissingTestR4 || c.Z_phz[q] <= MissingTestR4) return;
                const std::complex<float> t = std::polar(c.Z_mag[q], c.Z_phz[q] * 0.001f);
                const float pct = c.Z_pcterr[q] > MissingTestR4 ? c.Z_pcterr[q] : 0.0f;
                const float perr = c.Z_perr[q] > MissingTestR4 ? c.Z_perr[q] : 0.0f;
                // The mean of the relative magnitude error and the phase error in radians, times
                // the magnitude. For 0.2 with 4 % and 20 mrad this is 0.2 * (0.04 + 0.02) / 2 =
                // 0.006, written later as the variance 0.000036.
                const float e = std::abs(t) * (pct * 0.01f + perr * 0.001f) / 2.0f;
                (c.ZCmp == Tzx ? tx : ty)[j] = t;
                (c.ZCmp == Tzx ? ex : ey)[j] = e;
                ++count[j];
            });
        }
        if (!any) return;
        std::vector<float> mag(nfs, EdiEmpty), phs(nfs, EdiEmpty), strike(nfs, EdiEmpty), skew(nfs, EdiEmpty);
        // A missing third angle counts as upright. Otherwise an angle of 90 degrees or more
        // reverses the sign of the Y component in the directions below.
        const bool upright = std::fabs(st.Rx_HPR[2]) < 90.0f || st.Rx_HPR[2] <= MissingTestR4;
        for (std::size_t j = 0; j < nfs; ++j) {
            if (count[j] == 0) continue;
            const float a1 = std::norm(tx[j]), a2 = std::norm(ty[j]);
            mag[j] = std::sqrt(a1 + a2);
            // So small a tipper has no meaningful direction, and the return to the loop also keeps
            // the divisions below away from zero.
            if (mag[j] <= 0.001f) {
                phs[j] = strike[j] = skew[j] = 0.0f;
                continue;
            }
            const float p1 = a1 > 1.0E-6f ? std::arg(tx[j]) : 0.0f;
            const float p2 = a2 > 1.0E-6f ? std::arg(ty[j]) : 0.0f;
            // Mean of the two phases weighted by power, so the stronger component dominates: 0.2
            // rad at power 0.03 and 0.6 rad at 0.01 give 0.3 rad, or 17.2 degrees.
            phs[j] = (p1 * a1 + p2 * a2) * Degrees / (a1 + a2);
            // Squared lengths of the real and imaginary arrows. Their sum equals a1 + a2, so it is
            // above zero here.
            const float r = tx[j].real() * tx[j].real() + ty[j].real() * ty[j].real();
            const float q = tx[j].imag() * tx[j].imag() + ty[j].imag() * ty[j].imag();
            const auto angle = [&](float x, float y, float size) {
                if (size <= 1.0E-6f) return 0.0f;
                return upright ? std::atan2(-y, x) : std::atan2(y, x);
            };
            const float sr = angle(tx[j].real(), ty[j].real(), r);
            const float sq = angle(tx[j].imag(), ty[j].imag(), q);
            // The arrow directions are averaged by their squared lengths, turned by the heading
            // from station axes to north, and by 90 degrees because strike is perpendicular to the
            // arrow. A real arrow along X at heading 30 gives 120. fmod keeps the sign, so a
            // negative sum stays negative.
            strike[j] = std::fmod((sr * r + sq * q) * Degrees / (r + q) + heading + 90.0f, 360.0f);
            // Lies between -1 and 1: 0 when both components are in phase, 1 for equal magnitudes
            // with Y a quarter turn ahead of X.
            skew[j] = 2.0f * (tx[j].real() * ty[j].imag() - tx[j].imag() * ty[j].real()) / (a1 + a2);
        }
        out_ << " \n";
        block("TIPMAG", mag);
        block("TIPPHS", phs);
        block("TSTRIKE", strike);
        block("TSKEW", skew);
        for (int k = 0; k < 2; ++k) {
            const auto& t = k == 0 ? tx : ty;
            const auto& e = k == 0 ? ex : ey;
            std::vector<float> re(nfs, EdiEmpty), im(nfs, EdiEmpty), var(nfs, EdiEmpty);
            for (std::size_t j = 0; j < nfs; ++j) {
                if (count[j] == 0) continue;
                re[j] = t[j].real();
                im[j] = t[j].imag();
                var[j] = e[j] * e[j];
            }
            const char* l = k == 0 ? "X" : "Y";
            block("T", l, "R.EXP", re);
            block("T", l, "I.EXP", im);
            block("T", l, "VAR.EXP", var);
        }
    }
};

}  // namespace

// The local date as MM/DD/YY, the same form acquisition_date() produces.
std::string edi_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m/%d/%y", &local);
    return buf;
}

// Status 1 means too many stations had no position; the text already in `out` is then incomplete.
int edi_write_stream(std::ostream& out, const Survey& sv, const EdiSettings& s, const EdiRange& range) {
    return EdiWriter(out, sv, s, range).write();
}

// With iRefAtStn 1 the reference point in `s` is moved to station `first` and stays there after
// the call, so a caller writing one file per station gets a new reference each time. The reference
// elevation is not changed.
int edi_write_data(const std::string& path, const std::string& DataFile, const Survey& sv, EdiSettings& s, int first,
                   int last) {
    if (s.iRefAtStn == 1) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(first)];
        s.dRefENZ[0] = rx.Rx_Center[0];
        s.dRefENZ[1] = rx.Rx_Center[1];
        double lon = 0.0, lat = 0.0, e = s.dRefENZ[0], n = s.dRefENZ[1], height = 0.0;
        int zone = s.iEdiZone, nerrors = 0, status = 0;
        // Converts the station's east and north to longitude and latitude, then shifts them from
        // the EDI datum to datum 1. Latitude and longitude are replaced only when both steps
        // succeed.
        UTM_LL(1, s.iEdiDatum, zone, lon, lat, e, n, nerrors, status);
        if (status == 0) datum_lloffset(s.iEdiDatum, 1, lon, lat, height, nerrors, status);
        if (status == 0) {
            s.dRefLat = lat;
            s.dRefLon = lon;
            s.RefLatDMS = decdeg_to_dms(lat);
            s.RefLonDMS = decdeg_to_dms(lon);
        }
    }
    // Only the file name goes into the information block, without its folder.
    EdiRange range{first, last, edi_today(), DataFile.substr(static_cast<std::size_t>(index_fname(DataFile)))};
    logtext(" ");
    logtext("Writing data to");
    logtext(path);
    // Without its backup the old file is not written over.
    if (Backup_File(path) != 0) return 1;
    // Set inside the callback so that the two kinds of failure can be told apart: nonzero when the
    // writer gave up over missing positions, still 0 when the saving failed, which is the case
    // logged below.
    int status = 0;
    SaveFailure failure;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                status = edi_write_stream(out, sv, s, range);
                return status == 0;
            },
            failure) != 0) {
        if (status == 0) logerr({"EDI_Write.ERROR", failure.error, std::string(failure.outcome())});
        return 1;
    }
    logtext("Data for  " + std::to_string(sv.NCSRx) + " stations written to " +
            path.substr(static_cast<std::size_t>(index_fname(path))));
    return 0;
}

}  // namespace kestrel
