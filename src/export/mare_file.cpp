/*
 * Turns the survey's curves into EMData text and the profile into a list of model positions and
 * depths. dat_write_emdata collects the frequencies with dat_frqlist, DataRows makes the rows,
 * declared renumbers what these use, and the stream writer then puts out header tables and rows.
 * The rows must exist before the first table, because each table lists and counts just the entries
 * some row refers to. Both files place points through model_y and negate elevations into depths,
 * so receivers, transmitters and profile share one model system.
 */
#include "export/mare_file.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "base/atomic_save.h"
#include "foundation/file_util.h"
#include "foundation/list_util.h"
#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "numerics/pn_intrp.h"

namespace kestrel {

namespace {

// Converts milliradians to degrees: 1000 mrad are 57.2958 degrees. Phases and their errors are
// held in milliradians.
constexpr float Degrees = 0.0572958f;

std::string r4(float v, const char* format) { return str_trimmed(str_write_r4(v, format)); }

// A line of fields at 1-based columns; a field that would run into the next
// is moved on so that one blank always parts them.
class Columns {
public:
    // Columns must be at least 1. A 16-character field at column 2 ends in column 17, so one asked
    // for at 18 gets a blank first and starts at 19; later fields return to their columns if there
    // is room.
    Columns& at(int column, const std::string& field) {
        const auto target = static_cast<std::size_t>(column - 1);
        if (line_.size() < target)
            line_.resize(target, ' ');
        else if (!line_.empty())
            line_ += ' ';
        line_ += field;
        return *this;
    }
    const std::string& text() const { return line_; }

private:
    std::string line_;
};

// An index outside the transmitter table counts as natural too, so the table is never read out of
// range.
bool natural(const Survey& sv, int itx) {
    return itx < 0 || itx >= sv.NCSTx || sv.hCSTx[static_cast<std::size_t>(itx)].Tx_Type <= 1;
}

// The stations that may appear in each receiver table: a natural-source
// station is an MT receiver, a controlled-source one a CSEM receiver and, with
// MT Z for the far field, an MT receiver as well.
struct Eligible {
    std::vector<bool> rx_cs, rx_mt;
};

Eligible eligible(const Survey& sv, const EMDataSettings& s) {
    Eligible e;
    e.rx_cs.assign(static_cast<std::size_t>(sv.NCSRx), false);
    e.rx_mt.assign(static_cast<std::size_t>(sv.NCSRx), false);
    for (int j = 0; j < sv.NCSRx; ++j) {
        const auto q = static_cast<std::size_t>(j);
        const bool ns = natural(sv, sv.hCSRx[q].iCSTx);
        e.rx_mt[q] = ns || s.bUseMTZ;
        e.rx_cs[q] = !ns;
    }
    return e;
}

// A controlled-source point at or above the far-field frequency is MT data
// only, one below it CSEM data only.
bool as_mt(const EMDataSettings& s, bool natural_source, float f) {
    // With the limit at 1024 Hz, a controlled-source point at 1024 is MT and one at 512 is CSEM;
    // with bUseMTZ off, all of them stay CSEM.
    return natural_source || (s.bUseMTZ && f >= s.fMTZFreq);
}

// One data row before it is numbered: its frequency as a position (from 1)
// in the whole list, its transmitter and receiver as table indexes.
struct RawRow {
    // Type number written in the file; row() derives mt from it.
    int code = 0;
    bool mt = false;
    // tx remains -1 in MT rows and may be used as an index only where mt is false.
    int freq = 0, tx = -1, rx = 0;
    std::string data, error;
};

// Numbers 1, 2, ... for the used entries in their order, 0 for the others.
std::vector<int> number_used(const std::vector<bool>& used, int& count) {
    // Used flags true, false, true give numbers 1, 0, 2 and a count of 2.
    std::vector<int> numbers(used.size(), 0);
    count = 0;
    for (std::size_t i = 0; i < used.size(); ++i)
        if (used[i]) numbers[i] = ++count;
    return numbers;
}

// What the header declares: the transmitters, receivers and frequencies that
// some data row uses, numbered in table and list order.
struct Declared {
    // Each vector is indexed like its full table or list and holds the number in the file, 0 for
    // an entry that is not declared.
    std::vector<int> tx, rx_cs, rx_mt, freq_cs, freq_mt;
    int ntx = 0, nrx_cs = 0, nrx_mt = 0, nfreq_cs = 0, nfreq_mt = 0;
    FrequencyLists lists;
};

// Marks what the rows use, then numbers it. CSEM and MT are numbered apart, so one receiver can
// hold a different number in each table.
Declared declared(const Survey& sv, const FrequencyLists& lists, const std::vector<RawRow>& rows) {
    std::vector<bool> tx(static_cast<std::size_t>(sv.NCSTx), false);
    std::vector<bool> rx_cs(static_cast<std::size_t>(sv.NCSRx), false), rx_mt(rx_cs);
    std::vector<bool> freq_cs(lists.cs.size(), false), freq_mt(lists.mt.size(), false);
    for (const RawRow& r : rows) {
        (r.mt ? rx_mt : rx_cs)[static_cast<std::size_t>(r.rx)] = true;
        (r.mt ? freq_mt : freq_cs)[static_cast<std::size_t>(r.freq - 1)] = true;
        // MT rows carry no transmitter; their -1 must not become an index.
        if (!r.mt) tx[static_cast<std::size_t>(r.tx)] = true;
    }
    Declared d;
    d.tx = number_used(tx, d.ntx);
    d.rx_cs = number_used(rx_cs, d.nrx_cs);
    d.rx_mt = number_used(rx_mt, d.nrx_mt);
    d.freq_cs = number_used(freq_cs, d.nfreq_cs);
    d.freq_mt = number_used(freq_mt, d.nfreq_mt);
    // Kept in list order, so the frequency numbered k is the k-th one written.
    for (std::size_t k = 0; k < freq_cs.size(); ++k)
        if (freq_cs[k]) d.lists.cs.push_back(lists.cs[k]);
    for (std::size_t k = 0; k < freq_mt.size(); ++k)
        if (freq_mt[k]) d.lists.mt.push_back(lists.mt[k]);
    return d;
}

// Place of f in the list counted from 1; 0 means not found, which curve() takes as no row.
int position(const std::vector<float>& list, float f) {
    int pos = -1;
    list_search_r4(f, static_cast<int>(list.size()), list, pos);
    return pos + 1;
}

// Elevation and slope of the profile at u, linear between its points.
struct ProfileAt {
    float z = 0.0f, slope = 0.0f;
};

ProfileAt profile_at(const MareGeometry& g, float u) {
    std::vector<int> idx(g.u.size());
    std::iota(idx.begin(), idx.end(), 0);
    // Stations may run against the trend, so u need not rise with the index. Sorting indexes puts
    // u, elevation and slope in one common order, and points at equal u keep their sequence.
    std::stable_sort(idx.begin(), idx.end(),
                     [&](int a, int b) { return g.u[static_cast<std::size_t>(a)] < g.u[static_cast<std::size_t>(b)]; });
    std::vector<float> us, zs, ss;
    for (int i : idx) {
        us.push_back(g.u[static_cast<std::size_t>(i)]);
        zs.push_back(g.z[static_cast<std::size_t>(i)]);
        ss.push_back(g.dzdu[static_cast<std::size_t>(i)]);
    }
    const float flat[2] = {0.0f, 0.0f};
    ProfileAt p;
    P1Intrp_R4(static_cast<int>(us.size()), us, zs, flat, u, p.z);
    P1Intrp_R4(static_cast<int>(us.size()), us, ss, flat, u, p.slope);
    return p;
}

// Model position in metres: the first receiver entry gets exactly dModelY1, and a point 1000 ft
// further along the trend lies 304.8 beyond it.
double model_y(const MareGeometry& g, float u, double dModelY1) {
    return static_cast<double>(g.len_factor) * static_cast<double>(u - g.u[ProfileExtension]) + dModelY1;
}

// Degrees with the sign turned, because model depth grows downward: ground rising at slope 1 gives
// -45.
float dip_of(float slope) { return -57.29578f * std::atan(slope); }

// Uses the curve with the highest index among the receiver's entries; negative entries are
// ignored. Without a valid curve, or with a negative length, the result is 0.
float receiver_length(const Survey& sv, const CSRxRecord& rx) {
    int last = -1;
    for (int c : rx.iMTD) last = std::max(last, c);
    if (last < 0 || last >= sv.NMTD) return 0.0f;
    return std::max(sv.hMTD[static_cast<std::size_t>(last)].Rx_Length, 0.0f);
}

// The data rows of the curves' points.
class DataRows {
public:
    // Holds references, so survey, settings and lists must outlive it, and lists must stay
    // unchanged while curve() is being called.
    DataRows(const Survey& sv, const EMDataSettings& s, const FrequencyLists& lists)
        : sv_(sv), s_(s), lists_(lists), e_(eligible(sv, s)) {}

    std::vector<RawRow> rows;
    int not_finite = 0;  // values left out: the format has no word for them

    // Makes the rows of one curve. A point goes to the CSEM or the MT table, never to both, since
    // ics needs mt_point false and imt needs it true.
    void curve(const MTDRecord& c) {
        // A curve without a valid transmitter and receiver gives no rows. dat_frqlist may still
        // have listed its frequencies, which declared() then leaves out.
        if (c.iCSTx < 0 || c.iCSTx >= sv_.NCSTx || c.iCSRx < 0 || c.iCSRx >= sv_.NCSRx) return;
        if (c.ZCmp < Zxx || c.ZCmp > Zyy) return;
        const auto st = static_cast<std::size_t>(c.iCSRx);
        const bool ns = natural(sv_, c.iCSTx);
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            const float f = c.Freq[q];
            if (f > s_.fDropFreq) continue;
            const bool mt_point = as_mt(s_, ns, f);
            const int ics = e_.rx_cs[st] && !mt_point ? position(lists_.cs, f) : 0;
            int imt = 0;
            if (e_.rx_mt[st]) {
                // The skip comes before both calls below: with MT Z on, Zxx and Zyy of a
                // controlled source give no CSEM rows either.
                if (c.ZCmp == Zxx || c.ZCmp == Zyy) continue;
                if (mt_point) imt = position(lists_.mt, f);
            }
            if (ics > 0) csem(c, q, ics, c.iCSTx, c.iCSRx);
            if (imt > 0) mt(c, q, imt, c.iCSRx);
        }
    }

private:
    const Survey& sv_;
    const EMDataSettings& s_;
    const FrequencyLists& lists_;
    const Eligible e_;

    // The single way into rows: it applies the error scale to every standard error, counts values
    // that are not finite and stores the numbers as text. Codes from 100 up are the MT types, so a
    // new code must keep to that split.
    void row(int code, int freq, int tx, int rx, float data, float error, const char* format = "(1P,G14.5)") {
        if (!std::isfinite(data) || !std::isfinite(error * s_.fErrScale)) {
            ++not_finite;
            return;
        }
        rows.push_back({code, code >= 100, freq, tx, rx, r4(data, format), r4(error * s_.fErrScale, format)});
    }

    static bool kept(float w) { return w >= SkipWeight; }

    // The impedance rows: log10 of the apparent resistivity and the folded
    // phase, each when present and not skipped.
    void z_rows(const MTDRecord& c, std::size_t q, int amp_code, int phase_code, int freq, int tx, int rx) {
        // The floor is in percent and 1 percent stands for 10 mrad of phase. With errors of 2
        // percent and 20 mrad and a floor of 5, the rows carry log10(1.05) = 0.0212 and 50 mrad =
        // 2.86 degrees, before the error scale.
        const float zerr = std::max(c.ARes_pcterr[q], s_.fZFloor);
        const float perr = std::max(c.Z_perr[q], 10.0f * s_.fZFloor);
        // The logarithm needs a positive resistivity; the phase below is judged separately and can
        // be written without it.
        if (c.ARes_mag[q] > 0.0f && kept(c.Z_mwgt[q]) && is_present(c.ARes_pcterr[q]))
            row(amp_code, freq, tx, rx, std::log10(c.ARes_mag[q]), std::log10(1.0f + zerr / 100.0f));
        if (is_present(c.Z_phz[q]) && kept(c.Z_pwgt[q])) {
            // Folded in a copy; the curve's own phase stays as it is.
            float p = c.Z_phz[q];
            zphz_fold(p);
            row(phase_code, freq, tx, rx, p * Degrees, perr * Degrees, "(F8.1)");
        }
    }

    void csem(const MTDRecord& c, std::size_t q, int freq, int tx, int rx) {
        // Index into the code tables below, 0 to 3 for ZCmp 1 to 4; curve() has already excluded
        // other components.
        const int z = c.ZCmp - 1;
        // Impedance output covers Zxy and Zyx; other components give no rows here.
        if (s_.iDataType == 3) {
            if (c.ZCmp == Zxy) z_rows(c, q, 52, 62, freq, tx, rx);
            if (c.ZCmp == Zyx) z_rows(c, q, 53, 63, freq, tx, rx);
            return;
        }
        // Fields are written per unit of dipole length; the lower limit of 1 keeps a zero length
        // from dividing.
        const float L = std::max(sv_.hCSTx[static_cast<std::size_t>(c.iCSTx)].Tx_Length, 1.0f);
        // One entry for E and one for B, so both run through the same loop. An E_mag of 200 from a
        // 100 m dipole becomes 200 * 1.0E-9 / 100 = 2.0E-9; B uses 1.0E-12.
        const struct {
            float mag, phz, pct, perr, w, floor;
            int re, im, amp, ph;
        } fields[2] = {
            {c.E_mag[q] * 1.0E-9f / L, c.E_phz[q], c.E_pcterr[q], c.E_perr[q], c.E_wgt[q], s_.fEFloor,
             std::array{1, 1, 3, 3}[static_cast<std::size_t>(z)], std::array{2, 2, 4, 4}[static_cast<std::size_t>(z)],
             std::array{27, 27, 28, 28}[static_cast<std::size_t>(z)],
             std::array{22, 22, 24, 24}[static_cast<std::size_t>(z)]},
            {c.B_mag[q] * 1.0E-12f / L, c.B_phz[q], c.B_pcterr[q], c.B_perr[q], c.B_wgt[q], s_.fBFloor,
             std::array{11, 13, 11, 13}[static_cast<std::size_t>(z)],
             std::array{12, 14, 12, 14}[static_cast<std::size_t>(z)],
             std::array{37, 38, 37, 38}[static_cast<std::size_t>(z)],
             std::array{32, 34, 32, 34}[static_cast<std::size_t>(z)]},
        };
        // The impedance weights count for the fields as well: a point skipped there is skipped
        // here.
        const bool mag_ok = kept(c.Z_mwgt[q]), phase_ok = kept(c.Z_pwgt[q]);
        for (int k = 0; k < 2; ++k) {
            const auto& e = fields[k];
            // Presence is tested on the raw magnitude, because scaling would change the value that
            // marks absent data.
            const bool raw_mag = k == 0 ? is_present(c.E_mag[q]) : is_present(c.B_mag[q]);
            if (!raw_mag || !is_present(e.phz) || !is_present(e.pct) || !kept(e.w)) continue;
            const float pct = std::max(e.pct, e.floor);
            const float perr = std::max(e.perr, 10.0f * e.floor);
            if (s_.iDataType == 1) {
                // Each part depends on both magnitude and phase, so one skipped weight drops the
                // pair. Magnitude 2.0E-9 at 500 mrad with 5 percent error gives 1.755E-9 and
                // 9.59E-10, both with error 1.0E-10.
                if (!mag_ok || !phase_ok) continue;
                const float err = e.mag * pct / 100.0f;
                row(e.re, freq, tx, rx, e.mag * std::cos(e.phz / 1000.0f), err);
                row(e.im, freq, tx, rx, e.mag * std::sin(e.phz / 1000.0f), err);
            } else {
                // Amplitude and phase are independent rows here, so either can be written alone;
                // the phase also needs a phase error that is present.
                if (mag_ok && e.mag > 0.0f)
                    row(e.amp, freq, tx, rx, std::log10(e.mag), std::log10(1.0f + pct / 100.0f));
                if (phase_ok && is_present(e.perr)) row(e.ph, freq, tx, rx, e.phz * Degrees, perr * Degrees);
            }
        }
    }

    // Passes -1 as the transmitter; the file shows 0 for it.
    void mt(const MTDRecord& c, std::size_t q, int freq, int rx) {
        if (c.ZCmp == Zxy) z_rows(c, q, 125, 106, freq, -1, rx);
        if (c.ZCmp == Zyx) z_rows(c, q, 123, 104, freq, -1, rx);
    }
};

}  // namespace

// Builds separate CSEM and MT lists from all curves, split by the same as_mt test that curve()
// applies; a different test would leave points without a position.
int dat_frqlist(const Survey& sv, const EMDataSettings& s, FrequencyLists& lists) {
    lists = FrequencyLists{};
    if (sv.NMTD < 1) return 1;
    logtext("Building list of data frequencies");
    if (s.bUseMTZ) logtext("CS data at or above " + r4(s.fMTZFreq, "(1P,G14.6)") + " hertz are written as MT data.");
    std::array<float, MaxFreq> cs{}, mt{};
    int ncs = 0, nmt = 0;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (c.ZCmp < Zxx || c.ZCmp > Zyy) continue;
        const bool ns = natural(sv, c.iCSTx);
        // A status above 1 ends this curve only; the next one still gets its turn.
        for (int k = 0; k < c.nFreq; ++k) {
            const float f = c.Freq[static_cast<std::size_t>(k)];
            int status = 0;
            if (as_mt(s, ns, f))
                list_insert_r4(f, nmt, mt, status);
            else
                list_insert_r4(f, ncs, cs, status);
            if (status > 1) break;
        }
    }
    const auto cut = [&](const std::array<float, MaxFreq>& l, int n, std::vector<float>& into) {
        // Stops at the first frequency above the drop limit, which relies on the lists being in
        // rising order. A frequency equal to the limit is kept, as in curve().
        for (int k = 0; k < n && l[static_cast<std::size_t>(k)] <= s.fDropFreq; ++k)
            into.push_back(l[static_cast<std::size_t>(k)]);
    };
    cut(cs, ncs, lists.cs);
    cut(mt, nmt, lists.mt);
    return 0;
}

// Needs at least one receiver and a complete profile, which dat_write_emdata checks first. On
// return, lists holds only the declared frequencies.
void dat_write_emdata_stream(std::ostream& out, const Survey& sv, const EMDataSettings& s, const MareGeometry& g,
                             FrequencyLists& lists, double dModelY1, int ZPositive) {
    DataRows data(sv, s, lists);
    for (int i = 0; i < sv.NMTD; ++i) data.curve(sv.hMTD[static_cast<std::size_t>(i)]);
    const Declared n = declared(sv, lists, data.rows);
    // The rows still hold positions in the longer list, which n.freq_cs and n.freq_mt translate,
    // so curve() must not run after this line.
    lists = n.lists;
    const float len = g.len_factor;
    out << "Format: EMData_2.2\n";
    out << "Phase convention: lead\n";
    out << "Reciprocity Used:\n";
    const auto& first = sv.hCSRx[0].Rx_Center;
    // The same offset and origin steps as for the profile, so the model origin agrees with the
    // receiver columns.
    const float dx = static_cast<float>(first[0] - g.offset[2]) - g.trend_org[0];
    const float dy = static_cast<float>(first[1] - g.offset[3]) - g.trend_org[1];
    // The model's X axis points 90 degrees to the left of the trend: a trend of 30 gives XAzm 300,
    // the added 360 keeping it from going negative.
    const std::string origin = "Origin: UTM.XYZ0=" + str_trimmed(str_write_xyzr8(first[0])) + ":" +
                               str_trimmed(str_write_xyzr8(first[1])) + ":" + str_trimmed(str_write_xyzr8(first[2])) +
                               ", MODEL.XYZ0=" + str_trimmed(str_write_xyzr4(len * g.across(dx, dy))) + ":" +
                               str_trimmed(str_write_xyzr4(len * g.along(dx, dy))) + ":" +
                               str_trimmed(str_write_xyzr4(-len * static_cast<float>(first[2]))) +
                               ", MODEL.XAzm=" + r4(std::fmod(360.0f + (g.trend_azm - 90.0f), 360.0f), "(F10.3)") +
                               ", MODEL.YAzm=" + r4(g.trend_azm, "(F10.3)");
    out << str_cut(origin, 128) << '\n';

    if (n.nfreq_cs > 0) {
        out << "# Transmitters: " << n.ntx << '\n';
        out << "! Grid_North     Grid_East         Depth     Azimuth   Dip  Length   Type      Name\n";
        for (int t = 0; t < sv.NCSTx; ++t) {
            // The table's order must follow the numbers in n.tx, as rows name a transmitter by its
            // place here.
            if (n.tx[static_cast<std::size_t>(t)] == 0) continue;
            const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(t)];
            const auto& ut = g.utx[static_cast<std::size_t>(t)];
            const auto& vt = g.vtx[static_cast<std::size_t>(t)];
            // The mean of the two ends is the dipole's centre; natural sources, whose ends are
            // zero, are never declared.
            const float u = 0.5f * (ut[0] + ut[1]), v = 0.5f * (vt[0] + vt[1]);
            // Elevation and slope come from the profile at the centre. The 0.1 added to the depth
            // puts the source just below the surface: elevation 500 m gives -499.9. A dipole
            // parallel to the trend gets azimuth 90, along the model's Y axis.
            const ProfileAt at = profile_at(g, u);
            out << Columns()
                       .at(2, str_trimmed(str_write_xyzr8(static_cast<double>(len) * v)))
                       .at(18, str_trimmed(str_write_xyzr8(model_y(g, u, dModelY1))))
                       .at(36, str_trimmed(str_write_xyzr4(-len * at.z + 0.1f)))
                       .at(46, r4(std::fmod(90.0f + (tx.Tx_Azimuth - g.trend_azm), 360.0f), "(F8.1)"))
                       .at(56, r4(dip_of(at.slope), "(F8.1)"))
                       .at(61, r4(std::max(tx.Tx_Length, 1.0f), "(F12.1)"))
                       .at(70, "edipole")
                       .at(80, str_trimmed(str_write_xyzr8(tx.Tx_TrkStn)))
                       .text()
                << '\n';
        }
        out << "# CSEM Frequencies: " << lists.cs.size() << '\n';
        for (float f : lists.cs) out << ' ' << r4(f, "(1P,G15.6)") << '\n';
        out << "# CSEM Receivers: " << n.nrx_cs << '\n';
        out << "! Grid_North     Grid_East          Depth     Theta   Alpha     Beta    Length  Name\n";
    }
    // Writes one receiver row, taking position and slope from profile point j + ProfileExtension.
    // The slope angle goes under Alpha for CSEM but under Beta for MT, whose Theta and Alpha are
    // 0, so the two column sets are not interchangeable.
    const auto receiver = [&](int j, bool cs) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        const auto p = static_cast<std::size_t>(j + ProfileExtension);
        Columns c;
        c.at(2, str_trimmed(str_write_xyzr8(static_cast<double>(len) * g.v[p])))
            .at(18, str_trimmed(str_write_xyzr8(model_y(g, g.u[p], dModelY1))))
            .at(37, str_trimmed(str_write_xyzr4(-len * g.z[p] + 0.1f)));
        const float dip = dip_of(g.dzdu[p]);
        if (cs)
            c.at(47, r4(90.0f + (rx.Rx_HPR[0] - g.trend_azm), "(F8.1)"))
                .at(55, r4(dip, "(F8.1)"))
                .at(65, r4(ZPositive == 1 ? 180.0f : 0.0f, "(F8.1)"))
                .at(73, r4(receiver_length(sv, rx), "(F12.1)"))
                .at(81, str_trimmed(str_write_xyzr8(rx.Rx_Stn)));
        else
            c.at(47, r4(0.0f, "(F8.1)"))
                .at(55, r4(0.0f, "(F8.1)"))
                .at(66, r4(dip, "(F8.1)"))
                .at(71, r4(receiver_length(sv, rx), "(F12.1)"))
                .at(84, "0")
                .at(91, str_trimmed(str_write_xyzr8(rx.Rx_Stn)));
        out << c.text() << '\n';
    };
    // Follows directly on the CSEM receiver title above, which is written under the same
    // condition.
    if (n.nfreq_cs > 0)
        for (int j = 0; j < sv.NCSRx; ++j)
            if (n.rx_cs[static_cast<std::size_t>(j)] > 0) receiver(j, true);
    if (n.nfreq_mt > 0) {
        out << "# MT Frequencies: " << lists.mt.size() << '\n';
        for (float f : lists.mt) out << ' ' << r4(f, "(1P,G15.6)") << '\n';
        out << "# MT Receivers: " << n.nrx_mt << '\n';
        out << "! Grid_North     Grid_East          Depth     Theta   Alpha     Beta  Length SolveStatic Name\n";
        for (int j = 0; j < sv.NCSRx; ++j)
            if (n.rx_mt[static_cast<std::size_t>(j)] > 0) receiver(j, false);
    }
    out << "# Data: " << data.rows.size() << '\n';
    out << "! Type   Freq#   Tx#     Rx#     Data              Std_Error\n";
    // Positions become file numbers here: if only the 2nd and 4th of four CSEM frequencies are
    // used, a row at position 4 is written with Freq# 2.
    for (const RawRow& r : data.rows) {
        const auto f = static_cast<std::size_t>(r.freq - 1), rx = static_cast<std::size_t>(r.rx);
        out << Columns()
                   .at(2, str_write_i4(r.code))
                   .at(10, str_write_i4(r.mt ? n.freq_mt[f] : n.freq_cs[f]))
                   .at(18, str_write_i4(r.mt ? 0 : n.tx[static_cast<std::size_t>(r.tx)]))
                   .at(26, str_write_i4(r.mt ? n.rx_mt[rx] : n.rx_cs[rx]))
                   .at(34, r.data)
                   .at(52, r.error)
                   .text()
            << '\n';
    }
    if (data.not_finite > 0)
        logtext(std::to_string(data.not_finite) + " data values that are not finite were left out of the EMData file.");
}

// Writes position and depth in metres, one point per line, in rising order of position.
void dat_write_prfl_stream(std::ostream& out, const MareGeometry& g, double dModelY1) {
    const int n = g.nprofile();
    std::vector<std::pair<double, float>> points;
    for (int p = 0; p < n; ++p)
        points.emplace_back(model_y(g, g.u[static_cast<std::size_t>(p)], dModelY1),
                            -g.len_factor * g.z[static_cast<std::size_t>(p)]);
    // Sorting is needed where stations run against the trend.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double last = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Drops points up to 1 m beyond the last one written, such as repeated entries of one
        // station: 0, 0.6 and 1.5 leave 0 and 1.5. The comparison is with the last written point,
        // not the last one seen.
        if (i > 0 && !(points[i].first > last + 1.0)) continue;
        last = points[i].first;
        out << str_trimmed(str_write_xyzr8(points[i].first)) << "  " << str_trimmed(str_write_xyzr4(points[i].second))
            << '\n';
    }
}

// Checks the input, builds the frequency lists and hands the stream writer to atomic_save. Status
// 1 without receivers, curves or a full profile, or when saving fails.
int dat_write_emdata(const std::string& path, const Survey& sv, const EMDataSettings& s, const MareGeometry& g,
                     double dModelY1, int ZPositive) {
    logtext_reset();
    // The receiver rows read profile point j + ProfileExtension, so a shorter profile would be
    // read past its end.
    if (sv.NCSRx < 1 || g.nprofile() < sv.NCSRx + 2 * ProfileExtension) return 1;
    FrequencyLists lists;
    if (const int status = dat_frqlist(sv, s, lists); status != 0) return status;
    logtext(" ");
    logtext("Writing data to Scripts EMData_2.1 format");
    logtext(path);
    std::string error;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                dat_write_emdata_stream(out, sv, s, g, lists, dModelY1, ZPositive);
                return true;
            },
            error) != 0) {
        logerr({"dat_write_emdata.ERROR", error});
        return 1;
    }
    // The stream writer has cut the lists by now, so these counts match the file's header.
    logtext(str_cut("Data for " + std::to_string(lists.mt.size()) + " MT and " + std::to_string(lists.cs.size()) +
                        " CS frequencies written to " +
                        str_cut(path.substr(static_cast<std::size_t>(index_fname(path))), 64),
                    128));
    return 0;
}

// Status 1 for an empty profile or a failed save; the save error goes to the log.
int dat_write_prfl(const std::string& path, const MareGeometry& g, double dModelY1) {
    if (g.nprofile() < 1) return 1;
    logtext(" ");
    logtext("Writing topographic profile to Scripts profile file");
    logtext(path);
    std::string error;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                dat_write_prfl_stream(out, g, dModelY1);
                return true;
            },
            error) != 0) {
        logerr({"dat_write_prfl.ERROR", error});
        return 1;
    }
    return 0;
}

}  // namespace kestrel
