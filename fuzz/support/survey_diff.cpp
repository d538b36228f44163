#include "support/survey_diff.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "avgfile/avg_format.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel::fuzz {

namespace {

// The rounding of an edit descriptor: half a unit of its last digit, fixed
// (F) or relative to the value (G, E).
struct Rounding {
    double abs = 0.0;
    double rel = 0.0;
};
constexpr Rounding F1{0.05, 0.0};
constexpr Rounding F2{0.005, 0.0};
constexpr Rounding F3{5.0E-4, 0.0};
constexpr Rounding F8{5.0E-9, 0.0};
constexpr Rounding G3{0.0, 5.0E-3};
constexpr Rounding G4{0.0, 5.0E-4};
constexpr Rounding G5{0.0, 5.0E-5};
// What a 32-bit float adds to a value read back from its text.
constexpr double FloatRel = 2.0E-7;

class Diff {
public:
    explicit Diff(std::size_t limit) : limit_(limit) {}

    std::vector<std::string> found;

    bool full() const { return found.size() >= limit_; }

    void add(const std::string& where, const std::string& what) {
        if (!full()) found.push_back(where + ": " + what);
    }

    template <class T>
    void same(const std::string& where, const char* name, const T& a, const T& b) {
        if (a == b) return;
        std::ostringstream s;
        s << name << " " << a << " became " << b;
        add(where, s.str());
    }

    void same_text(const std::string& where, const char* name, const std::string& a, const std::string& b) {
        if (str_trim(a) != str_trim(b)) add(where, std::string(name) + " \"" + a + "\" became \"" + b + "\"");
    }

    void near(const std::string& where, const char* name, double a, double b, Rounding r) {
        const bool present_a = is_present(a), present_b = is_present(b);
        if (std::isnan(a) || std::isnan(b) || present_a != present_b) {
            if (!(std::isnan(a) && std::isnan(b))) report(where, name, a, b);
            return;
        }
        if (!present_a) return;
        const double m = std::max(std::fabs(a), std::fabs(b));
        if (std::fabs(a - b) > r.abs * (1.0 + 1.0E-6) + (r.rel + FloatRel) * m + 1.0E-30) report(where, name, a, b);
    }

private:
    std::size_t limit_;

    void report(const std::string& where, const char* name, double a, double b) {
        std::ostringstream s;
        s.precision(9);
        s << name << " " << a << " became " << b;
        add(where, s.str());
    }
};

// A client station number is not read back: the load numbers it again from
// the receiver station and the numbering, each written to three decimals.
// The move that this numbering of the written values explains is allowed,
// and a little more.
double written_f3(double v) { return std::round(v * 1000.0) / 1000.0; }

// A written increment as the reader takes it back: its magnitude at least
// 1E-6 (an increment written 0.000 comes back as 1E-6), its sign kept.
double read_increment(double v) {
    const double w = written_f3(v);
    const double m = std::clamp(std::fabs(w), 1.0E-6, 9.9E9);
    return w < 0.0 ? -m : m;
}

Rounding numbered_station(const CSLineRecord& l, double rx_stn, double rx_trkstn) {
    const bool numbered = is_present(l.Stn_TrkBeg) && is_present(l.Stn_TrkInc) && is_present(l.Stn_Beg) &&
                          is_present(l.Stn_Inc) && is_present(rx_trkstn) && is_present(rx_stn);
    if (!numbered) return F3;
    const double again =
        (written_f3(rx_trkstn) - written_f3(l.Stn_TrkBeg)) * read_increment(l.Stn_Inc) / read_increment(l.Stn_TrkInc) +
        written_f3(l.Stn_Beg);
    return {std::fabs(again - rx_stn) + 0.1 * F3.abs, 0.0};
}

std::string curve_name(const MTDRecord& c, int i) {
    std::ostringstream s;
    s << "curve " << i + 1 << " (" << str_trim(c.Rx_Cmp) << " at " << c.Rx_TrkStn << ")";
    return s.str();
}

// A survey type other than CSAMT (3) and MT (4) reads "Survey.Array" as its
// own kind of array, not as the rank the line keeps.
bool array_is_rank(int survey_type) { return survey_type == 3 || survey_type == 4; }

void compare_line(Diff& d, const CSLineRecord& a, const CSLineRecord& b, int survey_type) {
    const std::string w = "line header";
    d.same_text(w, "Line.Name", a.Line_Name, b.Line_Name);
    d.same_text(w, "Job.Name", a.Job_Name, b.Job_Name);
    d.same_text(w, "Job.Area", a.Job_Area, b.Job_Area);
    d.same_text(w, "Job.For", a.Job_For, b.Job_For);
    d.same_text(w, "Job.By", a.Job_By, b.Job_By);
    d.same_text(w, "Job.Number", a.Job_Number, b.Job_Number);
    d.same_text(w, "Job.Date", a.Job_Date, b.Job_Date);
    if (array_is_rank(survey_type)) d.same(w, "Survey.Array", a.Survey_Array, b.Survey_Array);
    d.same_text(w, "Survey.Datum", a.Survey_Datum, b.Survey_Datum);
    d.same(w, "Survey.UTMZone", a.Survey_UTMZone, b.Survey_UTMZone);
    d.near(w, "Line.Number", a.Line_Number, b.Line_Number, F3);
    d.near(w, "Line.Azimuth", a.Line_Azimuth, b.Line_Azimuth, F3);
    d.near(w, "Stn.TrkBeg", a.Stn_TrkBeg, b.Stn_TrkBeg, F3);
    d.near(w, "Stn.TrkInc", a.Stn_TrkInc, b.Stn_TrkInc, F3);
    d.near(w, "Stn.Beg", a.Stn_Beg, b.Stn_Beg, F3);
    d.near(w, "Stn.Inc", a.Stn_Inc, b.Stn_Inc, F3);
    d.same(w, "Unit.Length", a.Unit_Length, b.Unit_Length);
    d.same(w, "Unit.E", a.Unit_E, b.Unit_E);
    d.same(w, "Unit.B", a.Unit_B, b.Unit_B);
    d.same(w, "Unit.Phase", a.Unit_Phase, b.Unit_Phase);
}

void compare_transmitter(Diff& d, const CSTxRecord& a, const CSTxRecord& b, const std::string& w) {
    d.near(w, "Tx.TrkStn", a.Tx_TrkStn, b.Tx_TrkStn, F3);
    d.same(w, "Tx.Type", std::clamp(a.Tx_Type, 1, 3), std::clamp(b.Tx_Type, 1, 3));
    if (a.Tx_Type <= 1) return;
    if (a.KeyLevel[CSTxRecord::LTxCenter] > 0)
        for (int k = 0; k < 3; ++k) d.near(w, "Tx.Center", a.Tx_Center[k], b.Tx_Center[k], F1);
    if (a.KeyLevel[CSTxRecord::LTxAzimuth] > 0) d.near(w, "Tx.Azimuth", a.Tx_Azimuth, b.Tx_Azimuth, F1);
    if (a.KeyLevel[CSTxRecord::LTxLength] > 0) d.near(w, "Tx.Length", a.Tx_Length, b.Tx_Length, F3);
}

void compare_header(Diff& d, const CSLineRecord& line, const MTDRecord& a, const MTDRecord& b, const std::string& w) {
    d.near(w, "Tx.TrkStn", a.Tx_TrkStn, b.Tx_TrkStn, F3);
    d.near(w, "Rx.TrkStn", a.Rx_TrkStn, b.Rx_TrkStn, F3);
    d.near(w, "Rx.Stn", a.Rx_Stn, b.Rx_Stn, numbered_station(line, a.Rx_Stn, a.Rx_TrkStn));
    d.same_text(w, "Stn.Name", a.Stn_Name, b.Stn_Name);
    // A text that names no Z type is saved as the name of the curve's.
    if (avg_cmp_names_ztype(a.Rx_Cmp, a.ZCmp)) d.same_text(w, "Rx.Cmp", a.Rx_Cmp, b.Rx_Cmp);
    d.same(w, "Z type", a.ZCmp, b.ZCmp);
    if (std::fabs(a.Gps_Lat) <= 90.0 && std::fabs(a.Gps_Lon) <= 180.0) {
        d.near(w, "Gps.Lat", a.Gps_Lat, b.Gps_Lat, F8);
        d.near(w, "Gps.Lon", a.Gps_Lon, b.Gps_Lon, F8);
    }
    if (a.ZCmp < Tzx) {
        d.near(w, "Rx.Length", a.Rx_Length, b.Rx_Length, F3);
        if (a.Rx_CntRes >= 0.0f) d.near(w, "Rx.CntRes", a.Rx_CntRes, b.Rx_CntRes, G3);
    }
    // An orientation that a file gave comes back as it was written.
    if (a.KeyLevel[MTDRecord::LRxHPR] > 0)
        for (std::size_t k = 0; k < 3; ++k) d.near(w, "Rx.HPR", a.Rx_HPR[k], b.Rx_HPR[k], F1);
    d.same(w, "Ch.Cmp[0]", a.Ch_Cmp[0], b.Ch_Cmp[0]);
    d.same(w, "Ch.Cmp[1]", a.Ch_Cmp[1], b.Ch_Cmp[1]);
    d.same(w, "Ch.TrkBox[0]", a.Ch_Box[0], b.Ch_Box[0]);
    d.same(w, "Ch.TrkBox[1]", a.Ch_Box[1], b.Ch_Box[1]);
    d.same_text(w, "Ch.ADCardSN[0]", a.Ch_ADCardSN[0], b.Ch_ADCardSN[0]);
    d.same_text(w, "Ch.ADCardSN[1]", a.Ch_ADCardSN[1], b.Ch_ADCardSN[1]);
}

// The reader keeps the E, B and ARes errors and the Z phase error within
// 0.1 and 9999: a smaller one that averaging made comes back as 0.1.
double read_error(float v) { return is_present(v) ? std::clamp(std::fabs(v), 0.1f, 9999.0f) : v; }

// A point without |Z| or without its phase, whose E and B are there (a merge
// of points that had one each gives it), has them worked out at the reload as
// the reader does for any row: E.mag / B.mag and E.phz - B.phz, from written
// values.
void compare_z(Diff& d, const MTDRecord& a, std::size_t i, const MTDRecord& b, std::size_t j, const std::string& w) {
    if (!(a.Z_mag[i] > 0.0f) && a.E_mag[i] > 0.0f && a.B_mag[i] > 0.0f)
        d.near(w, "Z.mag from E.mag / B.mag", a.E_mag[i] / a.B_mag[i], b.Z_mag[j], G4);
    else
        d.near(w, "Z.mag", a.Z_mag[i], b.Z_mag[j], G5);
    if (!is_present(a.Z_phz[i]) && is_present(a.E_phz[i]) && is_present(a.B_phz[i]))
        d.near(w, "Z.phz from E.phz - B.phz", a.E_phz[i] - a.B_phz[i], b.Z_phz[j], {2.0 * F1.abs, 0.0});
    else
        d.near(w, "Z.phz", a.Z_phz[i], b.Z_phz[j], F1);
}

// Point k of curve a against point m of curve b.
void compare_point(Diff& d, const MTDRecord& a, int k, const MTDRecord& b, int m, const std::string& w) {
    const auto i = static_cast<std::size_t>(k), j = static_cast<std::size_t>(m);
    d.near(w, "Freq", a.Freq[i], b.Freq[j], G4);
    d.near(w, "Z.mwgt", a.Z_mwgt[i], b.Z_mwgt[j], F3);
    d.near(w, "Z.pwgt", a.Z_pwgt[i], b.Z_pwgt[j], F3);
    d.near(w, "Tx.Amp", std::max(a.Tx_Amp[i], -1.0f), std::max(b.Tx_Amp[j], -1.0f), F3);
    d.near(w, "E.mag", a.E_mag[i], b.E_mag[j], G5);
    d.near(w, "E.phz", a.E_phz[i], b.E_phz[j], F1);
    d.near(w, "B.mag", a.B_mag[i], b.B_mag[j], G5);
    d.near(w, "B.phz", a.B_phz[i], b.B_phz[j], F1);
    compare_z(d, a, i, b, j, w);
    d.near(w, "ARes.mag", a.ARes_mag[i], b.ARes_mag[j], G5);
    // The load sets a Zxx or Zyy curve's SRes from its own ARes and the shift
    // of its Zxy or Zyx partner, SRes / ARes at the partner's first point:
    // three written values, each rounded to five digits.
    const bool synced = a.ZCmp == Zxx || a.ZCmp == Zyy;
    if (a.ZCmp < Tzx) d.near(w, "SRes", a.SRes[i], b.SRes[j], synced ? Rounding{0.0, 3.0 * G5.rel} : G5);
    // An error whose column the input lacked reads back as the column's
    // default once the column is written: compared where the field is.
    if (a.E_mag[i] > 0.0f) {
        d.near(w, "E.%err", read_error(a.E_pcterr[i]), b.E_pcterr[j], F1);
        d.near(w, "E.perr", read_error(a.E_perr[i]), b.E_perr[j], F1);
    }
    if (a.B_mag[i] > 0.0f) {
        d.near(w, "B.%err", read_error(a.B_pcterr[i]), b.B_pcterr[j], F1);
        d.near(w, "B.perr", read_error(a.B_perr[i]), b.B_perr[j], F1);
    }
    d.near(w, "Z.%err", a.Z_pcterr[i], b.Z_pcterr[j], F1);
    d.near(w, "Z.perr", read_error(a.Z_perr[i]), b.Z_perr[j], F1);
    d.near(w, "ARes.%err", read_error(a.ARes_pcterr[i]), b.ARes_pcterr[j], F1);
    // A coherence of 0 is none, as the writer takes it.
    if (a.Coher[i] > 0.0f || b.Coher[j] > 0.0f) d.near(w, "Coher", a.Coher[i], b.Coher[j], F2);
    d.near(w, "E.SP", a.E_SP[i], b.E_SP[j], F3);
    d.near(w, "Trk.Chn", a.Trk_Chn[i], b.Trk_Chn[j], F2);
    // The writer takes a block of 0 or below for none: such a block comes back
    // as 0 when no point of the line has a block above 0.
    const auto as_written = [](int before, int after) { return after == 0 ? std::max(before, 0) : before; };
    d.same(w, "Trk.Blk", as_written(a.Trk_Blk[i], b.Trk_Blk[j]), b.Trk_Blk[j]);
    d.same(w, "Trk.Blk2", as_written(a.Trk_Blk2[i], b.Trk_Blk2[j]), b.Trk_Blk2[j]);
    d.same_text(w, "Trk.Time", a.Trk_Time[i], b.Trk_Time[j]);
}

// The points of a curve whose frequencies are written alike ("(1P,G12.4E1)"
// keeps 4 digits: 861.08 and 861.12 are both 861.1) are one frequency in the
// save, and the load averages them into one point: the runs of such points,
// each as its first index, in the order of the points.
std::vector<int> written_alike(const MTDRecord& c) {
    std::vector<int> first;
    std::string last;
    for (int k = 0; k < c.nFreq; ++k) {
        std::string text = str_write_r4(c.Freq[static_cast<std::size_t>(k)], "(1P,G12.4E1)");
        if (first.empty() || text != last) first.push_back(k);
        last = std::move(text);
    }
    first.push_back(c.nFreq);
    return first;
}

// A point the load averaged from points [from, to) of curve a: each value
// within the range of theirs (a weighted mean), each error at most their
// largest (the mean divided by the root of the weights, at least 1).
void compare_merged(Diff& d, const MTDRecord& a, int from, int to, const MTDRecord& b, int m, const std::string& w) {
    const auto j = static_cast<std::size_t>(m);
    d.near(w, "Freq", a.Freq[static_cast<std::size_t>(from)], b.Freq[j], G4);
    auto within = [&](const char* name, const std::vector<float>& av, const std::vector<float>& bv, Rounding r) {
        double lo = 0.0, hi = 0.0;
        bool any = false;
        for (int k = from; k < to; ++k) {
            const double v = av[static_cast<std::size_t>(k)];
            if (!is_present(v)) continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        if (!any) return d.near(w, name, MissingValue, bv[j], r);
        const double v = bv[j];
        d.near(w, name, std::clamp(v, lo, hi), v, r);
    };
    auto at_most = [&](const char* name, const std::vector<float>& av, const std::vector<float>& bv) {
        double hi = 0.1;
        for (int k = from; k < to; ++k) hi = std::max(hi, read_error(av[static_cast<std::size_t>(k)]));
        if (is_present(bv[j]) && bv[j] > hi + F1.abs)
            d.add(w, std::string(name) + " of the averaged point above theirs");
    };
    within("Z.mwgt", a.Z_mwgt, b.Z_mwgt, F3);
    within("Z.pwgt", a.Z_pwgt, b.Z_pwgt, F3);
    within("E.mag", a.E_mag, b.E_mag, G5);
    within("E.phz", a.E_phz, b.E_phz, F1);
    within("B.mag", a.B_mag, b.B_mag, G5);
    within("B.phz", a.B_phz, b.B_phz, F1);
    within("Z.mag", a.Z_mag, b.Z_mag, G5);
    within("Z.phz", a.Z_phz, b.Z_phz, F1);
    within("ARes.mag", a.ARes_mag, b.ARes_mag, G5);
    if (a.ZCmp < Tzx) within("SRes", a.SRes, b.SRes, G5);
    within("E.SP", a.E_SP, b.E_SP, F3);
    at_most("Z.%err", a.Z_pcterr, b.Z_pcterr);
    at_most("Z.perr", a.Z_perr, b.Z_perr);
    at_most("ARes.%err", a.ARes_pcterr, b.ARes_pcterr);
}

void compare_points(Diff& d, const MTDRecord& a, const MTDRecord& b, const std::string& curve) {
    auto where = [&](int k) { return curve + " point " + std::to_string(k + 1); };
    if (a.nFreq != b.nFreq) {
        const std::vector<int> first = written_alike(a);
        if (static_cast<int>(first.size()) - 1 != b.nFreq) {
            d.same(curve, "points", a.nFreq, b.nFreq);
            return;
        }
        for (int g = 0; g < b.nFreq && !d.full(); ++g) {
            if (first[g + 1] - first[g] == 1)
                compare_point(d, a, first[g], b, g, where(first[g]));
            else
                compare_merged(d, a, first[g], first[g + 1], b, g, where(first[g]));
        }
        return;
    }
    for (int k = 0; k < a.nFreq && !d.full(); ++k) compare_point(d, a, k, b, k, where(k));
}

// The entry of a curve's station, by what it holds: the tables are in
// the order of the reads, the curves in sorted order.
void compare_station(Diff& d, const Survey& sa, const Survey& sb, const MTDRecord& ca, const MTDRecord& cb, int i,
                     const std::string& w) {
    const CSRxRecord& a = sa.hCSRx[static_cast<std::size_t>(ca.iCSRx)];
    const CSRxRecord& b = sb.hCSRx[static_cast<std::size_t>(cb.iCSRx)];
    const std::string e = w + " station entry";
    d.near(e, "Rx.TrkStn", a.Rx_TrkStn, b.Rx_TrkStn, F3);
    d.near(e, "Rx.Stn", a.Rx_Stn, b.Rx_Stn, numbered_station(sa.CSLine, a.Rx_Stn, a.Rx_TrkStn));
    d.same_text(e, "Stn.Name", a.Stn_Name, b.Stn_Name);
    d.same(e, "transmitter is the curve's", a.iCSTx == ca.iCSTx, b.iCSTx == cb.iCSTx);
    const auto z = static_cast<std::size_t>(std::clamp(ca.ZCmp, 1, MaxZType) - 1);
    d.same(e, "names the curve", a.iMTD[z] == i, b.iMTD[z] == i);
}

bool in_range(const Survey& sv, const MTDRecord& c) {
    return c.iCSTx >= 0 && c.iCSTx < sv.NCSTx && c.iCSRx >= 0 && c.iCSRx < sv.NCSRx;
}

// How many transmitters and station entries the curves use.
std::pair<int, int> used_entries(const Survey& sv) {
    std::vector<bool> tx(static_cast<std::size_t>(std::max(sv.NCSTx, 0))),
        rx(static_cast<std::size_t>(std::max(sv.NCSRx, 0)));
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (!in_range(sv, c)) continue;
        tx[static_cast<std::size_t>(c.iCSTx)] = true;
        rx[static_cast<std::size_t>(c.iCSRx)] = true;
    }
    return {static_cast<int>(std::count(tx.begin(), tx.end(), true)),
            static_cast<int>(std::count(rx.begin(), rx.end(), true))};
}

}  // namespace

std::vector<std::string> survey_differences(const Survey& before, const Survey& after, std::size_t limit,
                                            int survey_type) {
    Diff d(limit);
    compare_line(d, before.CSLine, after.CSLine, survey_type);
    d.same("survey", "curves", before.NMTD, after.NMTD);
    const auto [tx_a, rx_a] = used_entries(before);
    const auto [tx_b, rx_b] = used_entries(after);
    d.same("survey", "transmitters", before.NCSTx, after.NCSTx);
    d.same("survey", "transmitters in use", tx_a, tx_b);
    d.same("survey", "station entries in use", rx_a, rx_b);
    for (int i = 0; i < std::min(before.NMTD, after.NMTD) && !d.full(); ++i) {
        const MTDRecord& a = before.hMTD[static_cast<std::size_t>(i)];
        const MTDRecord& b = after.hMTD[static_cast<std::size_t>(i)];
        const std::string w = curve_name(a, i);
        if (!in_range(before, a) || !in_range(after, b)) {
            d.same(w, "has its transmitter and station entry", in_range(before, a), in_range(after, b));
            continue;
        }
        compare_transmitter(d, before.hCSTx[static_cast<std::size_t>(a.iCSTx)],
                            after.hCSTx[static_cast<std::size_t>(b.iCSTx)], w + " transmitter");
        compare_station(d, before, after, a, b, i, w);
        compare_header(d, before.CSLine, a, b, w);
        compare_points(d, a, b, w);
    }
    return d.found;
}

}  // namespace kestrel::fuzz
