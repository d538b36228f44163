/*
 * Brings each station's sounding curves to the apparent resistivity that a static-correction file
 * gives at one frequency. use_stc_file reads frequency and target resistivity per receiver,
 * Get_AResN_ZPhzN interpolates the measured resistivity at that frequency, and shift_soundings
 * scales the curves by the ratio of the two. The steps share sv.StaticCorrection and the curves'
 * AResN, so they must run in that order. Statistics and splines are renewed last, from the shifted
 * curves.
 */
#include "corrections/static_correction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "base/edit_format.h"
#include "corrections/stc_file.h"
#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/sort_util.h"
#include "foundation/str_helpers.h"
#include "numerics/pn_intrp.h"
#include "survey/curve_shift.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"

namespace kestrel {
namespace {

constexpr double SameStation = 0.001;

bool same_station(double a, double b) { return std::fabs(a - b) < SameStation; }

// The first receiver station within the tolerance of `station`; -1 none.
int receiver_of(const Survey& sv, double station) {
    // Where a station is listed once per transmitter, the first entry speaks for all of them.
    for (int j = 0; j < sv.NCSRx; ++j)
        if (same_station(sv.dRxStn[static_cast<std::size_t>(j)], station)) return j;
    return -1;
}

// Runs of x (sorted) within `ulps` units in the last place of the run's first
// x become one entry: that x and the means of a and b.
template <class X, class V>
void merge_equal(std::vector<X>& x, std::vector<V>& a, std::vector<V>& b, int ulps) {
    // Compacts in place: out never passes i, so nothing unread is overwritten. Each x is compared
    // with the run's first value, not its neighbour, so a chain of small steps cannot drift. A
    // finite first x is always within reach of itself, which is what moves i on.
    std::size_t out = 0;
    for (std::size_t i = 0; i < x.size();) {
        const X first = x[i];
        const X reach =
            ulps * (std::nextafter(std::fabs(first), std::numeric_limits<X>::infinity()) - std::fabs(first));
        std::size_t end = i;
        double sa = 0.0, sb = 0.0;
        for (; end < x.size() && std::fabs(x[end] - first) <= reach; ++end) {
            sa += a[end];
            sb += b[end];
        }
        const double n = static_cast<double>(end - i);
        x[out] = first;
        a[out] = static_cast<V>(sa / n);
        b[out] = static_cast<V>(sb / n);
        ++out;
        i = end;
    }
    x.resize(out);
    a.resize(out);
    b.resize(out);
}

// The curves of one station and Z type.
struct Pair {
    double station;
    int zcmp;
    std::vector<int> curves;
};

std::vector<Pair> station_type_pairs(const Survey& sv) {
    std::vector<int> order(static_cast<std::size_t>(sv.NMTD));
    std::iota(order.begin(), order.end(), 0);
    // Exact comparisons keep the ordering consistent, which std::sort requires; a tolerance would
    // not. The index breaks ties so that curves keep their stored order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const MTDRecord& x = sv.hMTD[static_cast<std::size_t>(a)];
        const MTDRecord& y = sv.hMTD[static_cast<std::size_t>(b)];
        if (x.Rx_Stn != y.Rx_Stn) return x.Rx_Stn < y.Rx_Stn;
        if (x.ZCmp != y.ZCmp) return x.ZCmp < y.ZCmp;
        return a < b;
    });
    std::vector<Pair> pairs;
    for (int i : order) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (pairs.empty() || std::fabs(c.Rx_Stn - pairs.back().station) > SameStation || c.ZCmp != pairs.back().zcmp)
            pairs.push_back({c.Rx_Stn, c.ZCmp, {}});
        pairs.back().curves.push_back(i);
    }
    return pairs;
}

// A pair's log resistivity and phase at ln f; false when it has no usable point.
bool interpolate_pair(const Survey& sv, const Pair& p, float log_freq, float& log_ares, float& phase) {
    std::vector<float> lf, lr, ph;
    for (int i : p.curves) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            // Negated so that NaN fails as well; the limits also keep both logarithms below
            // defined.
            if (!(c.Z_mwgt[q] > 1.0E-5f && c.ARes_mag[q] > 1.0E-20f && c.Freq[q] > 0.0f)) continue;
            float z = c.Z_phz[q];
            // A missing phase becomes 785 instead of dropping the point, so its resistivity still
            // counts and the three arrays stay the same length.
            if (z > -9.0E31f)
                zphz_fold(z);
            else
                z = 785.0f;
            lf.push_back(std::log(c.Freq[q]));
            lr.push_back(std::log(c.ARes_mag[q]));
            ph.push_back(z);
        }
    }
    if (lf.empty()) return false;
    std::vector<int> idx(lf.size());
    // Points of several curves arrive out of frequency order, and merge_equal needs them sorted.
    heapsort_r4(static_cast<int>(lf.size()), lf, idx);
    std::vector<float> slf, slr, sph;
    for (int i : idx) {
        slf.push_back(lf[static_cast<std::size_t>(i)]);
        slr.push_back(lr[static_cast<std::size_t>(i)]);
        sph.push_back(ph[static_cast<std::size_t>(i)]);
    }
    // Repeated frequencies are averaged as logarithms: resistivities of 10 and 1000 give 100, not
    // 505.
    merge_equal(slf, slr, sph, 10);
    const float flat[2] = {0.0f, 0.0f};
    const int n = static_cast<int>(slf.size());
    P1Intrp_R4(n, slf, slr, flat, log_freq, log_ares);
    P1Intrp_R4(n, slf, sph, flat, log_freq, phase);
    return true;
}

}  // namespace

int Get_AResN_ZPhzN(Survey& sv) {
    logtext(" ");
    logtext("Interpolating apparent resistivities to static-correction frequency.");
    auto& sc = sv.StaticCorrection;
    sc.reserve_stations(sv.NCSRx);

    std::vector<double> stn;
    std::vector<double> lres, phz;
    for (const Pair& p : station_type_pairs(sv)) {
        const int j = receiver_of(sv, p.station);
        // StnFreqN must be filled and positive by now. A station absent from the receiver list is
        // interpolated at ln f = 0, that is 1 Hz.
        const float log_freq = j >= 0 ? std::log(sc.StnFreqN[static_cast<std::size_t>(j)]) : 0.0f;
        float log_ares = 0.0f, phase = 0.0f;
        if (!interpolate_pair(sv, p, log_freq, log_ares, phase)) {
            logerr({"ERROR: No data for station " + fortran_format("(F10.2)", p.station) + " " +
                    std::string(str_trim(sZType[static_cast<std::size_t>(p.zcmp - 1)])) + " data."});
            return 1;
        }
        // Every curve of the pair gets the same value, whatever its type; only in-line types go on
        // to the station averages.
        for (int i : p.curves) sv.hMTD[static_cast<std::size_t>(i)].AResN = std::exp(log_ares);
        if (!in_line_type(p.zcmp)) continue;
        stn.push_back(p.station);
        lres.push_back(log_ares);
        phz.push_back(phase);
    }
    // Pairs come sorted by station, so entries of one station are adjacent and merge into the mean
    // of their logs and phases.
    merge_equal(stn, lres, phz, 100);

    // With two transmitters a station appears once per transmitter in the
    // receiver list: every entry takes its station's value.
    for (int j = 0; j < sv.NCSRx; ++j) {
        const double s = sv.dRxStn[static_cast<std::size_t>(j)];
        const auto it = std::find_if(stn.begin(), stn.end(), [&](double x) { return same_station(x, s); });
        if (it == stn.end()) {
            logerr({"Get_AResN_ZPhzN.ERROR: mismatch between # stations & NRxStn",
                    "May have stations with only Zxx, Zyy or tipper data."});
            return 1;
        }
        const auto e = static_cast<std::size_t>(it - stn.begin());
        sc.StnAResN[static_cast<std::size_t>(j)] = static_cast<float>(std::exp(lres[e]));
        sc.StnZPhzN[static_cast<std::size_t>(j)] = static_cast<float>(phz[e]);
    }
    return 0;
}

void shift_soundings(Survey& sv) {
    logtext(" ");
    logtext("Shifting sounding curves.");
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[static_cast<std::size_t>(i)];
        if (!in_line_type(rec.ZCmp)) continue;
        const int j = receiver_of(sv, rec.Rx_Stn);
        // A curve without a resistivity at the frequency has nothing to scale by.
        if (j < 0 || !(rec.AResN > 0.0f)) continue;
        // Target over measured: 50 against 200 gives a factor of 0.25.
        const float factor = sv.StaticCorrection.StnSResN[static_cast<std::size_t>(j)] / rec.AResN;
        scale_sres(rec, factor, false);
        // The diagonal curve takes its neighbour's factor here, since the loop itself passes over
        // types that are not in line.
        if (MTDRecord* diagonal = diagonal_beside(sv, rec)) scale_sres(*diagonal, factor, false);
    }
}

int use_stc_file(Survey& sv, const std::string& DataFile, int& DataChanged, std::string& OutputTitle) {
    OutputTitle.clear();
    logtext_reset();
    std::string path = DataFile.substr(0, static_cast<std::size_t>(index_fext(DataFile))) + ".stc";
    auto& sc = sv.StaticCorrection;
    sc.reserve_stations(sv.NCSRx);
    // Fills the frequencies and target resistivities that the next two steps read; a failure
    // returns before any curve is touched.
    if (const int status = get_stc_sresn(path, sv.NCSRx, sv.dRxStn, sc.StnFreqN, sc.StnSResN); status != 0)
        return status;
    if (Get_AResN_ZPhzN(sv) != 0) return 1;
    sc.Stale = false;
    shift_soundings(sv);
    mtd_data_stats(sv);
    mtd_spline(sv);
    // Set only after success, so an early return leaves the caller's flag as it was.
    DataChanged = 1;
    logtext(" ");
    logtext("Static corrections finished.");
    return 0;
}

}  // namespace kestrel
