/*
 * Turns the curves of a survey line into what a pseudosection plot draws, in three steps that each
 * use the result of the one before. QCS_Initialize groups neighbouring curves into sections,
 * qcs_plot_initialize collects one section's values as stations and points and picks a colour
 * scale, and qcs_grid interpolates those points onto rows and columns. Nothing is shared but the
 * SectionTable and SectionData handed in. The grid step counts on what the second step leaves
 * behind: a station holds at least one point, and its points lie side by side, sorted by
 * frequency.
 */
#include "review/qcs_sections.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/sort_util.h"
#include "numerics/pn_intrp.h"

namespace kestrel {

namespace {

constexpr float RowStep = 0.5f;        // grid rows, in octaves
constexpr float RepeatSpread = 0.01f;  // octaves between repeated frequencies
// Turns a natural logarithm into log2: for 8 Hz, 2.0794 * 1.442695 gives 3.0.
constexpr float Log2E = 1.442695f;

// The value a point shows, or nothing when the curve holds none there.
bool point_value(const MTDRecord& c, int k, int iQuantity, float& value, bool& skipped) {
    if (iQuantity == QuantityMagnitude) {
        // A low weight marks the point but does not drop it, because qcs_grid falls back on such
        // points where a station has no others.
        skipped = c.Z_mwgt[k] < SkipWeight;
        if (is_impedance_type(c.ZCmp)) {
            const float rho = c.ZCmp <= Zdet ? c.SRes[k] : c.ARes_mag[k];
            // The clamp keeps the logarithm finite and between -4 and 6, so this branch yields a
            // value for every point, while the other quantities can be missing.
            value = std::log10(std::clamp(rho, 1.0e-4f, 1.0e6f));
            return true;
        }
        value = c.Z_mag[k];
        return is_present(value);
    }
    skipped = c.Z_pwgt[k] < SkipWeight;
    value = iQuantity == QuantityFoldedPhase ? c.ZPfld[k] : c.Z_phz[k];
    return is_present(value);
}

// The floor of 0.1 keeps the division by this interval finite when the station increment is zero.
double station_interval(const Survey& sv) { return std::max(std::fabs(sv.CSLine.Stn_Inc), 0.1); }

// The tolerance follows the size of the station number, so that rounding differences do not split
// one station in two.
bool new_station(double current, double stn) { return std::fabs(stn - current) > 100.0 * float_spacing(current); }

// Sorts a station's points by y and spreads repeated frequencies apart.
void order_station(std::vector<SectionPoint>& points, const SectionStation& st) {
    // Works only inside the station's own range of points, so the first and count of the other
    // stations stay valid.
    const auto begin = points.begin() + st.first;
    std::vector<float> y(static_cast<std::size_t>(st.count));
    for (int i = 0; i < st.count; ++i) y[static_cast<std::size_t>(i)] = begin[i].y;
    std::vector<int> idx(static_cast<std::size_t>(st.count));
    heapsort_r4(st.count, y, idx);
    // Sorted into a separate vector first, since writing in place would overwrite points that idx
    // has still to read.
    std::vector<SectionPoint> sorted;
    sorted.reserve(idx.size());
    for (int i : idx) sorted.push_back(begin[i]);
    std::copy(sorted.begin(), sorted.end(), begin);
    float reference = 0.0f;
    int repeat = 0;
    for (int i = 0; i < st.count; ++i) {
        SectionPoint& p = begin[i];
        // The comparison is with the unshifted start of the run, not with the point before, so
        // three points at 3.0 become 3.00, 3.01 and 3.02.
        if (i > 0 && std::fabs(p.y - reference) <= RepeatSpread) {
            ++repeat;
            p.y += static_cast<float>(repeat) * RepeatSpread;
        } else {
            reference = p.y;
            repeat = 0;
        }
    }
}

void report(const std::string& line) { logerr({line}); }

}  // namespace

int QCS_Initialize(Survey& sv, SectionTable& sections) {
    sections = SectionTable{};
    if (sv.NMTD < 1) {
        logerr({"QCS_InitializeERROR: no data", "NMTD=" + std::to_string(sv.NMTD) + " < 1"});
        return 1;
    }
    using M = MTDRecord;
    for (int j = 0; j < sv.NMTD; ++j) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        c.iView = 0;
        // Such a curve keeps iView 0 and opens no section, but it may still lie between the first
        // and last of one, so loops over that range must skip it again.
        if (c.nFreq < 1) continue;  // no frequency to read
        // The first and last entries serve as the lowest and highest frequency, which holds for
        // lists in ascending order.
        const float f1 = c.Freq[0];
        const float fn = c.Freq[static_cast<std::size_t>(c.nFreq - 1)];
        const auto& st = c.CurveStats;
        // Only the latest section is compared, so curves of one transmitter and impedance type
        // must be neighbours in hMTD to share a section. The transmitter station is compared with
        // that of the curve that opened the section, so small differences cannot add up along it.
        const bool opens = sections.hSection.empty() ||
                           std::fabs(c.Tx_TrkStn - sections.hSection.back().Tx_TrkStn) > 0.01 ||
                           c.ZCmp != sections.hSection.back().ZCmp;
        if (opens) {
            PseudosectionRecord s;
            s.ZCmp = c.ZCmp;
            s.Tx_TrkStn = c.Tx_TrkStn;
            s.first = s.last = j;
            s.nPoints = c.nFreq;
            s.stn_first = s.stn_last = c.Rx_Stn;
            s.max_nfreq = c.nFreq;
            s.freq_low = f1;
            s.freq_high = fn;
            s.ares_min = st[M::SAResMin];
            s.ares_max = st[M::SAResMax];
            s.phase_min = st[M::SZPhzMin];
            s.phase_max = st[M::SZPhzMax];
            sections.hSection.push_back(s);
        } else {
            PseudosectionRecord& s = sections.hSection.back();
            s.last = j;
            s.stn_last = c.Rx_Stn;
            s.nPoints += c.nFreq;
            s.max_nfreq = std::max(s.max_nfreq, c.nFreq);
            s.freq_low = std::min(s.freq_low, f1);
            s.freq_high = std::max(s.freq_high, fn);
            s.ares_min = std::min(s.ares_min, st[M::SAResMin]);
            s.ares_max = std::max(s.ares_max, st[M::SAResMax]);
            s.phase_min = std::min(s.phase_min, st[M::SZPhzMin]);
            s.phase_max = std::max(s.phase_max, st[M::SZPhzMax]);
        }
        // The size after any push is the 1-based number of the section this curve has just joined.
        c.iView = static_cast<int>(sections.hSection.size());
    }
    sections.NSection = static_cast<int>(sections.hSection.size());
    for (const auto& s : sections.hSection) {
        // Counts the whole index range, including curves without frequencies inside it: first 3
        // and last 7 give 5.
        sections.MaxSectionCurves = std::max(sections.MaxSectionCurves, s.last - s.first + 1);
        sections.MaxSectionPoints = std::max(sections.MaxSectionPoints, s.nPoints);
    }
    return 0;
}

int qcs_plot_initialize(const Survey& sv, const SectionTable& sections, int iSection, int iQuantity,
                        SectionData& data) {
    data.stations.clear();
    data.points.clear();
    if (iSection < 0 || iSection >= sections.NSection) {
        // The message numbers sections from 1, while iSection counts from 0.
        report("QCS_Plot_Initialize.ERROR: iSection=" + std::to_string(iSection + 1) +
               " < 1 or > NSection=" + std::to_string(sections.NSection));
        return 1;
    }
    const PseudosectionRecord& sec = sections.hSection[static_cast<std::size_t>(iSection)];
    data.ZCmp = sec.ZCmp;
    data.LogValues = iQuantity == QuantityMagnitude && is_impedance_type(sec.ZCmp);
    const double interval = station_interval(sv);
    // Start values outside the expected data range, so that the first point replaces both; they
    // are set to 0 below when no point turns up.
    data.ValueMin = 1.0e32f;
    data.ValueMax = -9.0e31f;

    double first_station = 0.0;
    double current_station = 0.0;
    for (int j = sec.first; j <= sec.last; ++j) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        if (c.nFreq < 1) continue;
        for (int k = 0; k < c.nFreq; ++k) {
            SectionPoint p;
            // Has to come before a station is opened: a station without a single value then gets
            // no entry, and each entry has a count of at least 1.
            if (!point_value(c, k, iQuantity, p.value, p.skipped)) continue;
            // Consecutive curves at the same station add to one entry, which keeps its points
            // contiguous.
            if (data.stations.empty() || new_station(current_station, c.Rx_Stn)) {
                if (data.stations.empty()) first_station = c.Rx_Stn;
                current_station = c.Rx_Stn;
                SectionStation st;
                st.number = static_cast<float>(c.Rx_Stn);
                // Counted from the first station that has a value: with an interval of 50 and a
                // first station of 100, station 300 lies at x = 4.
                st.x = static_cast<float>((c.Rx_Stn - first_station) / interval);
                st.first = static_cast<int>(data.points.size());
                data.stations.push_back(st);
            }
            p.y = std::log(c.Freq[static_cast<std::size_t>(k)]) * Log2E;
            p.curve = j;
            p.freq = k;
            data.points.push_back(p);
            ++data.stations.back().count;
            data.ValueMin = std::min(data.ValueMin, p.value);
            data.ValueMax = std::max(data.ValueMax, p.value);
        }
    }
    int status = 0;
    if (data.stations.empty()) {
        report("QCS_Plot_Initialize.ERROR: no valid data points for iSection=" + std::to_string(iSection + 1));
        status = 1;
        data.ValueMin = data.ValueMax = 0.0f;
    }
    // Sorting waits until all points are in, because the loop above only appends and the station
    // ranges are final here.
    for (const SectionStation& st : data.stations) order_station(data.points, st);

    if (data.LogValues) {
        // Three decades starting at the smallest value, with the start held between 0 and 4: a
        // ValueMin of 1.3 gives 1.3 to 4.3, and one of -2 gives 0 to 3. Skipped points count
        // towards ValueMin too.
        data.ColourMin = std::max(0.0f, std::min(4.0f, data.ValueMin));
        data.ColourMax = data.ColourMin + 3.0f;
        data.ContourStep = 0.2f;
    } else if (iQuantity == QuantityMagnitude) {
        data.ColourMin = 0.0f;
        data.ColourMax = 1.0f;
        data.ContourStep = 0.05f;
    } else {
        data.ColourMin = 0.0f;
        data.ColourMax = 1600.0f;
        data.ContourStep = 100.0f;
    }
    return status;
}

int qcs_grid(SectionData& data) {
    // Emptied before any check, so that a failed call leaves no grid of an earlier section behind.
    data.NXG = data.NYG = 0;
    data.fXG.clear();
    data.fYG.clear();
    data.fZG.clear();
    data.x_min = data.x_max = data.y_min = data.y_max = 0.0f;
    const int ns = static_cast<int>(data.stations.size());
    if (ns < 1 || data.points.empty()) {
        report("QCS_Grid.ERROR: # stn = " + std::to_string(ns) +
               " < 1 or # data points = " + std::to_string(data.points.size()) + " < 1");
        return 1;
    }
    const auto& st = data.stations;
    const auto& pts = data.points;
    // The first and last point of a station give its lowest and highest y because order_station
    // has sorted them.
    auto low_y = [&](const SectionStation& s) { return pts[static_cast<std::size_t>(s.first)].y; };
    auto high_y = [&](const SectionStation& s) { return pts[static_cast<std::size_t>(s.first + s.count - 1)].y; };

    // Columns: station i in column 2i + 1, midpoints between, half an
    // interval beyond the ends.
    const int nx = 2 * ns + 1;
    std::vector<float> xg(static_cast<std::size_t>(nx));
    xg[0] = st[0].x - 0.5f;
    xg[1] = st[0].x;
    for (int i = 0; i + 1 < ns; ++i) {
        // Stations at x = 0, 1 and 3 give the columns -0.5, 0, 0.5, 1, 2, 3 and 3.5.
        const float d = (st[static_cast<std::size_t>(i + 1)].x - st[static_cast<std::size_t>(i)].x) / 2.0f;
        xg[static_cast<std::size_t>(2 * i + 2)] = st[static_cast<std::size_t>(i)].x + d;
        xg[static_cast<std::size_t>(2 * i + 3)] = st[static_cast<std::size_t>(i)].x + 2.0f * d;
    }
    xg[static_cast<std::size_t>(nx - 1)] = st[static_cast<std::size_t>(ns - 1)].x + 0.5f;

    // Rows half an octave apart, half an octave beyond the data.
    float lowest = low_y(st[0]);
    float highest = high_y(st[0]);
    for (const auto& s : st) {
        lowest = std::min(lowest, low_y(s));
        highest = std::max(highest, high_y(s));
    }
    // Rounding to a whole row and stepping one further leaves at least a quarter octave of margin.
    // Data from 3.2 to 9.1 give rows from 2.5 to 9.5, so ny = 15. Multiples of 0.5 are exact in a
    // float, so the cast to int below loses no row.
    const float bottom = RowStep * (std::nearbyint(lowest / RowStep) - 1.0f);
    const float top = RowStep * (std::nearbyint(highest / RowStep) + 1.0f);
    const int ny = static_cast<int>((top - bottom) / RowStep) + 1;
    if (nx < 2 || ny < 2) {
        report("QCS_Grid.ERROR: NXG=" + std::to_string(nx) + " < 2 or NYG=" + std::to_string(ny) + " < 2");
        return 1;
    }
    std::vector<float> yg(static_cast<std::size_t>(ny));
    for (int j = 0; j < ny; ++j) yg[static_cast<std::size_t>(j)] = bottom + RowStep * static_cast<float>(j);
    std::vector<float> zg(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), MissingValue);
    auto at = [&](int i, int j) -> float& { return zg[static_cast<std::size_t>(i + j * nx)]; };

    // Station columns: the unskipped points (all of them when every one is
    // skipped) interpolated up the column.
    const float flat[2] = {0.0f, 0.0f};
    std::vector<float> ys, zs;
    for (int i = 0; i < ns; ++i) {
        const SectionStation& s = st[static_cast<std::size_t>(i)];
        ys.clear();
        zs.clear();
        // The second pass runs only when the first found nothing, so zs[0] below exists for every
        // station.
        for (int pass = 0; pass < 2 && ys.empty(); ++pass)
            for (int p = s.first; p < s.first + s.count; ++p)
                if (pass == 1 || !pts[static_cast<std::size_t>(p)].skipped) {
                    ys.push_back(pts[static_cast<std::size_t>(p)].y);
                    zs.push_back(pts[static_cast<std::size_t>(p)].value);
                }
        const int n = static_cast<int>(ys.size());
        for (int j = 0; j < ny; ++j) {
            float v = zs[0];
            // A station with a single point fills its whole column with that value.
            if (n > 1) P1Intrp_R4(n, ys, zs, flat, yg[static_cast<std::size_t>(j)], v);
            at(2 * i + 1, j) = v;
        }
    }
    // Columns between and beyond the stations, across the station values.
    std::vector<float> xs(static_cast<std::size_t>(ns)), row(static_cast<std::size_t>(ns));
    for (int i = 0; i < ns; ++i) xs[static_cast<std::size_t>(i)] = st[static_cast<std::size_t>(i)].x;
    for (int j = 0; j < ny; ++j) {
        // Reads the odd columns, which must already be complete, and the loop below writes only
        // even ones, so no interpolated value feeds another.
        for (int i = 0; i < ns; ++i) row[static_cast<std::size_t>(i)] = at(2 * i + 1, j);
        for (int c = 0; c < nx; c += 2) {
            float v = row[0];
            if (ns > 1) P2Intrp_R4(ns, xs, row, flat, 0.1f, xg[static_cast<std::size_t>(c)], v);
            at(c, j) = v;
        }
    }
    // Each station's colour reaches one row beyond its lowest and highest
    // frequency and no further.
    for (int i = 0; i < ns; ++i) {
        const SectionStation& s = st[static_cast<std::size_t>(i)];
        // Rows count from 1 here. With bottom 2.5 and 15 rows, a station from 5.0 to 7.0 has r1 =
        // 4 and r2 = 12: rows 1 to 4 and 12 to 15 are blanked, and 4.5 to 7.5 remain.
        const int r1 = static_cast<int>(std::nearbyint((low_y(s) - bottom) / RowStep)) - 1;
        const int r2 = static_cast<int>(std::nearbyint((high_y(s) - bottom) / RowStep)) + 3;
        // A station blanks its own column and the one on either side. The column between two
        // stations is blanked by both and keeps only the rows that both reach. This has to follow
        // the interpolation, which reads full rows of station values.
        for (int c = std::max(2 * i, 0); c <= std::min(2 * i + 2, nx - 1); ++c) {
            for (int r = 1; r <= std::min(r1, ny); ++r) at(c, r - 1) = MissingValue;
            for (int r = std::max(r2, 1); r <= ny; ++r) at(c, r - 1) = MissingValue;
        }
    }
    data.NXG = nx;
    data.NYG = ny;
    data.fXG = std::move(xg);
    data.fYG = std::move(yg);
    data.fZG = std::move(zg);
    // The extents are read from data, since xg and yg have been moved from.
    data.x_min = data.fXG.front();
    data.x_max = data.fXG.back();
    data.y_min = data.fYG.front();
    data.y_max = data.fYG.back();
    return 0;
}

}  // namespace kestrel
