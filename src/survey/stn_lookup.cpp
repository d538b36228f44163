// Look-ups in the station tables: values at any station number of any line,
// interpolated along the line's stations and blended between the two lines
// that bracket the line number.
#include <cmath>
#include <vector>

#include "foundation/sort_util.h"
#include "foundation/str_write.h"
#include "numerics/pn_intrp.h"
#include "survey/stn_file.h"

namespace kestrel {

namespace {

constexpr double NumberLimit = 1.0e20;
// Coordinates continue along the end interval beyond the first and last
// station; everything else keeps its end value.
constexpr float ExtendEnds[2] = {1.0e30f, 1.0e30f};
constexpr float HoldEnds[2] = {0.0f, 0.0f};

// The lines, weights and station position of one look-up.
struct Query {
    int k1 = -1;
    int k2 = -1;
    float w1 = 1.0f;
    float w2 = 0.0f;
    float s = 0.0f;       // station number relative to the reference
    bool second = false;  // the second line takes part
};

// NaN fails these comparisons and is rejected along with numbers beyond the limit.
bool in_limits(double v) { return v >= -NumberLimit && v <= NumberLimit; }

// A view of the rows of line k, not a copy: limits 4 and 9, both inclusive, give 6 values.
std::span<const float> on_line(const StationFile& stn, const std::vector<float>& column, int k) {
    return std::span<const float>(column).subspan(stn.iStnBeg[k], stn.iStnEnd[k] - stn.iStnBeg[k] + 1);
}

// Status 1 when there is no answer; iInfo as described in the header.
int prepare(const StationFile& stn, double dStn, double dLine, Query& q, std::array<int, 2>& iInfo) {
    iInfo = {0, 0};
    if (stn.nStn == 0 || !in_limits(dStn) || !in_limits(dLine)) return 1;
    int iMatch = 0;
    if (stn_line_wgt(stn, dLine, q.k1, q.k2, q.w1, q.w2, iMatch) != 0) return 1;
    iInfo[0] = iMatch;
    // Subtracted in double and only then narrowed, so a large station number keeps its decimals.
    q.s = static_cast<float>(dStn - static_cast<double>(stn.iStnRefS));
    // Leaves out the second line where its weight is negligible, and guards against k2 = -1, which
    // on_line would use as an index.
    q.second = q.k2 >= 0 && std::fabs(q.w2) > 1.0e-5f;
    const auto S = on_line(stn, stn.fStnS, q.k1);
    float position = 0.0f;
    // The stations are interpolated against themselves just to obtain iInfo[1]; the value itself
    // is thrown away. Line k2 has no say in it.
    P1Intrp_R4(static_cast<int>(S.size()), S, S, HoldEnds, q.s, position, &iInfo[1]);
    return 0;
}

float interpolate(const StationFile& stn, const std::vector<float>& column, int k, float s, const float slope[2]) {
    const auto S = on_line(stn, stn.fStnS, k);
    float v = 0.0f;
    P1Intrp_R4(static_cast<int>(S.size()), S, on_line(stn, column, k), slope, s, v);
    return v;
}

double blend(const StationFile& stn, const std::vector<float>& column, const Query& q, const float slope[2]) {
    const double v1 = interpolate(stn, column, q.k1, q.s, slope);
    // Without a second line v2 repeats v1, and as the weights add up to 1 the result is v1. With
    // weights 0.25 and 0.75, values 10 and 20 give 17.5.
    const double v2 = q.second ? interpolate(stn, column, q.k2, q.s, slope) : v1;
    return q.w1 * v1 + q.w2 * v2;
}

// The difference of two angles brought into -180..180 degrees.
float wrap180(float d) { return d - 360.0f * std::round(d / 360.0f); }

// fmod keeps the sign, so -10 needs the added 360 to become 350. A tiny negative angle such as
// -0.000001 rounds to 360 in that addition, and the last line turns it into 0.
float reduce360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

// Angles go the short way round: each station's angle is unwrapped against
// its neighbour before the interpolation, so 350 and 10 give 0 halfway.
float interpolate_angle(const StationFile& stn, const std::vector<float>& column, int k, float s) {
    const auto S = on_line(stn, stn.fStnS, k);
    const auto A = on_line(stn, column, k);
    // Angles 350, 10 and 20 become 350, 370 and 380. The result can thus leave 0..360, which
    // blend_angle puts right.
    std::vector<float> unwrapped(A.size());
    for (std::size_t i = 0; i < A.size(); ++i)
        unwrapped[i] = i == 0 ? A[0] : unwrapped[i - 1] + wrap180(A[i] - A[i - 1]);
    float v = 0.0f;
    P1Intrp_R4(static_cast<int>(S.size()), S, unwrapped, HoldEnds, s, v);
    return v;
}

float blend_angle(const StationFile& stn, const std::vector<float>& column, const Query& q) {
    const float a1 = interpolate_angle(stn, column, q.k1, q.s);
    if (!q.second) return reduce360(a1);
    const float a2 = interpolate_angle(stn, column, q.k2, q.s);
    // Adds the weighted short way from a1 to a2: 350 and 10 at w2 = 0.5 give 350 + 0.5 * 20 = 360,
    // reduced to 0, where a plain weighted mean would give 180.
    return reduce360(a1 + q.w2 * wrap180(a2 - a1));
}

// X and Y run on past the ends of a line while elevation holds its end value there; across the
// lines all three follow the weights, extrapolated ones too.
void put_xyz(const StationFile& stn, const Query& q, std::array<double, 3>& dXYZ) {
    dXYZ[0] = blend(stn, stn.fStnX, q, ExtendEnds) + static_cast<double>(stn.iStnRefX);
    dXYZ[1] = blend(stn, stn.fStnY, q, ExtendEnds) + static_cast<double>(stn.iStnRefY);
    dXYZ[2] = blend(stn, stn.fStnZ, q, HoldEnds);
}

// An angle without a column is not written, so the caller's value stays. Pitch is blended as a
// plain number; roll goes through blend_angle and comes out in 0..360, so -5 reads 355.
void put_hpr(const StationFile& stn, const Query& q, std::array<float, 3>& fHPR) {
    if (stn.iColHeading > 0) fHPR[0] = blend_angle(stn, stn.fStnXAzm, q);
    if (stn.iColPitch > 0) fHPR[1] = static_cast<float>(blend(stn, stn.fStnPtch, q, HoldEnds));
    if (stn.iColRoll > 0) fHPR[2] = blend_angle(stn, stn.fStnRoll, q);
}

// Index of the station of line k at s (within 100 spacings), -1 when none.
int station_at(const StationFile& stn, int k, float s) {
    const auto S = on_line(stn, stn.fStnS, k);
    const int n = static_cast<int>(S.size());
    auto near = [&](int i) { return std::fabs(S[i] - s) <= 100.0f * std::max(float_spacing(S[i]), float_spacing(s)); };
    int jlo = -1;
    hunt_bracket_r4(n, S, s, jlo);
    int found = -1;
    if (jlo < 0) {
        if (near(0)) found = 0;
    } else if (jlo >= n - 1) {
        if (near(n - 1)) found = n - 1;
    } else if (near(jlo)) {
        found = jlo;
    } else if (near(jlo + 1)) {
        // A number a rounding error below a station falls in the interval before it, so the upper
        // end is tried too: with stations 10 and 20, 19.99999 misses 10 and matches 20.
        found = jlo + 1;
    }
    return found < 0 ? -1 : stn.iStnBeg[k] + found;
}

}  // namespace

// On status 1 dXYZ keeps what the caller put in it and iInfo is 0, 0; the other getters built on
// prepare behave alike.
int stn_get_dxyz(const StationFile& stn, double dStn, double dLine, std::array<double, 3>& dXYZ,
                 std::array<int, 2>& iInfo) {
    Query q;
    if (prepare(stn, dStn, dLine, q, iInfo) != 0) return 1;
    put_xyz(stn, q, dXYZ);
    return 0;
}

int stn_get_fhpr(const StationFile& stn, double dStn, double dLine, std::array<float, 3>& fHPR,
                 std::array<int, 2>& iInfo) {
    Query q;
    if (prepare(stn, dStn, dLine, q, iInfo) != 0) return 1;
    put_hpr(stn, q, fHPR);
    return 0;
}

int stn_get_cmpazm(const StationFile& stn, double dStn, double dLine, float& fExAzm, float& fEyAzm, float& fHxAzm,
                   float& fHyAzm, std::array<int, 2>& iInfo) {
    Query q;
    if (prepare(stn, dStn, dLine, q, iInfo) != 0) return 1;
    // Each azimuth is written only if its column number is positive; otherwise the caller's value
    // stays.
    if (stn.iColExAzm > 0) fExAzm = blend_angle(stn, stn.fStnExAzm, q);
    if (stn.iColEyAzm > 0) fEyAzm = blend_angle(stn, stn.fStnEyAzm, q);
    if (stn.iColHxAzm > 0) fHxAzm = blend_angle(stn, stn.fStnHxAzm, q);
    if (stn.iColHyAzm > 0) fHyAzm = blend_angle(stn, stn.fStnHyAzm, q);
    return 0;
}

// One prepare serves both parts, so position and angles come from the same lines, weights and
// station.
int stn_get_dxyzfhpr(const StationFile& stn, double dStn, double dLine, std::array<double, 3>& dXYZ,
                     std::array<float, 3>& fHPR, std::array<int, 2>& iInfo) {
    Query q;
    if (prepare(stn, dStn, dLine, q, iInfo) != 0) return 1;
    put_xyz(stn, q, dXYZ);
    put_hpr(stn, q, fHPR);
    return 0;
}

int stn_get_dxyzfd(const StationFile& stn, double dStn, double dLine, std::array<double, 3>& dXYZ, float& fDepth,
                   std::array<int, 2>& iInfo) {
    Query q;
    if (prepare(stn, dStn, dLine, q, iInfo) != 0) return 1;
    put_xyz(stn, q, dXYZ);
    fDepth = static_cast<float>(blend(stn, stn.fStnDpth, q, HoldEnds));
    return 0;
}

int stn_get_sstnname(const StationFile& stn, double dStn, double dLine, std::string& sName) {
    if (std::fabs(dStn) > NumberLimit) {
        sName = std::string(1, '*');
        return 1;
    }
    // The number as text is the fallback, and it stays when there is no name column, no line or no
    // matching station; the last case still returns 0.
    sName = str_write_r8(dStn, "(F16.3)");
    if (stn.iColName < 1) return 0;
    if (stn.nStn <= 0 || stn.nStnLine <= 0 || std::fabs(dLine) > NumberLimit) return 1;
    // The name comes from the nearest line, however far off, and is not blended; the station must
    // match within the tolerance of station_at.
    const int i =
        station_at(stn, stn_line_match(stn, dLine), static_cast<float>(dStn - static_cast<double>(stn.iStnRefS)));
    if (i >= 0) sName = stn.sStnName[i];
    return 0;
}

int stn_get_xyoffset(const StationFile& stn, std::int64_t& iRefS, std::int64_t& iRefL, std::int64_t& iRefX,
                     std::int64_t& iRefY) {
    if (stn.nStn == 0) {
        iRefS = iRefL = iRefX = iRefY = 0;
        return 1;
    }
    // Adding these to the stored floats gives full numbers, for example iRefX to an entry of
    // fStnX.
    iRefS = stn.iStnRefS;
    iRefL = stn.iStnRefL;
    iRefX = stn.iStnRefX;
    iRefY = stn.iStnRefY;
    return 0;
}

void stn_get_trend(const StationFile& stn, double dLine, double& dS0, double& dX0, double& dY0, float& fAzm,
                   float& fAlongMin, float& fAlongMax) {
    const int k = stn_line_match(stn, dLine);
    if (k < 0) {
        dS0 = dX0 = dY0 = 0.0;
        fAzm = fAlongMin = fAlongMax = 0.0f;
        return;
    }
    const LineStatRecord& ls = stn.hLineStat[k];
    dS0 = static_cast<double>(ls.fAlongMedian) + static_cast<double>(stn.iStnRefS);
    dX0 = static_cast<double>(ls.fOriginX) + static_cast<double>(stn.iStnRefX);
    dY0 = static_cast<double>(ls.fOriginY) + static_cast<double>(stn.iStnRefY);
    fAzm = ls.fAzimuth;
    fAlongMin = ls.fAlongMin;
    fAlongMax = ls.fAlongMax;
}

void stn_get_stats(const StationFile& stn, double dLine, int& iQuality, float& fAcrossDev, float& fNSR, float& fStnInc,
                   float& fLenPerStn, float& fLenPerStnDev) {
    const int k = stn_line_match(stn, dLine);
    if (k < 0) {
        // 0 marks the absence of lines, as stn_line_stats gives 1 to 3.
        iQuality = 0;
        fAcrossDev = fNSR = fStnInc = fLenPerStn = fLenPerStnDev = 0.0f;
        return;
    }
    const LineStatRecord& ls = stn.hLineStat[k];
    iQuality = ls.iQuality;
    fAcrossDev = ls.fAcrossDev;
    fNSR = ls.fNSR;
    fStnInc = ls.fStnInc;
    fLenPerStn = ls.fLenPerStn;
    fLenPerStnDev = ls.fLenPerStnDev;
}

void stn_get_range(const StationFile& stn, double dLine, double& dStnMin, double& dStnMax, double& dXMin, double& dXMax,
                   double& dYMin, double& dYMax, double& dZMin, double& dZMax, double& dDepthMin, double& dDepthMax) {
    const int k = stn_line_match(stn, dLine);
    if (k < 0) {
        // Without lines each range is 0 to 1, so its width is not zero for a caller that divides
        // by it.
        dStnMin = dXMin = dYMin = dZMin = dDepthMin = 0.0;
        dStnMax = dXMax = dYMax = dZMax = dDepthMax = 1.0;
        return;
    }
    const LineStatRecord& ls = stn.hLineStat[k];
    const auto refS = static_cast<double>(stn.iStnRefS);
    const auto refX = static_cast<double>(stn.iStnRefX);
    const auto refY = static_cast<double>(stn.iStnRefY);
    // The double reference makes the sum a double; elevation and depth below have no reference and
    // are taken as they are.
    dStnMin = ls.fStnMin + refS;
    dStnMax = ls.fStnMax + refS;
    dXMin = ls.fXMin + refX;
    dXMax = ls.fXMax + refX;
    dYMin = ls.fYMin + refY;
    dYMax = ls.fYMax + refY;
    dZMin = ls.fZMin;
    dZMax = ls.fZMax;
    dDepthMin = ls.fDepthMin;
    dDepthMax = ls.fDepthMax;
}

}  // namespace kestrel
