// The stations of a station file as lines: sorting, grouping, duplicate
// points, the statistics of each line and the choice of lines for a line
// number.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "foundation/str_write.h"
#include "numerics/rls_line.h"
#include "survey/stn_file.h"

namespace kestrel {

namespace {

// Stations closer than 1 cm (squared metres) count as one point.
constexpr float MinSeparation2 = 1.0e-4f;
// Station numbers closer than this are the same station.
constexpr float SameStation = 1.0e-4f;
// The count runs over one whole call of stn_drop_duplicates, not per line; rows too close to a
// neighbour are still dropped after that, only without a message.
constexpr int MaxDuplicateWarnings = 2;

// Both calls in copy_station list the columns in the same order, so entry k of one list pairs with
// entry k of the other. A new float column has to be added here and in stn_sort, or its values
// would stay behind when rows move.
std::vector<float*> float_fields(StationFile& stn, int i) {
    return {&stn.fStnS[i],     &stn.fStnL[i],     &stn.fStnX[i],     &stn.fStnY[i],    &stn.fStnZ[i],
            &stn.fStnXAzm[i],  &stn.fStnYAzm[i],  &stn.fStnPtch[i],  &stn.fStnRoll[i], &stn.fStnDpth[i],
            &stn.fStnExAzm[i], &stn.fStnEyAzm[i], &stn.fStnHxAzm[i], &stn.fStnHyAzm[i]};
}

void copy_station(StationFile& stn, int from, int to) {
    const auto src = float_fields(stn, from);
    const auto dst = float_fields(stn, to);
    for (std::size_t k = 0; k < src.size(); ++k) *dst[k] = *src[k];
    stn.sStnName[to] = stn.sStnName[from];
    stn.iStnRec[to] = stn.iStnRec[from];
}

std::string point_text(const StationFile& stn, int i) {
    // The reference is added in double: near 6000000 a float resolves only 0.5, so the printed
    // decimals would be lost.
    return "Stn" + fortran_format("(F11.2)", static_cast<double>(stn.fStnS[i]) + static_cast<double>(stn.iStnRefS)) +
           " at" + fortran_format("(F11.2)", static_cast<double>(stn.fStnX[i]) + static_cast<double>(stn.iStnRefX)) +
           " E," + fortran_format("(F11.2)", static_cast<double>(stn.fStnY[i]) + static_cast<double>(stn.iStnRefY));
}

// Element (m + 1) / 2 (1-based) of the values in ascending order. The
// station increments of a line of m stations are one fewer than m, so their
// median leans to the upper of two middle values.
float median_of(std::vector<float>& v, int m) {
    // With 5 stations and 4 increments k is min(3, 4) - 1 = 2, the third of four values; with m
    // equal to the 4 values it is 1, the lower middle one. v must not be empty, since k would
    // become -1.
    const int k = std::min((m + 1) / 2, static_cast<int>(v.size())) - 1;
    int status = 0;
    selectk_r4(k, static_cast<int>(v.size()), v, status);
    return v[k];
}

bool on_line(double dLine, double number) {
    const double tol = 100.0 * std::max(float_spacing(dLine), float_spacing(number));
    return std::fabs(dLine - number) <= tol;
}

// Of two rows of one station on a line, the one earlier in the file stays
// in slot j, whatever order the sort left them in; rows whose coordinates
// differ are named in the error file.
void keep_first_row(StationFile& stn, int k, int i, int j) {
    // The comparison is exact, and a difference in name or angles alone goes unreported. These
    // messages do not count towards MaxDuplicateWarnings.
    if (stn.fStnX[i] != stn.fStnX[j] || stn.fStnY[i] != stn.fStnY[j] || stn.fStnZ[i] != stn.fStnZ[j] ||
        stn.fStnDpth[i] != stn.fStnDpth[j]) {
        const int kept = std::min(stn.iStnRec[i], stn.iStnRec[j]);
        const int dropped = std::max(stn.iStnRec[i], stn.iStnRec[j]);
        logerr_file(
            {"WARNING: Line " + fortran_format("(F0.1)", stn.dStnLine[k]) + ", station" +
                 fortran_format("(F11.2)", static_cast<double>(stn.fStnS[j]) + static_cast<double>(stn.iStnRefS)) +
                 " is listed twice with different coordinates:",
             "the row of line " + std::to_string(kept) + " is kept, that of line " + std::to_string(dropped) +
                 " dropped."});
    }
    // The smaller record number wins: with record 12 in slot i and 40 in slot j, row 12 is copied
    // over slot j. The message has to come first, as it needs both record numbers.
    if (stn.iStnRec[i] < stn.iStnRec[j]) copy_station(stn, i, j);
}

}  // namespace

// Orders the rows by line and then by station, computing one permutation and applying it to each
// column. stn_group_lines and the bracket searches rely on this order.
int stn_sort(StationFile& stn) {
    const int n = stn.nStn;
    if (n <= 1) return 0;
    std::vector<int> idx(n);
    const bool one_line =
        std::all_of(stn.fStnL.begin(), stn.fStnL.begin() + n, [&](float l) { return l == stn.fStnL[0]; });
    if (one_line) {
        heapsort_r4(n, stn.fStnS, idx);
    } else {
        std::vector<float> keys(2 * static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            keys[2 * j] = stn.fStnL[j];
            keys[2 * j + 1] = stn.fStnS[j];
        }
        sort_mkey_r4(2, n, keys, idx);
    }
    std::vector<int> identity(n);
    std::iota(identity.begin(), identity.end(), 0);
    if (idx == identity) return 0;
    for (auto* v :
         {&stn.fStnS, &stn.fStnL, &stn.fStnX, &stn.fStnY, &stn.fStnZ, &stn.fStnXAzm, &stn.fStnYAzm, &stn.fStnPtch,
          &stn.fStnRoll, &stn.fStnDpth, &stn.fStnExAzm, &stn.fStnEyAzm, &stn.fStnHxAzm, &stn.fStnHyAzm})
        reorder_r4(n, idx, *v);
    reorder_cn(n, idx, stn.sStnName);
    reorder_i4(n, idx, stn.iStnRec);
    return 0;
}

// Cuts the rows into runs of one line number, with iStnBeg and iStnEnd both inclusive. Rows of a
// line must already be adjacent; a number that came back later would open a second entry.
void stn_group_lines(StationFile& stn) {
    stn.nStnLine = 0;
    double previous = MissingValueR8;
    for (int i = 0; i < stn.nStn; ++i) {
        const double line = static_cast<double>(stn.fStnL[i]) + static_cast<double>(stn.iStnRefL);
        if (std::fabs(line - previous) > 10.0 * float_spacing(previous)) {
            const int k = stn.nStnLine++;
            stn.dStnLine[k] = line;
            stn.iStnBeg[k] = i;
            previous = line;
        }
        stn.iStnEnd[stn.nStnLine - 1] = i;
    }
}

// Compacts each line in place: i scans the rows, j is the last row kept. Only iStnEnd moves down;
// nStn and the starts of later lines stay, so leftover rows remain between lines and a loop over a
// line must stop at iStnEnd.
void stn_drop_duplicates(StationFile& stn, int iQuiet) {
    int nWarnings = 0;
    for (int k = 0; k < stn.nStnLine; ++k) {
        int j = stn.iStnBeg[k];
        for (int i = stn.iStnBeg[k] + 1; i <= stn.iStnEnd[k]; ++i) {
            if (std::fabs(stn.fStnS[i] - stn.fStnS[j]) < SameStation) {
                keep_first_row(stn, k, i, j);
                continue;
            }
            const float dx = stn.fStnX[i] - stn.fStnX[j];
            const float dy = stn.fStnY[i] - stn.fStnY[j];
            const float dz = stn.fStnDpth[i] - stn.fStnDpth[j];
            // The distance is taken to the last row kept, with depth as the third coordinate. Of
            // points 0.6 cm apart in a row the second is dropped and the third, 1.2 cm from the
            // first, stays.
            if (dx * dx + dy * dy + dz * dz >= MinSeparation2) {
                ++j;
                if (j != i) copy_station(stn, i, j);
                continue;
            }
            if (nWarnings++ >= MaxDuplicateWarnings) continue;
            const std::initializer_list<std::string> lines = {
                "WARNING: Line " + fortran_format("(F0.1)", stn.dStnLine[k]) + ", Near zero station separation between",
                point_text(stn, i) + " N and", point_text(stn, j) + " N, will fDRop this data."};
            if (iQuiet != 0)
                logerr_file(lines);
            else
                logerr(lines);
            logtext("fDRopping (stn,x,y,z) data due to near 0 stn separation.");
        }
        stn.iStnEnd[k] = j;
    }
}

void stn_inc_stats(int n, std::span<const float> fS, std::span<const float> fX, std::span<const float> fY,
                   float& fStnInc, float& fLenPerStn, float& fLenPerStnDev) {
    fStnInc = fLenPerStn = fLenPerStnDev = 1.0f;
    if (n <= 1) return;
    std::vector<float> inc;
    std::vector<float> ratio;
    for (int i = 0; i + 1 < n; ++i) {
        const float d = std::fabs(fS[i + 1] - fS[i]);
        inc.push_back(d);
        // Steps under 0.001 would blow up the quotient, so they count for the median increment but
        // not for the length per station.
        if (d >= 0.001f) ratio.push_back(std::hypot(fX[i + 1] - fX[i], fY[i + 1] - fY[i]) / d);
    }
    const std::vector<float> ratios = ratio;
    fStnInc = median_of(inc, n);
    if (ratio.empty()) return;
    fLenPerStn = median_of(ratio, static_cast<int>(ratio.size()));
    float dev = 0.0f;
    // Mean absolute deviation from the median: ratios 1.0, 1.1 and 1.5 have median 1.1 and
    // deviation 0.5 / 3 = 0.17.
    for (float r : ratios) dev += std::fabs(r - fLenPerStn);
    fLenPerStnDev = dev / static_cast<float>(ratios.size());
}

int stn_line_stats(StationFile& stn) {
    int status = 0;
    if (stn.nStn <= 1 || stn.nStnLine <= 0) return status;
    for (int k = 0; k < stn.nStnLine; ++k) {
        const int beg = stn.iStnBeg[k];
        const int n = stn.iStnEnd[k] - beg + 1;
        LineStatRecord& ls = stn.hLineStat[k];
        const auto S = std::span<const float>(stn.fStnS).subspan(beg, n);
        const auto X = std::span<const float>(stn.fStnX).subspan(beg, n);
        const auto Y = std::span<const float>(stn.fStnY).subspan(beg, n);

        const std::vector<double> x(X.begin(), X.end());
        const std::vector<double> y(Y.begin(), Y.end());
        double x0 = 0.0, y0 = 0.0;
        linefit_get(n, x, y, x0, y0, ls.fAzimuth, ls.fAlongMin, ls.fAlongMax, ls.fAcrossDev, ls.fNSR, status);
        ls.fOriginX = static_cast<float>(x0);
        ls.fOriginY = static_cast<float>(y0);

        stn_inc_stats(n, S, X, Y, ls.fStnInc, ls.fLenPerStn, ls.fLenPerStnDev);

        const float sa = std::sin(ls.fAzimuth * DegToRad);
        const float ca = std::cos(ls.fAzimuth * DegToRad);
        std::vector<float> along(n);
        // The offset from the fitted origin is projected on the trend, with the azimuth clockwise
        // from north: at 90 degrees just the X part counts. Dividing by fLenPerStn turns length
        // into station units, so stn_inc_stats has to run first.
        for (int i = 0; i < n; ++i) along[i] = ((X[i] - ls.fOriginX) * sa + (Y[i] - ls.fOriginY) * ca) / ls.fLenPerStn;
        ls.fAlongMedian = median_of(along, n);

        auto range = [&](const std::vector<float>& v, float& lo, float& hi) {
            const auto [a, b] = std::minmax_element(v.begin() + beg, v.begin() + beg + n);
            lo = *a;
            hi = *b;
        };
        range(stn.fStnS, ls.fStnMin, ls.fStnMax);
        range(stn.fStnX, ls.fXMin, ls.fXMax);
        range(stn.fStnY, ls.fYMin, ls.fYMax);
        range(stn.fStnZ, ls.fZMin, ls.fZMax);
        range(stn.fStnDpth, ls.fDepthMin, ls.fDepthMax);

        ls.iQuality = 1;
        // The later test overrides: a line with NSR 12 and a deviation of 0.3 at a length of 1 per
        // station ends as 3, not 2.
        if (ls.fNSR > 10.0f) ls.iQuality = 2;
        if (ls.fLenPerStnDev > 0.25f * ls.fLenPerStn) ls.iQuality = 3;
    }
    return status;
}

int stn_heading_update(StationFile& stn) {
    if (stn.nStn < 2 || stn.nStnLine < 1) return 0;
    for (int k = 0; k < stn.nStnLine; ++k) {
        // Lines of quality 1 take the fitted azimuth in place of whatever heading their stations
        // held, so stn_line_stats has to run first.
        if (stn.hLineStat[k].iQuality != 1) continue;
        for (int i = stn.iStnBeg[k]; i <= stn.iStnEnd[k]; ++i) stn.fStnXAzm[i] = stn.hLineStat[k].fAzimuth;
    }
    return 0;
}

// Picks two lines and the weights that blend them. iMatch is 3 on a listed line, 2 between two
// lines, 1 off the ends or off a single line, and 0 without lines; k2 is -1 when there is no
// second line.
int stn_line_wgt(const StationFile& stn, double dLine, int& k1, int& k2, float& w1, float& w2, int& iMatch) {
    iMatch = 0;
    const int n = stn.nStnLine;
    if (n <= 0) {
        k1 = k2 = -1;
        w1 = 1.0f;
        w2 = 0.0f;
        return 1;
    }
    const auto& d = stn.dStnLine;
    if (n == 1) {
        k1 = 0;
        k2 = -1;
        w1 = 1.0f;
        w2 = 0.0f;
        iMatch = on_line(dLine, d[0]) ? 3 : 1;
        return 0;
    }
    int jlo = -1;
    hunt_bracket_r8(n, d, dLine, jlo);
    if (jlo < 0) {
        k1 = 0;
        k2 = 1;
        iMatch = on_line(dLine, d[0]) ? 3 : 1;
    } else if (jlo >= n - 1) {
        k1 = n - 2;
        k2 = n - 1;
        iMatch = on_line(dLine, d[n - 1]) ? 3 : 1;
    } else {
        k1 = jlo;
        k2 = jlo + 1;
        iMatch = on_line(dLine, d[k1]) || on_line(dLine, d[k2]) ? 3 : 2;
    }
    w2 = static_cast<float>((dLine - d[k1]) / (d[k2] - d[k1]));
    w1 = 1.0f - w2;
    return 0;
}

int stn_line_match(const StationFile& stn, double dLine) {
    if (stn.nStnLine <= 0) return -1;
    int best = 0;
    // The strict comparison keeps the first of two equally near lines: 105 between 100 and 110
    // gives 100. The distance has no limit.
    for (int k = 1; k < stn.nStnLine; ++k)
        if (std::fabs(dLine - stn.dStnLine[k]) < std::fabs(dLine - stn.dStnLine[best])) best = k;
    return best;
}

}  // namespace kestrel
