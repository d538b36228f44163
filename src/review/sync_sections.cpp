/*
 * Turns the survey's curves into what the review plots: a list of sections, then the stations and
 * points of one section, then two colour grids with frequency ticks. Sync_Initialize must run
 * first, as it sets the section list and the grid limits the other steps check against.
 * Sync_Plot_Initialize loads one section from the curves, and Sync_Grid builds the grids from the
 * loaded points and can be repeated after an edit. Vertical positions are log2 of frequency, so
 * one unit is an octave, with the first panel raised by offset1.
 */
#include "review/sync_sections.h"

#include <algorithm>
#include <cmath>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "numerics/pn_intrp.h"

namespace kestrel {

namespace {

constexpr int MaxTicks = 16;

float log2f_(float f) { return std::log2(f); }

// Returns 1 so that a caller can log and leave in one statement.
int fail(const std::string& line) {
    logerr({line});
    return 1;
}

std::string channel_label(int code) {
    // Codes count from 1; one outside the table gives an empty label.
    if (code < 1 || code > static_cast<int>(sChCmp.size())) return "";
    return std::string(str_trim(sChCmp[static_cast<std::size_t>(code - 1)]));
}

}  // namespace

// A section is a run of consecutive curves with equal ZCmp and nearly equal Tx_TrkStn; matching
// curves further on open a new section. Each curve's iView receives its section number, counted
// from 1.
int Sync_Initialize(Survey& sv, SyncData& d) {
    d = SyncData{};
    if (sv.NMTD < 1) return fail("Sync_InitializeERROR: no data NMTD=" + std::to_string(sv.NMTD));
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        // The first test also guards the reads at i - 1: for the first curve the list is empty and
        // they are not evaluated.
        const bool opens = d.sections.empty() ||
                           std::fabs(c.Tx_TrkStn - sv.hMTD[static_cast<std::size_t>(i - 1)].Tx_TrkStn) > 0.01 ||
                           c.ZCmp != sv.hMTD[static_cast<std::size_t>(i - 1)].ZCmp;
        if (opens) {
            SyncSection s;
            s.ZCmp = c.ZCmp;
            s.Tx_TrkStn = c.Tx_TrkStn;
            s.first = i;
            s.stn_first = c.Rx_Stn;
            s.freq_low = 1.0E32f;
            s.freq_high = 0.0f;
            d.sections.push_back(s);
        }
        SyncSection& s = d.sections.back();
        s.last = i;
        s.nPoints += c.nFreq;
        s.stn_last = c.Rx_Stn;
        s.max_nfreq = std::max(s.max_nfreq, c.nFreq);
        if (c.nFreq > 0) {
            // The first and last entries are taken as the extremes, so a curve's frequencies must
            // be in ascending order.
            s.freq_low = std::min(s.freq_low, c.Freq[0]);
            s.freq_high = std::max(s.freq_high, c.Freq[static_cast<std::size_t>(c.nFreq - 1)]);
        }
        c.iView = static_cast<int>(d.sections.size());
    }
    for (const SyncSection& s : d.sections) {
        d.MaxSectionCurves = std::max(d.MaxSectionCurves, s.last - s.first + 1);
        d.MaxSectionPoints = std::max(d.MaxSectionPoints, s.nPoints);
        // Two rows per octave and a margin: 1 to 1024 hertz is 10 octaves, so ceil(20) + 3 = 23,
        // which is the NYG that Sync_Grid finds for that range.
        if (s.freq_high > 0.0f && s.freq_low > 0.0f)
            d.MYG = std::max(d.MYG, static_cast<int>(std::ceil(2.0f * log2f_(s.freq_high / s.freq_low))) + 3);
    }
    // One column per station, one between neighbours and one at each end. A curve opens at most
    // one station, so the curve count is a sufficient bound.
    d.MXG = 2 * d.MaxSectionCurves + 1;
    return 0;
}

// Replaces the stations, points, labels and offset but keeps d.sections. A station's points lie
// side by side in d.points, from first to last, even when they come from several curves.
int Sync_Plot_Initialize(const Survey& sv, SyncData& d, int s) {
    const int n = static_cast<int>(d.sections.size());
    if (s < 0 || s >= n)
        return fail("Sync_Plot_Initialize.ERROR: iSection=" + std::to_string(s + 1) +
                    " < 1 or > NSection=" + std::to_string(n));
    const SyncSection& sec = d.sections[static_cast<std::size_t>(s)];
    const CSLineRecord& h = sv.CSLine;
    d.title = str_cut("Synchronization Check for Line " + std::string(str_rtrim(h.Line_Name)) + " Tx " +
                          std::string(str_trim(str_write_r8(sec.Tx_TrkStn, "(F14.3)"))),
                      128);
    const MTDRecord& c0 = sv.hMTD[static_cast<std::size_t>(sec.first)];
    d.label1 = channel_label(c0.Ch_Cmp[0]);
    d.label2 = channel_label(c0.Ch_Cmp[1]);
    // At least 0.1, so a zero increment cannot divide by zero. With an increment of 50, stations
    // 100, 150 and 250 get x 0, 1 and 3.
    const double interval = std::max(std::fabs(h.Stn_Inc), 0.1);

    d.stations.clear();
    d.points.clear();
    std::vector<int> counts;
    for (int i = sec.first; i <= sec.last; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        // Consecutive curves share a station when their numbers differ by at most 100 times the
        // spacing of doubles there, about 1.1e-11 at station 1000.
        const bool opens = d.stations.empty() || std::fabs(c.Rx_Stn - sv.hMTD[static_cast<std::size_t>(i - 1)].Rx_Stn) >
                                                     100.0 * std::fabs(std::nextafter(c.Rx_Stn, 1.0e300) - c.Rx_Stn);
        if (opens) {
            SyncStation st;
            st.label = str_write_r8(c.Rx_Stn, "(F14.3)");
            st.x = static_cast<float>((c.Rx_Stn - sec.stn_first) / interval);
            d.stations.push_back(st);
            counts.push_back(0);
        }
        counts.back() += c.nFreq;
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            SyncPoint p;
            // A frequency of zero or less has no logarithm and is put at 0, the place of 1 hertz.
            p.y1 = p.y2 = c.Freq[q] > 0.0f ? log2f_(c.Freq[q]) : 0.0f;
            // These survey indices stay with the point through the sort below, so edits still
            // reach the right entry of the curve.
            p.curve = i;
            p.freq = k;
            p.skip1 = c.E_wgt[q] < 1.0E-5f;
            p.skip2 = c.B_wgt[q] < 1.0E-5f;
            p.zp1 = c.E_phz[q];
            p.zp2 = c.B_phz[q];
            d.points.push_back(p);
        }
    }
    if (d.stations.empty())
        return fail("Sync_Plot_Initialize.ERROR: JBeg=" + std::to_string(sec.first + 1) +
                    " >= JEnd=" + std::to_string(sec.last + 1));
    if (d.points.empty())
        return fail("Sync_Plot_Initialize.ERROR: no valid data points for iSection=" + std::to_string(s + 1));

    int next = 0;
    for (std::size_t i = 0; i < d.stations.size(); ++i) {
        SyncStation& st = d.stations[i];
        st.first = next;
        st.last = next + counts[i] - 1;
        next = st.last + 1;
        const int np = counts[i];
        std::vector<float> y(static_cast<std::size_t>(np));
        for (int k = 0; k < np; ++k)
            y[static_cast<std::size_t>(k)] = d.points[static_cast<std::size_t>(st.first + k)].y1;
        std::vector<int> idx(static_cast<std::size_t>(np));
        // Sorted by y1, since Sync_Grid takes a station's first and last points as its lowest and
        // highest.
        heapsort_r4(np, y, idx);
        std::vector<SyncPoint> sorted;
        for (int k : idx) sorted.push_back(d.points[static_cast<std::size_t>(st.first + k)]);
        float ref = -1.0E30f;
        int repeat = 0;
        for (SyncPoint& p : sorted) {
            // Repeated frequencies are spread by hundredths of an octave: three points at 10 end
            // up at 10, 10.01 and 10.02. ref keeps the first one's value, so the comparison does
            // not drift with the shifts.
            if (std::fabs(p.y1 - ref) <= 0.01f) {
                p.y1 += static_cast<float>(++repeat) * 0.01f;
                p.y2 = p.y1;
            } else {
                ref = p.y1;
                repeat = 0;
            }
        }
        std::copy(sorted.begin(), sorted.end(), d.points.begin() + st.first);
    }
    sync_phase_range(d);
    // The range in whole octaves plus 2. For 1 to 1024 hertz this is 12: the lower grid spans -0.5
    // to 10.5 and the upper 11.5 to 22.5, with one octave between them.
    d.offset1 = std::ceil(log2f_(sec.freq_high / sec.freq_low)) + 2.0f;
    // Raised only now, because the loop above copies y1 into y2, which must stay without the
    // offset.
    for (SyncPoint& p : d.points) p.y1 += d.offset1;
    d.interval = 100.0f;
    return 0;
}

void sync_phase_range(SyncData& d) {
    // The limits start the wrong way round so that the first phase present replaces both.
    d.phase_low = 1.0E32f;
    d.phase_high = -9.0E31f;
    // Missing phases are left out of the colour range.
    for (const SyncPoint& p : d.points)
        for (float v : {p.zp1, p.zp2})
            if (is_present(v)) {
                d.phase_low = std::min(d.phase_low, v);
                d.phase_high = std::max(d.phase_high, v);
            }
}

// Leaves stations and points untouched, so it can run again after an edit. A grid size outside the
// limits sets NXG to 0, which the drawing and the review window take as no grid.
int Sync_Grid(SyncData& d, int s) {
    // Auto Sync and the polarity flip change phases: the colour range follows.
    sync_phase_range(d);
    const int ns = static_cast<int>(d.stations.size());
    const int np = static_cast<int>(d.points.size());
    if (ns < 1 || np < 1)
        return fail("Sync_Grid.ERROR: # stn = " + std::to_string(ns) + " < 1 or # data points = " + std::to_string(np));
    const SyncSection& sec = d.sections[static_cast<std::size_t>(s)];
    d.NXG = 2 * ns + 1;
    if (d.NXG < 2 || d.NXG > d.MXG) {
        const int nxg = d.NXG;
        d.NXG = 0;
        return fail("Sync_Grid.ERROR: grid column NXG=" + std::to_string(nxg) +
                    " < 2 or > MXG=" + std::to_string(d.MXG));
    }
    d.xg.assign(static_cast<std::size_t>(d.NXG), 0.0f);
    // Odd columns sit on the stations, even ones midway between, and the outer two half a unit
    // beyond. Stations at 0, 1 and 3 give -0.5, 0, 0.5, 1, 2, 3 and 3.5.
    d.xg[0] = d.stations[0].x - 0.5f;
    for (int i = 0; i < ns; ++i) {
        d.xg[static_cast<std::size_t>(2 * i + 1)] = d.stations[static_cast<std::size_t>(i)].x;
        if (i + 1 < ns)
            d.xg[static_cast<std::size_t>(2 * i + 2)] =
                0.5f * (d.stations[static_cast<std::size_t>(i)].x + d.stations[static_cast<std::size_t>(i + 1)].x);
    }
    d.xg[static_cast<std::size_t>(d.NXG - 1)] = d.stations.back().x + 0.5f;

    // Each end is rounded to a half octave and moved half an octave outwards. For 1 to 1024 hertz
    // that gives -0.5 and 10.5, so NYG is 11 / 0.5 + 1 = 23.
    d.grid_bottom = 0.5f * (std::nearbyint(2.0f * log2f_(sec.freq_low)) - 1.0f);
    d.grid_top = 0.5f * (std::nearbyint(2.0f * log2f_(sec.freq_high)) + 1.0f);
    d.NYG = static_cast<int>((d.grid_top - d.grid_bottom) / 0.5f) + 1;
    if (d.NYG < 2 || d.NYG > d.MYG) {
        const int nyg = d.NYG;
        d.NXG = d.NYG = 0;
        return fail("Sync_Grid.ERROR: grid row NYG=" + std::to_string(nyg) + " < 2 or > MYG=" + std::to_string(d.MYG));
    }
    const auto nx = static_cast<std::size_t>(d.NXG), ny = static_cast<std::size_t>(d.NYG);
    d.yg1.resize(ny);
    d.yg2.resize(ny);
    for (std::size_t j = 0; j < ny; ++j) {
        d.yg2[j] = d.grid_bottom + 0.5f * static_cast<float>(j);
        d.yg1[j] = d.offset1 + d.yg2[j];
    }
    const float flat[2] = {0.0f, 0.0f};
    // Works in two passes: along frequency at each station, then along each row for the columns
    // between, which need the station values first. Column c of row j is stored at c + j * nx.
    const auto fill = [&](std::vector<float>& zg, const std::vector<float>& yg, bool panel1) {
        zg.assign(nx * ny, MissingValue);
        std::vector<float> sx(static_cast<std::size_t>(ns)), column(static_cast<std::size_t>(ns));
        for (int i = 0; i < ns; ++i) {
            const SyncStation& st = d.stations[static_cast<std::size_t>(i)];
            std::vector<float> py, pz;
            // Skipped points are left out; only when that leaves none is the station filled from
            // all its points. The second round needs no clearing, as it runs only when the first
            // found nothing.
            for (bool all : {false, true}) {
                for (int k = st.first; k <= st.last; ++k) {
                    const SyncPoint& p = d.points[static_cast<std::size_t>(k)];
                    if (!all && (panel1 ? p.skip1 : p.skip2)) continue;
                    py.push_back(panel1 ? p.y1 : p.y2);
                    pz.push_back(panel1 ? p.zp1 : p.zp2);
                }
                if (!py.empty()) break;
            }
            for (std::size_t j = 0; j < ny; ++j) {
                float v = 0.0f;
                P1Intrp_R4(static_cast<int>(py.size()), py, pz, flat, yg[j], v);
                zg[static_cast<std::size_t>(2 * i + 1) + j * nx] = v;
            }
            sx[static_cast<std::size_t>(i)] = st.x;
        }
        for (std::size_t j = 0; j < ny; ++j) {
            for (int i = 0; i < ns; ++i)
                column[static_cast<std::size_t>(i)] = zg[static_cast<std::size_t>(2 * i + 1) + j * nx];
            // Even columns only, so the station columns keep the values interpolated from their
            // own points.
            for (std::size_t c = 0; c < nx; c += 2) {
                float v = 0.0f;
                P2Intrp_R4(ns, sx, column, flat, 0.1f, d.xg[c], v);
                zg[c + j * nx] = v;
            }
        }
    };
    fill(d.zg1, d.yg1, true);
    fill(d.zg2, d.yg2, false);

    // Each station's colour reaches half an octave beyond its frequencies.
    for (int i = 0; i < ns; ++i) {
        const SyncStation& st = d.stations[static_cast<std::size_t>(i)];
        const float lo = d.points[static_cast<std::size_t>(st.first)].y1 - d.offset1;
        const float hi = d.points[static_cast<std::size_t>(st.last)].y1 - d.offset1;
        // r1 and r2 count rows from 1. With grid_bottom -0.5, a station covering 4 to 256 hertz
        // has lo 2 and hi 8, so r1 is 4 and r2 is 20: the rows from 1.5 to 8.5 keep their colour
        // and the others become missing.
        const int r1 = static_cast<int>(std::nearbyint((lo - d.grid_bottom) / 0.5f)) - 1;
        const int r2 = static_cast<int>(std::nearbyint((hi - d.grid_bottom) / 0.5f)) + 3;
        // A column between two stations is visited for both, so it keeps colour only in rows that
        // both reach.
        for (int c = std::max(2 * i, 0); c <= std::min(2 * i + 2, d.NXG - 1); ++c)
            for (int j = 0; j < d.NYG; ++j)
                if (j + 1 <= r1 || j + 1 >= r2) {
                    d.zg1[static_cast<std::size_t>(c) + static_cast<std::size_t>(j) * nx] = MissingValue;
                    d.zg2[static_cast<std::size_t>(c) + static_cast<std::size_t>(j) * nx] = MissingValue;
                }
    }

    float step = 1.0f;
    float low = 0.0f, high = 0.0f;
    int count = 0;
    // The spacing doubles until the ticks fit: a grid from -0.5 to 20.5 has 21 at one octave, so
    // the step becomes 2 and 11 remain, from 0 to 20.
    for (;;) {
        low = step * std::ceil(d.grid_bottom / step);
        high = step * std::floor(d.grid_top / step);
        count = static_cast<int>(std::nearbyint((high - low) / step)) + 1;
        if (count <= MaxTicks) break;
        step *= 2.0f;
    }
    d.ticks.clear();
    d.tick_labels.clear();
    for (int t = 0; t < count; ++t) {
        // The position is log2 without offset1, while the label shows the frequency itself: y 10
        // is labelled with 1024.
        const float y = low + step * static_cast<float>(t);
        d.ticks.push_back(y);
        d.tick_labels.push_back(str_write_r4(std::pow(2.0f, y), "(1P,G14.4E1)"));
    }
    return 0;
}

}  // namespace kestrel
