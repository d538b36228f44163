/*
 * Builds the H data behind the review and writes it back. H1D_Initialize splits the survey's
 * curves into sections, H1D_Plot_Initialize turns one section into points grouped by station,
 * H1D_Grid spreads the unskipped points over a station by frequency grid and fills its gaps,
 * h1d_filter_data smooths that grid, and h1d_update_data puts grid values back into the curves.
 * They must run in that order, the filter being optional, since H1DData carries the result of each
 * step to the next. Plot positions count from 1, grid arrays from 0.
 */
#include "corrections/h1d_sections.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "foundation/list_util.h"
#include "foundation/log_file.h"
#include "numerics/pn_intrp.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"

namespace kestrel {

namespace {

constexpr float HMin = 1.0E-6f;
constexpr float HMax = 1.0E30f;
constexpr float HClamp = 1.0E6f;
constexpr float HPhaseLimit = 1.0E5f;
// Pi in milliradians, the unit of the stored phases.
constexpr float HalfTurn = 3141.59f;

int fail(std::initializer_list<std::string> lines) {
    logerr(lines);
    return 1;
}

// The impedance Zij relates Ei to Hj, so the second letter names the H component: Zxx and Zyx
// share Hx, Zxy and Zyy share Hy. Other curves give 0 and are left out.
int h_component(int ZCmp) {
    if (ZCmp == Zxx || ZCmp == Zyx) return HxComponent;
    if (ZCmp == Zxy || ZCmp == Zyy) return HyComponent;
    return 0;
}

template <class T>
void insert_sorted(std::vector<T>& list, T v) {
    const auto at = std::lower_bound(list.begin(), list.end(), v);
    if (at == list.end() || *at != v) list.insert(at, v);
}

int column_of(const H1DSection& s, double stn) {
    int pos = -1;
    double dist = 0.0;
    list_nearest_r8(stn, static_cast<int>(s.stations.size()), s.stations, pos, dist);
    return pos + 1;
}

int row_of(const H1DSection& s, float f) {
    int pos = -1;
    float dist = 0.0f;
    list_nearest_r4(f, static_cast<int>(s.freqs.size()), s.freqs, pos, dist);
    return pos + 1;
}

// A new station entry starts where the station moves by more than 100 units
// in the last place.
bool new_station(double stn, double previous) {
    return std::fabs(stn - previous) > 100.0 * std::fabs(std::nextafter(stn, 1.0e300) - stn);
}

// Missing cells of a row get the linear interpolation of its present ones,
// flat beyond the ends. False when the row has none.
bool fill_row(std::vector<float>& g, int nx, int row) {
    std::vector<float> cx, cv;
    for (int i = 0; i < nx; ++i) {
        const float v = g[static_cast<std::size_t>(i + row * nx)];
        if (v > -9.0E31f) {
            cx.push_back(static_cast<float>(i + 1));
            cv.push_back(v);
        }
    }
    if (cx.empty()) return false;
    const float flat[2] = {0.0f, 0.0f};
    for (int i = 0; i < nx; ++i) {
        float& v = g[static_cast<std::size_t>(i + row * nx)];
        // Only cells present at the start feed cx and cv, so filled cells do not affect each
        // other: missing, 2, missing, 4 becomes 2, 2, 3, 4.
        if (v > -9.0E31f) continue;
        P1Intrp_R4(static_cast<int>(cx.size()), cx, cv, flat, static_cast<float>(i + 1), v);
    }
    return true;
}

// A running mean over up to 2 * half + 1 cells, cut short at the row's ends: with half = 1, the
// row 3, 6, 9 becomes 4.5, 6, 7.5. The copy in row keeps smoothed values out of later sums.
void filter_rows(std::vector<float>& g, int nx, int ny, int half) {
    std::vector<float> row(static_cast<std::size_t>(nx));
    for (int j = 0; j < ny; ++j) {
        std::copy_n(g.begin() + j * nx, nx, row.begin());
        // fill_row leaves a row either complete or wholly missing, so its first cell speaks for
        // all.
        if (!is_present(row[0])) continue;
        for (int c = 0; c < nx; ++c) {
            const int lo = std::max(c - half, 0), hi = std::min(c + half, nx - 1);
            float sum = 0.0f;
            for (int k = lo; k <= hi; ++k) sum += row[static_cast<std::size_t>(k)];
            g[static_cast<std::size_t>(c + j * nx)] = sum / static_cast<float>(hi - lo + 1);
        }
    }
}

}  // namespace

int H1D_Initialize(const Survey& sv, H1DData& d) {
    d = H1DData{};
    if (sv.NMTD < 1) return fail({"H1D_InitializeERROR: no data", "NMTD=" + std::to_string(sv.NMTD)});
    if (sv.DataStats.BMagMin < HMin) return fail({"H1D_InitializeERROR: no valid |H| data."});
    int previous = -1;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        const int h = h_component(c.ZCmp);
        if (h == 0 || !(c.CurveStats[MTDRecord::SBMagMin] >= HMin)) continue;
        // Compared with the last curve used, not with the section's first: Tx at 0, 0.008 and
        // 0.016 stays one section. Curves must come grouped by transmitter and component, since a
        // return to an earlier pair opens a new section.
        const bool opens = previous < 0 ||
                           std::fabs(c.Tx_TrkStn - sv.hMTD[static_cast<std::size_t>(previous)].Tx_TrkStn) > 0.01 ||
                           h != d.sections.back().HCmp;
        if (opens) {
            H1DSection s;
            s.HCmp = h;
            s.Tx_TrkStn = c.Tx_TrkStn;
            s.first = i;
            s.stn_first = c.Rx_Stn;
            s.freq_low = 1.0E32f;
            s.freq_high = 0.0f;
            s.bmag_min = 1.0E32f;
            s.bmag_max = -1.0E32f;
            d.sections.push_back(s);
        }
        H1DSection& s = d.sections.back();
        s.last = i;
        s.curves.push_back(i);
        s.nPoints += c.nFreq;
        s.stn_last = c.Rx_Stn;
        s.max_nfreq = std::max(s.max_nfreq, c.nFreq);
        if (c.nFreq > 0) {
            // Takes the first and last frequency as the extremes, so Freq has to ascend.
            s.freq_low = std::min(s.freq_low, c.Freq[0]);
            s.freq_high = std::max(s.freq_high, c.Freq[static_cast<std::size_t>(c.nFreq - 1)]);
        }
        s.bmag_min = std::min(s.bmag_min, c.CurveStats[MTDRecord::SBMagMin]);
        s.bmag_max = std::max(s.bmag_max, c.CurveStats[MTDRecord::SBMagMax]);
        insert_sorted(s.stations, c.Rx_Stn);
        for (int k = 0; k < c.nFreq; ++k) insert_sorted(s.freqs, c.Freq[static_cast<std::size_t>(k)]);
        previous = i;
    }
    if (d.sections.empty()) return fail({"H1D_InitializeERROR: no Zxx, Zxy, Zyx or Zyy curves with valid |H| data."});
    return 0;
}

int H1D_Plot_Initialize(const Survey& sv, H1DData& d, int s) {
    const int n = static_cast<int>(d.sections.size());
    if (s < 0 || s >= n)
        return fail({"H1D_Plot_InitializeERROR: iSection=" + std::to_string(s + 1) +
                     " < 1 or > NSection=" + std::to_string(n)});
    const H1DSection& sec = d.sections[static_cast<std::size_t>(s)];
    // Stays -1 until the last step, so that after a failure H1D_Grid and h1d_update_data refuse to
    // use half-built points.
    d.section = -1;
    d.entries.clear();
    d.points.clear();
    d.NXG = d.NYG = 0;
    d.value_min = 1.0E32f;
    d.value_max = -1.0E32f;
    int previous = -1;
    for (int i : sec.curves) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        // Successive curves of one station share an entry, which is how a frequency can occur
        // twice in it.
        if (previous < 0 || new_station(c.Rx_Stn, sv.hMTD[static_cast<std::size_t>(previous)].Rx_Stn))
            d.entries.push_back({static_cast<float>(column_of(sec, c.Rx_Stn)), static_cast<int>(d.points.size()), 0});
        previous = i;
        H1DEntry& e = d.entries.back();
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            const float phi = c.B_phz[q] * 0.001f;
            // Written as a negated test so that NaN is rejected too; magnitudes between HClamp and
            // HMax are kept but cut to HClamp.
            if (!(c.B_mag[q] >= HMin && c.B_mag[q] <= HMax && phi >= -HPhaseLimit && phi <= HPhaseLimit)) continue;
            const float mag = std::clamp(c.B_mag[q], HMin, HClamp);
            H1DPoint p;
            p.y = static_cast<float>(row_of(sec, c.Freq[q]));
            p.hr = mag * std::cos(phi);
            p.hi = mag * std::sin(phi);
            p.skip = c.B_wgt[q] < 1.0E-5f;
            p.curve = i;
            p.freq = k;
            // Both parts and skipped points count, so the colour scale stays the same when the
            // part or a skip flag changes.
            d.value_min = std::min({d.value_min, p.hr, p.hi});
            d.value_max = std::max({d.value_max, p.hr, p.hi});
            d.points.push_back(p);
            ++e.count;
        }
    }
    if (d.entries.empty())
        return fail({"H1D_Plot_InitializeERROR: JBeg=" + std::to_string(sec.first + 1) +
                         " >= JEnd=" + std::to_string(sec.last + 1),
                     "=> no valid soundings for iSection=" + std::to_string(s + 1)});
    if (d.points.empty())
        return fail({"H1D_Plot_InitializeERROR: no valid H-cmp data for iSection=" + std::to_string(s + 1),
                     "Is this CSAMT data with E & H component values in addition to Z impedance?"});

    for (const H1DEntry& e : d.entries) {
        const auto begin = d.points.begin() + e.first;
        // Sorting brings equal rows together for the loop below. It moves points within their
        // entry only, so first and count stay right, and each point takes its curve and freq
        // along.
        std::stable_sort(begin, begin + e.count, [](const H1DPoint& a, const H1DPoint& b) { return a.y < b.y; });
        float ref = -1.0E30f;
        int repeat = 0;
        for (auto p = begin; p != begin + e.count; ++p) {
            if (std::fabs(p->y - ref) <= 0.01f) {
                // Three points on row 3 end up at 3, 3.1 and 3.2, so they are posted and clicked
                // apart, and all still round to row 3 in H1D_Grid.
                p->y = ref + 0.1f * static_cast<float>(++repeat);
            } else {
                ref = p->y;
                repeat = 0;
            }
        }
    }
    // The scale starts at 0 or below and spans at least 1: values from 0.2 to 0.6 give 0 to 1 in
    // steps of 0.02.
    d.colour_low = std::min(d.value_min, 0.0f);
    d.colour_high = std::max(d.colour_low + 1.0f, d.value_max);
    d.interval = (d.colour_high - d.colour_low) / 50.0f;
    d.section = s;
    return 0;
}

int H1D_Grid(H1DData& d, double& x1, double& x2, double& y1, double& y2) {
    const H1DSection* sec = d.section >= 0 ? &d.sections[static_cast<std::size_t>(d.section)] : nullptr;
    const int nx = sec ? static_cast<int>(sec->stations.size()) : 0;
    const int ny = sec ? static_cast<int>(sec->freqs.size()) : 0;
    if (nx < 2 || ny < 2) {
        d.NXG = d.NYG = 0;
        return fail({"H1D_Grid.ERROR: NXG=" + std::to_string(nx) + " < 2 or NYG=" + std::to_string(ny) + " < 2"});
    }
    d.NXG = nx;
    d.NYG = ny;
    x1 = 0.5;
    x2 = nx + 0.5;
    y1 = 0.5;
    y2 = ny + 0.5;
    d.xg.resize(static_cast<std::size_t>(nx));
    d.yg.resize(static_cast<std::size_t>(ny));
    std::iota(d.xg.begin(), d.xg.end(), 1.0f);
    std::iota(d.yg.begin(), d.yg.end(), 1.0f);
    const auto cells = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
    d.hrg.assign(cells, MissingValue);
    d.hig.assign(cells, MissingValue);
    for (const H1DEntry& e : d.entries)
        for (int k = e.first; k < e.first + e.count; ++k) {
            const H1DPoint& p = d.points[static_cast<std::size_t>(k)];
            if (p.skip) continue;
            const int col = static_cast<int>(e.x) - 1;
            const int row = std::clamp(static_cast<int>(std::lround(p.y)), 1, ny) - 1;
            // Later points overwrite earlier ones, so of several unskipped values at one station
            // and frequency the last in point order counts.
            d.hrg[static_cast<std::size_t>(col + row * nx)] = p.hr;
            d.hig[static_cast<std::size_t>(col + row * nx)] = p.hi;
        }
    int empty_rows = 0;
    for (int j = 0; j < ny; ++j) {
        fill_row(d.hig, nx, j);
        if (!fill_row(d.hrg, nx, j)) ++empty_rows;
    }
    if (empty_rows > 0)
        logtext("H1D_Grid: " + std::to_string(empty_rows) +
                " frequency row(s) without an unskipped point are left blank");
    return 0;
}

void h1d_filter_data(H1DData& d, int width) {
    if (width < 2 || d.NXG < 1) return;
    const int half = (width + 1) / 2;
    filter_rows(d.hrg, d.NXG, d.NYG, half);
    filter_rows(d.hig, d.NXG, d.NYG, half);
}

int h1d_update_data(Survey& sv, const H1DData& d, int s) {
    // The grid has to belong to the section asked for, else cells would be read for the wrong
    // curves.
    if (s != d.section || d.NXG < 1 || d.NYG < 1) return 1;
    const H1DSection& sec = d.sections[static_cast<std::size_t>(s)];
    for (int i : sec.curves) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        const int col = column_of(sec, c.Rx_Stn) - 1;
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            const float f = c.Freq[q];
            if (!(f > 0.0f) || !is_present(c.E_mag[q]) || !is_present(c.E_phz[q])) continue;
            const auto cell = static_cast<std::size_t>(col + (row_of(sec, f) - 1) * d.NXG);
            const float hr = d.hrg[cell], hi = d.hig[cell];
            // A row without an unskipped point is still missing, and its curve values stay as they
            // are. Elsewhere skipped points receive the interpolated H but keep their weight.
            if (!is_present(hr) || !is_present(hi)) continue;
            const float h = std::sqrt(hr * hr + hi * hi);
            if (h < HMin) continue;
            const float hphase = std::atan2(hi, hr) * 1000.0f;
            c.B_mag[q] = h;
            c.B_phz[q] = hphase;
            c.Z_mag[q] = c.E_mag[q] / h;
            // Z is E / H, so phases subtract. With an old phase of 3900 and p = 780 the difference
            // is 0.99 half turns, and p becomes 3921.59.
            float p = c.E_phz[q] - hphase;
            // Onto the branch of the old phase, when there is one.
            if (is_present(c.Z_phz[q])) p += std::round((c.Z_phz[q] - p) / HalfTurn) * HalfTurn;
            c.Z_phz[q] = p;
            // SRes is set equal to ARes, which replaces any static shift it carried. With f = 10
            // and Z = 50 both become 0.02 * 2500 = 50.
            c.ARes_mag[q] = c.SRes[q] = 0.2f / f * c.Z_mag[q] * c.Z_mag[q];
        }
    }
    // The statistics also fold the new phases into ZPfld.
    mtd_data_stats(sv);
    mtd_spline(sv);
    return 0;
}

}  // namespace kestrel
