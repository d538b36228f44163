/*
 * Builds the UBC impedance text from a survey and runs the export around it. An export places the
 * receivers, gathers the frequency list, lets the dialog narrow it and change the file name, then
 * writes through a temporary save. For each frequency the sorted curves are grouped into one entry
 * per station, entries that cannot be turned are dropped, and the rest become data lines in ohms.
 * Those helpers rely on one another: grouping needs the station sort, and the line builder needs
 * the writer to have removed bad receiver indices and impossible turns. Two further functions
 * convert between impedance and apparent resistivity with phase.
 */
#include "export/ubc_file.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "base/atomic_save.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/sort_util.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/dialog_fields.h"
#include "kit/kit.h"
#include "survey/mtd_zps.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

constexpr float Pi = 3.1415927f;
// Together with Pi this is 4 pi 1e-4, the factor from impedance in mV/km/nT to ohms: a Z_mag of
// 1000 becomes about 1.2566 ohm.
constexpr float ZToOhm = 4.0e-4f;
// One full turn either way, rounded up slightly from 2000 pi, so a phase of exactly one turn still
// passes.
constexpr float PhaseBound = 6283.2f;  // mrad
// Both the magnitude and the phase weight must exceed this, or the point is written with an
// enlarged error instead of being left out.
constexpr float GoodWeight = 0.1f;
constexpr float SkippedErrorFactor = 1000.0f;
constexpr float RotationThreshold = 1.0f;  // degrees of heading
constexpr float RollUp = 90.0f;
constexpr float DegreesToRadians = 0.017453292f;
constexpr float MissingHeading = -360.0f;  // below it a heading is unknown

constexpr float TinyResistivity = 1.0E-20f;  // ohm-m: no phase below it

// The impedance of magnitude `mag` and phase `zphz` (mrad).
std::complex<float> z_of(float mag, float zphz) { return std::polar(mag, zphz * 1.0e-3f); }

struct Column {
    const char* label;
    std::size_t width;
};
// The order and count must match the fields data_line pushes: three coordinates, then real, error,
// imaginary, error for Zxx, Zxy, Zyx and Zyy, which makes 3 + 4 * 4 = 19. data_line indexes this
// table by field number, so a field added there needs a column here.
constexpr std::array<Column, 19> Columns = {{
    {"X", 11},      {"Y", 11},      {"Z", 9},       {"ZRxx", 12},   {"ZRxxErr", 9}, {"ZIxx", 12},   {"ZIxxErr", 9},
    {"ZRxy", 12},   {"ZRxyErr", 9}, {"ZIxy", 12},   {"ZIxyErr", 9}, {"ZRyx", 12},   {"ZRyxErr", 9}, {"ZIyx", 12},
    {"ZIyxErr", 9}, {"ZRyy", 12},   {"ZRyyErr", 9}, {"ZIyy", 12},   {"ZIyyErr", 9},
}};

// One station of one frequency: its receiver-station entry and, for each of
// Zxx, Zxy, Zyx and Zyy, the curve and point (-1: none).
struct Entry {
    double stn = 0.0;
    int rx = -1;
    std::array<int, 4> curve{-1, -1, -1, -1};
    std::array<int, 4> point{-1, -1, -1, -1};
    // Tells whether a curve was found for all four types, not whether their values are usable;
    // data_line tests the values separately.
    bool all() const {
        return std::all_of(curve.begin(), curve.end(), [](int c) { return c >= 0; });
    }
};

// Pads to the column width but keeps at least one blank after the text, so neighbouring fields
// never merge. A 9-character value in a column of 9 takes 10 places and shifts the rest of its
// line to the right of the header.
std::string left(std::string text, std::size_t width) {
    const std::size_t w = std::max(text.size() + 1, width);
    text.resize(w, ' ');
    return text;
}

// A missing value, or one that is not finite, is written as the IGNORE line
// says, whatever the column.
std::string value_text(float v, std::string_view format) {
    return is_present(v) && std::isfinite(v) ? std::string(str_trim(str_write_r4(v, format)))
                                             : std::string(UbcIgnoreText);
}

// The curves by station number, Z type, transmitter and table position.
std::vector<int> station_order(const Survey& sv) {
    // Sorts indices, leaving the survey's table untouched. entries_at compares a curve only with
    // the last entry, so curves of one station must be adjacent here; the stable sort lets table
    // position settle remaining ties.
    std::vector<int> order(static_cast<std::size_t>(sv.NMTD));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const MTDRecord& x = sv.hMTD[static_cast<std::size_t>(a)];
        const MTDRecord& y = sv.hMTD[static_cast<std::size_t>(b)];
        if (x.Rx_Stn != y.Rx_Stn) return x.Rx_Stn < y.Rx_Stn;
        if (x.ZCmp != y.ZCmp) return x.ZCmp < y.ZCmp;
        return x.Tx_TrkStn < y.Tx_TrkStn;
    });
    return order;
}

int point_at(const MTDRecord& c, float f) {
    // The tolerance grows with the frequency, so values that differ only by rounding match at both
    // ends of the band. The first point within it wins, and -1 means the curve lacks this
    // frequency.
    const float tolerance = 100.0f * float_spacing(f);
    for (int k = 0; k < c.nFreq; ++k)
        if (std::fabs(c.Freq[static_cast<std::size_t>(k)] - f) < tolerance) return k;
    return -1;
}

// Walks the curves in station_order and opens a new entry when the station number changes. Curves
// that are not impedances, or that lack the frequency, are passed over before an entry is opened,
// so a station with no point at this frequency gets none.
std::vector<Entry> entries_at(const Survey& sv, const std::vector<int>& order, float f) {
    std::vector<Entry> entries;
    for (int j : order) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        if (c.ZCmp < Zxx || c.ZCmp > Zyy) continue;
        const int k = point_at(c, f);
        if (k < 0) continue;
        // One entry a station, whatever the transmitter of its curves.
        if (entries.empty() || c.Rx_Stn != entries.back().stn) {
            entries.emplace_back();
            entries.back().stn = c.Rx_Stn;
            // The receiver index comes from the first matching curve of the station and is not
            // checked here; ubc_write_stream removes entries whose index is out of range.
            entries.back().rx = c.iCSRx;
        }
        Entry& e = entries.back();
        const auto t = static_cast<std::size_t>(c.ZCmp - Zxx);
        // The order puts the lowest Tx_TrkStn first within a type. A curve without this frequency
        // was skipped above, so the next transmitter's curve can still fill the slot.
        if (e.curve[t] >= 0) continue;  // the first curve of the type
        e.curve[t] = j;
        e.point[t] = k;
    }
    return entries;
}

// The station's heading; a station without one takes the line's X azimuth.
float heading_of(const CSRxRecord& rx, const CSLineRecord& line) {
    if (rx.Rx_HPR[0] >= MissingHeading) return rx.Rx_HPR[0];
    return is_present(line.XAzimuth) ? line.XAzimuth : 0.0f;
}

// With a heading the station's roll; without one the roll of the line's
// Z direction.
float roll_of(const CSRxRecord& rx, const CSLineRecord& line) {
    if (rx.Rx_HPR[0] >= MissingHeading) return rx.Rx_HPR[2];
    return line.ZPositive == 1 ? 0.0f : 180.0f;
}

// Exactly 1 degree does not count as turned. A heading of 360 does, and then turns by an angle
// equivalent to none.
bool rotated(float heading) { return std::fabs(heading) > RotationThreshold; }

// cos and sin of a turn. A tensor that lacks a component can be turned only
// by a quarter turn, which maps its components onto each other: within a
// degree of one it takes that turn exactly; otherwise it cannot be turned.
struct Turn {
    bool possible = true;
    float c = 1.0f, s = 0.0f;
};

// A heading within the threshold gives the identity even for an incomplete tensor, so such a
// station is never refused. For an incomplete one, 89.5 rounds to one quarter, is 0.5 degree off
// and gives c = 0, s = 1; 45 also rounds to one quarter but is 45 degrees off and is refused.
Turn turn_of(float heading, bool complete) {
    if (!rotated(heading)) return {};
    if (complete) {
        const float a = heading * DegreesToRadians;
        return {true, std::cos(a), std::sin(a)};
    }
    const float quarters = std::round(heading / 90.0f);
    if (!(std::fabs(heading - 90.0f * quarters) <= RotationThreshold)) return {false};
    constexpr std::array<std::array<float, 2>, 4> Exact = {{{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}}};
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: -90 degrees is -1 quarter, which becomes index 3, c = 0 and s = -1.
    const auto k = static_cast<std::size_t>(((static_cast<long long>(quarters) % 4) + 4) % 4);
    return {true, Exact[k][0], Exact[k][1]};
}

// Multiplies out R Z R^T for real or complex components. A quarter turn (c = 0, s = 1) gives xx' =
// yy, xy' = -yx, yx' = -xy and yy' = xx, so no component is mixed with another.
template <class T>
std::array<T, 4> rotate_with(const std::array<T, 4>& z, float c, float s) {
    const auto& [xx, xy, yx, yy] = z;
    return {c * c * xx + s * s * yy - c * s * (xy + yx), c * c * xy - s * s * yx + c * s * (xx - yy),
            c * c * yx - s * s * xy + c * s * (xx - yy), s * s * xx + c * c * yy + c * s * (xy + yx)};
}

// The variances of the turned tensor, its components taken as independent:
// each squared coefficient of the turn weighs the variance it multiplies.
std::array<double, 4> rotate_variances(const std::array<double, 4>& v, double c, double s) {
    // These are the squares of the coefficients c * c, s * s and c * s in rotate_with, so the two
    // functions must change together. At 45 degrees each is 0.25, and four variances of 1 give 1
    // again.
    const double c4 = c * c * c * c, s4 = s * s * s * s, cs2 = c * c * s * s;
    const auto& [xx, xy, yx, yy] = v;
    return {c4 * xx + s4 * yy + cs2 * (xy + yx), c4 * xy + s4 * yx + cs2 * (xx + yy),
            c4 * yx + s4 * xy + cs2 * (xx + yy), s4 * xx + c4 * yy + cs2 * (xy + yx)};
}

// Which turned components are known: those whose every term with a
// coefficient other than 0 is known.
std::array<bool, 4> rotate_presence(const std::array<bool, 4>& p, float c, float s) {
    // The comparison with exact 0 works for incomplete tensors because turn_of takes their cosine
    // and sine from a table; std::cos of a rounded 90 degrees would leave a tiny remainder and
    // make every term count.
    const bool cc = c != 0.0f, ss = s != 0.0f, cs = cc && ss;
    const auto& [xx, xy, yx, yy] = p;
    const auto known = [](std::initializer_list<std::pair<bool, bool>> terms) {
        return std::all_of(terms.begin(), terms.end(), [](auto t) { return !t.first || t.second; });
    };
    return {known({{cc, xx}, {ss, yy}, {cs, xy}, {cs, yx}}), known({{cc, xy}, {ss, yx}, {cs, xx}, {cs, yy}}),
            known({{cc, yx}, {ss, xy}, {cs, xx}, {cs, yy}}), known({{ss, xx}, {cc, yy}, {cs, xy}, {cs, yx}})};
}

// The station's data line, or nothing when it has no coordinates.
bool data_line(const Survey& sv, const Entry& e, const UbcSettings& s, std::string& line) {
    // e.rx must already be a valid index, and the entry's turn must be possible; ubc_write_stream
    // filters for both.
    const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(e.rx)];
    if (!std::all_of(rx.Rx_Center.begin(), rx.Rx_Center.end(), [](double v) { return is_present(v); })) return false;
    ZTensor z{};
    std::array<float, 4> err{};
    std::array<bool, 4> present{};
    double sum = 0.0;  // squares of large |Z| overflow a float
    for (std::size_t t = 0; t < 4; ++t) {
        present[t] = false;
        if (e.curve[t] < 0) continue;
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(e.curve[t])];
        const auto k = static_cast<std::size_t>(e.point[t]);
        // Written as a negated conjunction so that a NaN, which fails every comparison, is
        // rejected too. A rejected component stays zero and not present, and adds nothing to the
        // sum.
        if (!(c.ARes_mag[k] >= 0.0f && c.Z_mag[k] >= 0.0f && c.Z_phz[k] >= -PhaseBound && c.Z_phz[k] <= PhaseBound))
            continue;
        const float mag = Pi * c.Z_mag[k] * ZToOhm;
        z[t] = z_of(mag, c.Z_phz[k]);
        // An unknown error takes the floor.
        err[t] = is_present(c.Z_pcterr[k]) ? c.Z_pcterr[k] * mag * 0.01f : 0.0f;
        present[t] = true;
        sum += static_cast<double>(mag) * mag;
    }
    // The root mean square over four components, with absent ones counted as zero: two components
    // of 2 ohm give sqrt(8 / 4) = 1.414, and a 1 percent floor is then 0.01414 ohm. Turning a
    // tensor keeps its sum of squares, so the floor found here still fits after the turn.
    const auto r = static_cast<float>(std::sqrt(sum / 4.0));
    const float floor = r * s.error_floor * 0.01f;
    for (std::size_t t = 0; t < 4; ++t) {
        if (!present[t]) continue;
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(e.curve[t])];
        const auto k = static_cast<std::size_t>(e.point[t]);
        // This needs a second loop because r is known only once all components are summed. The
        // value itself is still written; the large error takes nearly all its weight away.
        if (!(c.Z_mwgt[k] > GoodWeight && c.Z_pwgt[k] > GoodWeight)) err[t] = SkippedErrorFactor * r;
    }
    // Reversing one horizontal axis changes the sign of Zxy and Zyx only. It must come before the
    // turn: done afterwards, it would amount to turning by the opposite angle.
    if (std::fabs(roll_of(rx, sv.CSLine)) < RollUp) {
        z[1] = -z[1];
        z[2] = -z[2];
    }
    const float heading = heading_of(rx, sv.CSLine);
    if (rotated(heading)) {
        const Turn turn = turn_of(heading, e.all());
        // A component that fails the value test leaves none of a tensor
        // turned by an arbitrary angle known.
        if (e.all() && !std::all_of(present.begin(), present.end(), [](bool p) { return p; })) present.fill(false);
        // The errors turn with the values, before the floor and the scale.
        // In double: the squares of large errors overflow a float.
        std::array<double, 4> variance{};
        for (std::size_t t = 0; t < 4; ++t) variance[t] = static_cast<double>(err[t]) * err[t];
        z = rotate_with(z, turn.c, turn.s);
        variance = rotate_variances(variance, turn.c, turn.s);
        present = rotate_presence(present, turn.c, turn.s);
        for (std::size_t t = 0; t < 4; ++t) err[t] = static_cast<float>(std::sqrt(variance[t]));
    }
    // The floor comes before the scale, so the smallest error written is floor * error_scale, not
    // floor.
    for (std::size_t t = 0; t < 4; ++t) err[t] = std::max(err[t], floor) * s.error_scale;
    for (auto& v : z) v = std::conj(v);  // exp(-iwt)

    std::vector<std::string> fields = {str_write_xyzr8(rx.Rx_Center[0]), str_write_xyzr8(rx.Rx_Center[1]),
                                       str_write_xyzr8(rx.Rx_Center[2])};
    for (std::size_t t = 0; t < 4; ++t) {
        // The component's presence governs its value and both error columns, so an unknown
        // component gets the ignore text in all four of its fields.
        const float re = present[t] ? z[t].real() : MissingValue;
        const float im = present[t] ? z[t].imag() : MissingValue;
        const float er = present[t] ? err[t] : MissingValue;
        fields.push_back(value_text(re, "(1P,G14.4)"));
        fields.push_back(value_text(er, "(1P,G12.2)"));
        fields.push_back(value_text(im, "(1P,G12.4)"));
        fields.push_back(value_text(er, "(1P,G12.2)"));
    }
    // Two blanks, matching the "! " that starts header_line, keep the columns under their labels.
    line = "  ";
    for (std::size_t i = 0; i < fields.size(); ++i) line += left(std::string(str_trim(fields[i])), Columns[i].width);
    line = std::string(str_rtrim(line));
    return true;
}

std::string header_line() {
    std::string line = "! ";
    for (const Column& c : Columns) {
        std::string label = c.label;
        label.resize(std::max(label.size(), c.width), ' ');
        line += label;
    }
    return std::string(str_rtrim(line));
}

}  // namespace

// Computes |z|^2 / (TwoPiMu0 * freq); freq divides, so it must not be 0. The phase lies within
// about 3141.6 mrad either side of 0.
void z_to_areszphz(std::complex<float> z, float freq, float& ares, float& zphz) {
    ares = std::norm(z) / (TwoPiMu0 * freq);
    zphz = ares > TinyResistivity ? 1000.0f * std::arg(z) : 0.0f;
}

ZWithBounds areszphz_to_z(float ares, float zphz, float pcterr, float freq) {
    const float omega_mu0 = TwoPiMu0 * freq;
    // A negative resistivity is taken as 0 so that the root stays real. As |Z| goes with the root,
    // an error of 20 percent gives bounds of sqrt(0.8) = 0.894 and sqrt(1.2) = 1.095 times the
    // magnitude.
    const auto mag_of = [&](float rho) { return std::sqrt(std::max(rho, 0.0f) * omega_mu0); };
    const float mag = mag_of(ares);
    return {z_of(mag, zphz), mag_of(ares * (1.0f - 0.01f * pcterr)), mag_of(ares * (1.0f + 0.01f * pcterr))};
}

// Turns by any angle given, with neither the 1 degree threshold nor the exact quarter turns that
// the file writer applies.
ZTensor ubc_rotate(const ZTensor& z, float degrees) {
    const float a = degrees * DegreesToRadians;
    return rotate_with(z, std::cos(a), std::sin(a));
}

UbcWritten ubc_write_stream(std::ostream& out, const Survey& sv, const UbcSettings& settings) {
    const std::vector<int> order = station_order(sv);
    // The blocks are collected first because N_TRX stands at the top of the file and is known only
    // after every frequency has been tried.
    std::ostringstream body;
    UbcWritten written;
    int& blocks = written.blocks;
    for (const float f : settings.frequencies) {
        std::vector<Entry> entries = entries_at(sv, order, f);
        std::erase_if(entries, [&](const Entry& e) {
            if (e.rx < 0 || e.rx >= sv.NCSRx) return true;
            const float heading = heading_of(sv.hCSRx[static_cast<std::size_t>(e.rx)], sv.CSLine);
            const bool incomplete = !turn_of(heading, e.all()).possible;
            // Counts station and frequency pairs: one station refused at five frequencies adds 5.
            // Entries with a bad receiver index are dropped above without being counted.
            if (incomplete) ++written.incomplete;
            return incomplete;
        });
        std::vector<std::string> lines;
        for (const Entry& e : entries) {
            std::string line;
            if (data_line(sv, e, settings, line))
                lines.push_back(line);
            else
                logtext("Station " + std::string(str_trim(str_write_r8(e.stn, "(F12.3)"))) +
                        " has no coordinates: not written to the UBC file.");
        }
        // A frequency without any data line gets no block and is not counted, which keeps N_TRX
        // equal to the blocks that follow.
        if (lines.empty()) continue;
        ++blocks;
        body << "DATATYPE MTZ\n \n";
        body << "FREQUENCY " << str_trim(str_write_r4(f, "(1P,G14.4)")) << '\n';
        body << "N_RECV " << lines.size() << '\n';
        body << header_line() << '\n';
        for (const std::string& line : lines) body << line << '\n';
    }
    out << "N_TRX " << blocks << '\n';
    out << "!IGNORE " << UbcIgnoreText << '\n';
    out << body.str();
    return written;
}

int ubc_verify(std::string& path, UbcSettings& s) {
    if (s.frequencies.empty()) return 1;
    s.error_floor = std::clamp(s.error_floor, 0.1f, 100.0f);
    s.error_scale = std::clamp(s.error_scale, 0.01f, 100.0f);
    // The base name lies between these two positions; the directory before name_begin is kept when
    // the path is rebuilt with the typed name.
    const auto name_begin = static_cast<std::size_t>(index_fname(path));
    const auto name_end = static_cast<std::size_t>(index_fext(path));
    std::string base = path.substr(name_begin, name_end - name_begin);

    kit::dialog_load(IDD_VERIFY_UBC);
    inqwinterror("UBC_Verify 428");
    kit::put_real(IDF_UBC_ERROR_FLOOR, s.error_floor);
    kit::put_real(IDF_UBC_ERROR_SCALE, s.error_scale);
    const int rows = static_cast<int>(s.frequencies.size());
    kit::grid_set_rows(IDF_UBC_FREQUENCIES, rows);
    // Grid rows count from 1 and the frequencies from 0, hence the r - 1 here and when the ticks
    // are read back.
    for (int r = 1; r <= rows; ++r) {
        kit::grid_put_checkbox(IDF_UBC_FREQUENCIES, 1, r, true);
        kit::grid_put_real(IDF_UBC_FREQUENCIES, 2, r, s.frequencies[static_cast<std::size_t>(r - 1)]);
    }
    kit::put_string(IDF_UBC_FILE_NAME, base);
    inqwinterror("UBC_Verify 449");
    const kit::Frame main = kit::window_frame(0);
    // Places the dialog 4 pixels inside the main window's right edge, but never left of 0: a
    // window at 100 of width 1200 and a dialog of 400 give 896.
    const int x = std::max(main.x + main.width - kit::dialog_size_pixels().width - 4, 0);

    // Stays 2, Cancel, unless Continue is pressed with an acceptable name. A rejected name shows
    // the dialog again, and both ways out of the loop reach the unload below.
    int status = 2;
    for (;;) {
        const int button = kit::dialog_show(kit::Show::Modal, x, main.y + 4);
        inqwinterror("UBC_Verify 460");
        if (button != IDF_UBC_CONTINUE) break;
        const std::string typed(str_trim(kit::get_string(IDF_UBC_FILE_NAME)));
        if (const std::string problem = output_base_name_problem(typed); !problem.empty()) {
            kit::message_box(kit::OK, kit::ExclamationIcon, 1, problem, "Output File Name");
            continue;
        }
        read_real_field(IDF_UBC_ERROR_FLOOR, s.error_floor);
        read_real_field(IDF_UBC_ERROR_SCALE, s.error_scale);
        std::vector<float> chosen;
        for (int r = 1; r <= rows; ++r)
            if (kit::grid_get_checkbox(IDF_UBC_FREQUENCIES, 1, r))
                chosen.push_back(s.frequencies[static_cast<std::size_t>(r - 1)]);
        // Only the ticked frequencies remain, in their former order, which becomes the order of
        // the blocks.
        s.frequencies = std::move(chosen);
        path = path.substr(0, name_begin) + typed + ".ubc";
        status = 0;
        break;
    }
    kit::dialog_unload();
    inqwinterror("UBC_Verify 504");
    return status;
}

int ubc_write(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile) {
    logtext_reset();
    if (sv.NCSRx < 1 || sv.NMTD < 1) return 1;
    UbcSettings settings;
    const std::string base = DataFile.substr(0, static_cast<std::size_t>(index_fext(DataFile)));

    // Stations without a position take it from the station file, which is
    // not asked for.
    StationFileUse use{"UBC files", "Write UBC File", 1, true};
    use.ask = false;
    // This comes before anything is written because data_line leaves out a station that has no
    // coordinates.
    if (const int status = stn_place_receivers(sv, stn, cft, DataFile, use); status != 0) return status;
    logtext("Getting (RxStn,ZCmp,TxStn) data sort order.");
    std::vector<float> list(MaxFreq);
    int count = 0;
    if (const int status = MTD_FrqList(sv, list, count); status != 0) return status;
    // The list is allocated at MaxFreq, but only its first count values are frequencies.
    settings.frequencies.assign(list.begin(), list.begin() + count);

    std::string path = base + ".ubc";
    if (const int status = ubc_verify(path, settings); status != 0) return status;
    logtext("Writing data to " + path);
    UbcWritten written;
    std::string error;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                // The counts leave the callback through this captured variable, and are reported
                // only after the save has succeeded.
                written = ubc_write_stream(out, sv, settings);
                return true;
            },
            error) != 0) {
        logerr({"Write UBC File.ERROR", error});
        return 1;
    }
    logtext("Data for  " + std::to_string(written.blocks) + " frequencies written to " + file_name_part(path));
    // Said once; in a box when nothing could be written at all.
    if (written.incomplete > 0) {
        const std::vector<std::string> lines = {"Write UBC File.WARNING: " + std::to_string(written.incomplete) +
                                                    " station records were left out of " + file_name_part(path) + ":",
                                                "turned by more than 1 degree, they lack Zxx, Zxy, Zyx or Zyy."};
        if (written.blocks == 0)
            logerr(lines);
        else
            logerr_file(lines);
    }
    return 0;
}

}  // namespace kestrel
