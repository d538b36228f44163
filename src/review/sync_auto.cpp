/*
 * Estimates a time offset for each station from its B phases and turns the shown E and B phases
 * accordingly. bmag_to_bphz predicts the B phase from the magnitudes, bphz_to_msecoffset fits the
 * offset between prediction and measurement, and sync_avg_timeoffset runs both and stores the
 * results in the stations and points. Two routes build on that: sync_auto_phase fades from the
 * corrected measurement into the prediction, and sync_auto_timeoffset00 applies the offset alone.
 * Both change only SyncData; the curves change when sync_update_hmtd writes the shown phases back.
 */
#include "review/sync_auto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "numerics/pn_intrp.h"
#include "numerics/rba_math.h"
#include "numerics/sspline.h"

namespace kestrel {

namespace {

// In radians, unlike the two turns below, which are in mrad. Multiplied by Hz and ms it gives mrad
// directly: 8 Hz and 1 ms make 50.3 mrad.
constexpr float TwoPi = 6.2831855f;
constexpr float HalfTurn = 3141.5928f;
constexpr float QuarterTurn = 1570.7964f;

// The Bode integral's nodes (natural-log units of frequency from the point)
// and weights: 4 a unit interval out to e^8, the first interval with a rule
// for the logarithmic end point.
constexpr std::array<float, 32> Offsets = [] {
    std::array<float, 32> u{};
    const float first[4] = {0.01180259f, 0.14282569f, 0.48920149f, 0.87867999f};
    const float gauss[4] = {0.0694318f, 0.330009f, 0.669991f, 0.9305682f};
    for (int j = 0; j < 4; ++j) u[static_cast<std::size_t>(j)] = first[j];
    // The later intervals repeat the same four nodes shifted by k, so entry 13 (k = 3, j = 1) is
    // 3.330009.
    for (int k = 1; k < 8; ++k)
        for (int j = 0; j < 4; ++j) u[static_cast<std::size_t>(4 * k + j)] = static_cast<float>(k) + gauss[j];
    return u;
}();
// Matched to Offsets by index, so the two tables must change together. The weights add up to about
// 0.785; with both sides of the point counted, a constant slope of 1 gives about 1570 mrad, in
// line with QuarterTurn.
constexpr std::array<float, 32> Weights = {
    0.070890337f,    0.2021357f,     0.1915203f,      0.082946263f,   0.03960868f,   0.0562374f,     0.039549168f,
    0.01617662f,     0.01405494f,    0.020260969f,    0.01439886f,    0.0059146821f, 0.0051466362f,  0.00743319f,
    0.0052897092f,   0.002174102f,   0.001892164f,    0.0027335079f,  0.001945611f,  0.0007997186f,  0.00069602951f,
    0.001005551f,    0.00071573211f, 0.0002941956f,   0.00025605201f, 0.000369919f,  0.00026330221f, 0.0001082283f,
    0.000094196133f, 0.00013608549f, 0.000096863441f, 0.00003981495f};

// Turns by half a turn towards zero, so a phase within -pi to pi stays there: 2000 becomes
// -1141.6.
float reversed(float p) { return p >= 0.0f ? p - HalfTurn : p + HalfTurn; }

// The shown E and B phases of point q of a curve, turned by dphase.
void turn_shown(const MTDRecord& c, std::size_t q, float dphase, SyncPoint& p) {
    // Starts from the curve's phase and not from the one shown, so repeated calls do not add up. E
    // and B turn by the same angle, which leaves their difference unchanged but for whole turns. A
    // missing phase leaves the shown one as it was.
    if (is_present(c.E_phz[q])) p.zp1 = phase_wrap(c.E_phz[q] + dphase);
    if (is_present(c.B_phz[q])) p.zp2 = phase_wrap(c.B_phz[q] + dphase);
}

}  // namespace

float phase_wrap(float p) {
    // fmod leaves less than one full turn of either sign, so a single correction is enough: 7000
    // becomes 716.8, and 4000 becomes -2283.2.
    p = std::fmod(p, 6283.1855f);
    if (p < -HalfTurn)
        p += 6283.1855f;
    else if (p > HalfTurn)
        p -= 6283.1855f;
    return p;
}

// From 3000 to -3000 the wrapped difference is 283.2, so a quarter of the way is 3070.8, where a
// plain weighted mean would give 1500.
float phase_blend(float from, float to, float c) { return phase_wrap(from + c * phase_wrap(to - from)); }

void ya_error(int n, std::span<const float> x, std::span<const float> y, std::span<float> residual, float& largest) {
    // One or two points cannot be predicted from the others, so a fixed share of the values stands
    // in for the residual.
    if (n == 1) {
        residual[0] = largest = 0.01f * std::fabs(y[0]);
        return;
    }
    if (n == 2) {
        residual[0] = residual[1] = largest = 0.1f * std::fabs(y[1] - y[0]);
        return;
    }
    largest = 0.0f;
    const float secants[2] = {1.0E32f, 1.0E32f};
    for (int i = 0; i < n; ++i) {
        // At most six points around i, less i itself. The first point is predicted from the five
        // after it and the last from the two before it, so with n of 3 or more at least two
        // remain.
        const int lo = std::max(i - 2, 0), hi = std::min(lo + 5, n - 1);
        std::vector<float> xs, ys;
        for (int k = lo; k <= hi; ++k)
            if (k != i) {
                xs.push_back(x[static_cast<std::size_t>(k)]);
                ys.push_back(y[static_cast<std::size_t>(k)]);
            }
        float v = 0.0f;
        P2Intrp_R4(static_cast<int>(xs.size()), xs, ys, secants, 0.0f, x[static_cast<std::size_t>(i)], v);
        residual[static_cast<std::size_t>(i)] = std::fabs(y[static_cast<std::size_t>(i)] - v);
        largest = std::max(largest, residual[static_cast<std::size_t>(i)]);
    }
}

int bmag_to_bphz(int n, std::span<const float> f, std::span<const float> bmag, std::span<const float> pcterr,
                 std::span<const float> w, std::span<float> out1, std::span<float> out2) {
    // Filled first, so that the return with fewer than two usable points leaves both outputs
    // missing.
    std::fill(out1.begin(), out1.begin() + n, MissingValue);
    std::fill(out2.begin(), out2.begin() + n, MissingValue);
    std::vector<float> xall(static_cast<std::size_t>(n)), x, y, e;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        const auto q = static_cast<std::size_t>(i);
        // Kept for every point, because points left out for their weight still receive a predicted
        // phase.
        xall[q] = std::log(TwoPi * f[q]);
        if (std::fabs(w[q]) < 1.0E-6f) continue;
        x.push_back(xall[q]);
        // The floor keeps the logarithm finite for a zero magnitude.
        y.push_back(std::log(std::max(std::fabs(bmag[q]), 1.0E-13f)));
        // A percentage error of B becomes an absolute error of ln|B|: 5 percent is 0.05.
        e.push_back(0.01f * pcterr[q]);
        sum += e.back();
    }
    const int m = static_cast<int>(x.size());
    if (m < 2) return 1;
    const float mean_error = sum / static_cast<float>(m);
    std::vector<float> s(static_cast<std::size_t>(m)), slope_phase(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k) {
        const auto lo = static_cast<std::size_t>(std::max(k - 1, 0)),
                   hi = static_cast<std::size_t>(std::min(k + 1, m - 1));
        // A difference across both neighbours, one-sided at the two ends. A field falling as 1/f
        // has slope -1 and so a phase of -1570.8 mrad.
        s[static_cast<std::size_t>(k)] = (y[hi] - y[lo]) / (x[hi] - x[lo]);
        slope_phase[static_cast<std::size_t>(k)] = QuarterTurn * s[static_cast<std::size_t>(k)];
    }
    const float flat[2] = {0.0f, 0.0f};
    for (int i = 0; i < n; ++i) {
        float v = 0.0f;
        P1Intrp_R4(m, x, slope_phase, flat, xall[static_cast<std::size_t>(i)], v);
        // Both outputs get the slope estimate, so out2 is already usable if the return below comes
        // before the integral.
        out1[static_cast<std::size_t>(i)] = out2[static_cast<std::size_t>(i)] = v;
    }
    if (m < 6) return 1;
    std::vector<float> residual(static_cast<std::size_t>(m));
    float largest = 0.0f;
    ya_error(m, x, s, residual, largest);
    std::vector<PPCoef> coef(static_cast<std::size_t>(m));
    // The spline passes through the slopes when the errors are tiny or the slopes are already as
    // smooth as the errors allow; otherwise it smooths them. With a mean error of 0.03, a largest
    // residual of 0.01 interpolates and one of 0.2 smooths.
    if (mean_error <= 0.001f || largest <= mean_error) {
        ppcspline(m, x, s, 1.0E32f, 1.0E32f, coef);
    } else {
        float p = 0.0f, sfq = 0.0f;
        smthspline(m, x, s, e, static_cast<float>(m), coef, p, sfq);
    }
    for (int i = 0; i < n; ++i) {
        const float xi = xall[static_cast<std::size_t>(i)];
        float total = 0.0f;
        for (std::size_t j = 0; j < Offsets.size(); ++j) {
            float a = 0.0f, b = 0.0f;
            // The slope is read at equal distances below and above the point. The offsets reach
            // almost 8, so near the ends, and often elsewhere, the spline is evaluated beyond its
            // data.
            ppvalue(m, x, coef, xi - Offsets[j], a);
            ppvalue(m, x, coef, xi + Offsets[j], b);
            total += Weights[j] * (a + b);
        }
        // The factor turns radians into mrad.
        float v = 1000.0f * total;
        if (v < -3141.5925f)
            v += 6283.1851f;
        else if (v > 3141.5925f)
            v -= 6283.1851f;
        out2[static_cast<std::size_t>(i)] = v;
    }
    return 0;
}

void bphz_to_msecoffset(int n, std::span<const float> f, std::span<const float> measured,
                        std::span<const float> predicted, std::span<const float> perr, std::span<const float> w,
                        float& offset, float& spread) {
    // Set first, so that both early returns leave a missing offset and no spread.
    offset = MissingValue;
    spread = 0.0f;
    if (n < 1) return;
    // Decided once from the first point and applied to all, so that the curve is turned as a whole
    // and gets no half-turn jump in the middle.
    const bool reversed_polarity = std::fabs(measured[0]) >= QuarterTurn;
    std::vector<float> dt, weight;
    double swdt = 0.0, sw = 0.0;
    for (int i = 0; i < n; ++i) {
        const auto q = static_cast<std::size_t>(i);
        // Points without both phases tell nothing about the offset.
        if (!is_present(measured[q]) || !is_present(predicted[q]) || !(f[q] > 0.0f)) continue;
        const float m = reversed_polarity ? reversed(measured[q]) : measured[q];
        float t = (predicted[q] - m) / (TwoPi * f[q]);
        if (sw > 0.0) {
            const float mean = static_cast<float>(swdt / sw);
            // In ms. At 8 Hz it is 125: with a running mean of 10, a t of -113 moves up one period
            // to 12. The first usable point has no mean to follow, so it settles which period the
            // others are drawn to.
            const float period = 1000.0f / f[q];
            // To the nearest whole period: a point one wrap away comes back
            // even when noise leaves it a hair short of a whole period.
            t += period * std::nearbyint((mean - t) / period);
        }
        // An error that is not positive counts as 1, which avoids a division by zero.
        const float e = perr[q] > 0.0f ? perr[q] : 1.0f;
        // The floor lets points of zero weight take part faintly and keeps sw above zero, as the
        // divisions by it need.
        weight.push_back(std::max(std::fabs(w[q]), 1.0E-6f) / (e * e));
        dt.push_back(t);
        swdt += weight.back() * t;
        sw += weight.back();
    }
    if (dt.empty()) return;
    std::vector<float> wout(dt.size());
    float average = static_cast<float>(swdt / sw), sd = 0.0f;
    // When the averaging reports status 1, the plain weighted mean takes its place.
    if (rba_r4avg(2, static_cast<int>(dt.size()), dt, weight, average, sd, wout) == 1)
        average = static_cast<float>(swdt / sw);
    offset = average;
    spread = sd;
}

void sync_avg_timeoffset(const Survey& sv, SyncData& d) {
    for (SyncStation& st : d.stations) {
        // The curve of the station's first point stands for the whole station.
        const int ci = d.points[static_cast<std::size_t>(st.first)].curve;
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(ci)];
        const int n = c.nFreq;
        if (n < 1) continue;
        std::vector<float> absw(static_cast<std::size_t>(n)), out1(static_cast<std::size_t>(n)),
            predicted(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) absw[static_cast<std::size_t>(k)] = std::fabs(c.B_wgt[static_cast<std::size_t>(k)]);
        const std::vector<float> freq = c.Freq, bmag = c.B_mag, bphz = c.B_phz;
        const std::vector<float> bpcterr = c.B_pcterr, bperr = c.B_perr;
        // With too few usable points predicted stays missing; the next call then finds no point to
        // use and leaves the offset missing as well.
        bmag_to_bphz(n, freq, bmag, bpcterr, absw, out1, predicted);
        float spread = 0.0f;
        bphz_to_msecoffset(n, freq, bphz, predicted, bperr, absw, st.time_offset, spread);
        // Each point reads the prediction at its own frequency (the
        // station's curves need not share one frequency list).
        std::vector<float> lnf, known;
        for (int k = 0; k < n; ++k)
            if (is_present(predicted[static_cast<std::size_t>(k)]) && c.Freq[static_cast<std::size_t>(k)] > 0.0f) {
                lnf.push_back(std::log(c.Freq[static_cast<std::size_t>(k)]));
                known.push_back(predicted[static_cast<std::size_t>(k)]);
            }
        const float flat[2] = {0.0f, 0.0f};
        for (int i = st.first; i <= st.last; ++i) {
            SyncPoint& p = d.points[static_cast<std::size_t>(i)];
            const float f = sv.hMTD[static_cast<std::size_t>(p.curve)].Freq[static_cast<std::size_t>(p.freq)];
            p.zb2 = MissingValue;
            if (!lnf.empty() && f > 0.0f)
                P1Intrp_R4(static_cast<int>(lnf.size()), lnf, known, flat, std::log(f), p.zb2);
        }
    }
}

void sync_auto_phase(const Survey& sv, SyncData& d) {
    // Must run first: it sets time_offset and fills zb2 with the prediction that the loop below
    // blends into.
    sync_avg_timeoffset(sv, d);
    for (const SyncStation& st : d.stations) {
        const SyncPoint& first = d.points[static_cast<std::size_t>(st.first)];
        const SyncPoint& last = d.points[static_cast<std::size_t>(st.last)];
        const auto freq = [&](const SyncPoint& p) {
            return sv.hMTD[static_cast<std::size_t>(p.curve)].Freq[static_cast<std::size_t>(p.freq)];
        };
        const float l1 = std::log(freq(first)), l2 = std::log(freq(last));
        // The taper spans two natural-log units, a factor of about 7.4 in frequency, or less if
        // the station's data end sooner: from 1 Hz it ends at 7.4 Hz, or at 4 Hz if that is the
        // last frequency.
        const float lmax = std::min(l1 + 2.0f, l2);
        // Without two usable B points or two frequencies there is no
        // offset or taper: the station keeps its phases.
        if (!(lmax > l1) || !is_present(st.time_offset)) {
            // Missing targets make sync_fzb2_to_fzp pass over these points; otherwise the plain
            // prediction would be shown.
            for (int i = st.first; i <= st.last; ++i) d.points[static_cast<std::size_t>(i)].zb2 = MissingValue;
            logtext("Station " + std::string(str_trim(st.label)) + ": too few B data for Auto Sync, left as it is.");
            continue;
        }
        // The same quarter-turn test as in bphz_to_msecoffset, so the measured phases are turned
        // the way the offset estimate assumes.
        const bool rev =
            std::fabs(sv.hMTD[static_cast<std::size_t>(first.curve)].B_phz[static_cast<std::size_t>(first.freq)]) >=
            QuarterTurn;
        for (int i = st.first; i <= st.last; ++i) {
            SyncPoint& p = d.points[static_cast<std::size_t>(i)];
            const float f = freq(p);
            const float r = (std::log(f) - l1) / (lmax - l1);
            // Points from here on keep the pure prediction. Leaving the loop relies on the
            // station's points being in ascending frequency.
            if (r >= 1.0f) break;
            float measured = sv.hMTD[static_cast<std::size_t>(p.curve)].B_phz[static_cast<std::size_t>(p.freq)];
            if (!is_present(measured) || !is_present(p.zb2)) continue;
            if (rev) measured = reversed(measured);
            const float shifted = measured + TwoPi * f * st.time_offset;
            // A cosine taper from 1 to 0: r = 0 takes the corrected measurement alone, r = 0.25
            // takes 85 percent of it, and r = 0.5 takes half.
            const float c = 0.5f + 0.5f * std::cos(3.1415927f * r);
            p.zb2 = phase_blend(p.zb2, shifted, c);
        }
    }
    sync_fzb2_to_fzp(sv, d);
}

void sync_fzb2_to_fzp(const Survey& sv, SyncData& d) {
    for (SyncPoint& p : d.points) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(p.curve)];
        const auto q = static_cast<std::size_t>(p.freq);
        if (!is_present(p.zb2) || !is_present(c.B_phz[q])) continue;
        // The turn is the step from the measured B phase to its target, so B lands on zb2 and E
        // follows by the same angle.
        turn_shown(c, q, p.zb2 - c.B_phz[q], p);
    }
}

void sync_auto_timeoffset00(const Survey& sv, SyncData& d) {
    // The offsets must exist before they are applied. The prediction this also leaves in zb2 is
    // not used on this route.
    sync_avg_timeoffset(sv, d);
    sync_timeoffset_to_fzp00(sv, d);
}

void sync_timeoffset_to_fzp00(const Survey& sv, SyncData& d) {
    for (const SyncStation& st : d.stations) {
        if (!is_present(st.time_offset)) continue;
        for (int i = st.first; i <= st.last; ++i) {
            SyncPoint& p = d.points[static_cast<std::size_t>(i)];
            const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(p.curve)];
            const auto q = static_cast<std::size_t>(p.freq);
            // The turn grows with frequency: an offset of 1 ms is 50.3 mrad at 8 Hz and 402 mrad
            // at 64 Hz.
            turn_shown(c, q, TwoPi * c.Freq[q] * st.time_offset, p);
        }
    }
}

void sync_update_hmtd(Survey& sv, SyncData& d) {
    for (SyncPoint& p : d.points) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(p.curve)];
        const auto k = static_cast<std::size_t>(p.freq);
        if (!is_present(c.B_phz[k]) || !is_present(p.zp2)) continue;
        const float f = c.Freq[k];
        // Measured from the curve as it stands now. If an earlier point has already turned this
        // curve to the same target, the remaining change is about zero and is not applied twice.
        const float dphase = p.zp2 - c.B_phz[k];
        // Has to be read before apply runs, since that changes the curve's E phase.
        if (is_present(c.E_phz[k])) p.zp1 = phase_wrap(c.E_phz[k] + dphase);
        p.zp2 = phase_wrap(p.zp2);
        const auto apply = [&](MTDRecord& curve, std::size_t k2) {
            if (!is_present(curve.B_phz[k2])) return;
            // B goes first, because the E phase is rebuilt from the new B phase and the untouched
            // Z_phz.
            curve.B_phz[k2] = phase_wrap(curve.B_phz[k2] + dphase);
            if (is_present(curve.E_phz[k2])) curve.E_phz[k2] = phase_wrap(curve.Z_phz[k2] + curve.B_phz[k2]);
        };
        // Without a valid group only the point's own curve is changed.
        if (c.iCSRx < 0 || c.iCSRx >= sv.NCSRx) {
            apply(c, k);
            continue;
        }
        // A thousand float steps at this frequency, about 0.00095 Hz at 8 Hz, so that rounding
        // does not hide a match.
        const float tolerance = 1000.0f * (std::nextafter(f, 1.0E38f) - f);
        for (int ci : sv.hCSRx[static_cast<std::size_t>(c.iCSRx)].iMTD) {
            if (ci < 0 || ci >= sv.NMTD) continue;
            MTDRecord& c2 = sv.hMTD[static_cast<std::size_t>(ci)];
            int k2 = -1;
            // The same index is tried first, and the list is searched only when it does not match.
            // A curve without this frequency is left alone.
            if (static_cast<int>(k) < c2.nFreq && std::fabs(c2.Freq[k] - f) < tolerance) {
                k2 = static_cast<int>(k);
            } else {
                for (int j = 0; j < c2.nFreq && k2 < 0; ++j)
                    if (std::fabs(c2.Freq[static_cast<std::size_t>(j)] - f) < tolerance) k2 = j;
            }
            if (k2 >= 0) apply(c2, static_cast<std::size_t>(k2));
        }
    }
}

}  // namespace kestrel
