/*
 * Smooths apparent resistivities along the line to remove static shifts, by trimmed, fixed-length
 * or adaptive averaging. static_filter runs the sequence: it takes the settings from the dialog,
 * has every station's resistivity and phase interpolated to one frequency, filters one
 * transmitter's stations at a time, stores the results in StnSResN and then shifts the curves. The
 * two impedance filters turn resistivity and phase into complex impedance, average it with the
 * weights of hanning_wgt and convert back. The adaptive one also searches for a window length at
 * each station, with an AdaptiveWindow that carries the latest average along with it.
 */
#include "corrections/static_filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/edit_format.h"
#include "corrections/static_correction.h"
#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "interaction/dialog_fields.h"
#include "kit/kit.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"

namespace kestrel {
namespace {

constexpr int MenuTma = 40008;
constexpr int MenuFlma = 40009;
constexpr int MenuAma = 40010;
// Two pi times mu0, so k = frequency * OmegaMu0PerHertz gives |Z|^2 = ares * k. Both impedance
// filters must multiply and divide by the same k, or a constant resistivity would not come back
// unchanged.
constexpr double OmegaMu0PerHertz = 7.895684E-6;
constexpr int MaxReportedErrors = 5;

// Text without the leading blanks of the 24-character field: fixed(12.5, 1) gives "12.5".
std::string fixed(double v, int decimals) {
    return std::string(str_trim(fortran_format("(F24." + std::to_string(decimals) + ")", v)));
}

// The receiver entries of each transmitter, in station order.
std::vector<std::vector<int>> stations_by_transmitter(const Survey& sv) {
    // Groups appear in the order in which their transmitter is first met. With iCSTx values 3, 3,
    // 7, 3 the result is {0, 1, 3} and {2}, so a transmitter's stations need not be adjacent in
    // the list.
    std::vector<std::vector<int>> groups;
    std::vector<int> tx_of_group;
    for (int j = 0; j < sv.NCSRx; ++j) {
        const int tx = sv.hCSRx[static_cast<std::size_t>(j)].iCSTx;
        auto it = std::find(tx_of_group.begin(), tx_of_group.end(), tx);
        if (it == tx_of_group.end()) {
            tx_of_group.push_back(tx);
            groups.emplace_back();
            // push_back may have moved the vector's storage, so the iterator is taken again before
            // it is used as an index.
            it = tx_of_group.end() - 1;
        }
        groups[static_cast<std::size_t>(it - tx_of_group.begin())].push_back(j);
    }
    return groups;
}

// The impedances' stations checked as both averaging filters check them.
bool stations_usable(std::span<const double> stations, std::span<const float> ares, std::span<const float> phase) {
    // Checks before the square root and the averaging, where one undefined value would spread into
    // every window that covers its station. The scan goes on after a bad station so that one run
    // reports several of them.
    int errors = 0;
    for (std::size_t j = 0; j < stations.size() && errors <= MaxReportedErrors; ++j) {
        if (ares[j] <= 0.0f) {
            logerr({"ERROR: Apparent Resistivity < 0 at station " + fixed(stations[j], 2)});
            ++errors;
        }
        if (phase[j] <= -9.0E31f && errors <= MaxReportedErrors) {
            logerr({"ERROR: Undefined impedance phase at station " + fixed(stations[j], 2)});
            ++errors;
        }
    }
    return errors == 0;
}

// Phase is in milliradians, hence the division by 1000. The magnitude is sqrt(ares * k), so
// std::norm(z) / k gives the resistivity back.
std::complex<double> impedance(float ares, float phase, double k) {
    return std::polar(std::sqrt(ares * k), phase / 1000.0);
}

// One station of the adaptive filter: the window length whose cosine-weighted
// impedance has a skin depth that, times the width, is the length itself.
struct AdaptiveWindow {
    double dipole;
    double width;
    double frequency;
    std::span<const double> x;
    // Held by reference, as x is a view: both vectors belong to ama_filter and must outlive this
    // object.
    const std::vector<std::complex<double>>& z;
    int j;
    // Sized from x, so x has to stay declared above it; members are initialised in order of
    // declaration.
    std::vector<double> weights = std::vector<double>(x.size());
    // filtered and required describe the latest length tried, not a stored best one. ama_filter
    // reads them once the search is over, so an extra call at another length after it would change
    // the station's result.
    std::complex<double> filtered = 0.0;
    double required = 0.0;

    // fama_width: the required length minus the length tried.
    double operator()(double length) {
        int first = 0, last = 0;
        hanning_wgt(length, dipole, x, j, weights, first, last);
        std::complex<double> sum = 0.0;
        double total = 0.0;
        for (int i = first; i <= last; ++i) {
            sum += weights[static_cast<std::size_t>(i)] * z[static_cast<std::size_t>(i)];
            total += weights[static_cast<std::size_t>(i)];
        }
        // If no station has weight the station's own impedance stands in, which avoids a division
        // by zero.
        filtered = total > 0.0 ? sum / total : z[static_cast<std::size_t>(j)];
        // Equals about 503.3 * sqrt(resistivity / frequency) metres once |Z| is written out. An
        // average of 100 ohm-m at 4 Hz gives 503.3 * 5, or about 2516 m, and a width of 2 then
        // requires a window of about 5033 m.
        const double skin_depth = std::abs(filtered) / (frequency * 5.583093E-6);
        required = width * skin_depth;
        return required - length;
    }
};

// Ridders' root search of f between xl and xh; false when the root is not
// bracketed (reported).
bool ama_ridder(AdaptiveWindow& f, double xl, double xh, double fl, double fh, double tolerance) {
    // Opposite signs at the two ends also keep the radicand below positive, since -fl * fh is then
    // greater than zero.
    if ((fl > 0.0 && fh < 0.0) || (fl < 0.0 && fh > 0.0)) {
        // Far from any real length, so the first estimate cannot pass for converged.
        double estimate = -1.11E30;
        for (int iter = 0; iter < 60; ++iter) {
            const double m = (xl + xh) * 0.5;
            const double fm = f(m);
            const double s = std::sqrt(fm * fm - fl * fh);
            if (std::fabs(s) < 1.0E-30) return true;
            // The midpoint is corrected towards the root by an amount that stays inside the
            // bracket. For f = 400 - length on 100 to 1000: fl = 300, fh = -600, m = 550, fm =
            // -150, s = 450, and next = 550 + 450 * (-150) / 450 = 400, the exact root in one
            // step.
            const double next = m + (m - xl) * (fl >= fh ? 1.0 : -1.0) * fm / s;
            if (std::fabs(next - estimate) <= tolerance) return true;
            estimate = next;
            const double fn = f(estimate);
            if (std::fabs(fn) <= 1.0E-30) return true;
            // The new bracket must again have opposite signs at its ends. The pair of midpoint and
            // estimate is tried first; failing that, the estimate replaces the end whose sign it
            // shares.
            if (fm / fn < 0.0) {
                xl = m;
                fl = fm;
                xh = estimate;
                fh = fn;
            } else if (fl / fn < 0.0) {
                xh = estimate;
                fh = fn;
            } else if (fh / fn < 0.0) {
                xl = estimate;
                fl = fn;
            } else {
                logerr({"fAMA_Ridder.ERROR: Program should never get here."});
                return false;
            }
            if (std::fabs(xh - xl) <= tolerance) return true;
        }
        logtext("WARNING: fAMA_Ridder exceeded maximum # iterations");
        // Running out of iterations is a warning and not a failure: the caller goes on with the
        // last window tried.
        return true;
    }
    // No sign change, but an end may itself be the root. f is called again there so that its
    // filtered and required belong to that end and not to whichever length was tried last.
    if (std::fabs(fl) < 1.0E-30) {
        f(xl);
        return true;
    }
    if (std::fabs(fh) < 1.0E-30) {
        f(xh);
        return true;
    }
    logerr({"fAMA_Ridder.ERROR: Root must be bracketed"});
    return false;
}

}  // namespace

// Presets the width and frequency for the chosen filter, shows the dialog and reads the fields
// back on Continue. On Cancel the two medians keep their values, while width and frequency already
// hold the presets, so a caller must look at the status first.
int Verify_Filter_Parameters(int menu_id, float FreqMin, float FreqMax, int unit_length, float& MedianDipoleLength,
                             float& MedianStnSpacing, float& frequency, float& width) {
    const std::string unit = length_unit_label(unit_length);
    std::string title, width_text;
    switch (menu_id) {
        case MenuTma:
            title = "Set Trimmed-Moving-Average Filter Parameters";
            width = 5.0f;
            width_text = "dipole lengths wide.";
            break;
        case MenuFlma: {
            title = "Set Fixed-Length-Moving-Average Filter Parameters";
            width = 5.0f;
            // Worked out from the preset width of 5 before the dialog opens: a median dipole
            // length of 50 shows as 250.0.
            std::string length = str_cut(fixed(5.0f * MedianDipoleLength, 1), 18);
            width_text = "dipole lengths wide = " + length + " " + unit;
            break;
        }
        case MenuAma:
            title = "Set Adaptive-Moving-Average Filter Parameters";
            width = 2.0f;
            width_text = "skin depths wide.";
            break;
        default: return 1;
    }
    frequency = std::min(FreqMax, 4096.0f);

    kit::dialog_load(IDD_STATIC_FILTER);
    kit::dialog_set_title(title);
    kit::put_real(IDF_FILTER_WIDTH, width);
    // The trimmed filter has a fixed window of five stations, so its width is shown but greyed,
    // and it is not read back below.
    if (menu_id == MenuTma) kit::set_field_state(IDF_FILTER_WIDTH, kit::FieldState::Greyed);
    kit::put_string(IDF_FILTER_WIDTH_UNIT, width_text);
    kit::set_range(IDF_FILTER_FREQ, FreqMin, FreqMax);
    kit::put_real(IDF_FILTER_FREQ, frequency);
    kit::put_real(IDF_FILTER_DIPOLE, MedianDipoleLength);
    kit::put_string(IDF_FILTER_DIPOLE_UNIT, unit + " =");
    kit::put_real(IDF_FILTER_SPACING, MedianStnSpacing);
    // Places the dialog against the right edge of the screen, or at 0 when it is wider than the
    // screen.
    const int x = std::max(kit::screen_size().width - kit::dialog_size_pixels().width - 2, 0);
    const int button = kit::dialog_show(kit::Show::Modal, x, 26);
    int status = 1;
    if (button == IDF_FILTER_CONTINUE) {
        if (menu_id != MenuTma) read_real_field(IDF_FILTER_WIDTH, width);
        read_real_field(IDF_FILTER_FREQ, frequency);
        read_real_field(IDF_FILTER_DIPOLE, MedianDipoleLength);
        read_real_field(IDF_FILTER_SPACING, MedianStnSpacing);
        status = 0;
    }
    kit::dialog_unload();
    return status;
}

// Treats each station as a dipole reaching half a dipole length to either side and gives it the
// mean height of a cosine arch over the part inside the window. length, dipole and x must share
// one unit, length must be above zero, and x must ascend because its front and back are taken as
// the ends of the line. Weights are not normalised; callers divide by their sum.
void hanning_wgt(double length, double dipole, std::span<const double> x, int j, std::span<double> weights, int& first,
                 int& last) {
    const int n = static_cast<int>(x.size());
    const double h = length / 2.0;
    const double e = dipole / 2.0;
    const double q = 3.1415927 / length;
    const double xj = x[static_cast<std::size_t>(j)];
    // The window is cut off at the outer edges of the first and last dipoles, so near an end of
    // the line it becomes one-sided.
    const double lo = std::max(xj - h, x.front() - e);
    const double hi = std::min(xj + h, x.back() + e);
    // Starts as an empty range: if no dipole overlaps the window, first stays above last for two
    // or more stations and the callers' summing loops do not run.
    first = n - 1;
    last = 0;
    for (int i = 0; i < n; ++i) {
        const double a = x[static_cast<std::size_t>(i)] - e;
        const double b = x[static_cast<std::size_t>(i)] + e;
        double& w = weights[static_cast<std::size_t>(i)];
        // A dipole that merely touches the window's edge counts as outside.
        if (b <= lo || a >= hi) {
            w = 0.0;
            continue;
        }
        const double u1 = std::max(a, lo) - xj;
        const double u2 = std::min(b, hi) - xj;
        // Trapezoid rule on two halves of the clipped dipole. With length 4, dipole 1 and stations
        // 1 apart, the centre station gets 0.962, the next ones 0.680 and those two away, half cut
        // off, 0.193; a station three away gets 0. The clipped width itself is not a factor.
        w = (2.0 * std::cos(q * (u1 + u2) / 2.0) + std::cos(q * u1) + std::cos(q * u2)) / 4.0;
        first = std::min(first, i);
        last = std::max(last, i);
    }
}

// Replaces each station's level by the mean of the middle three of five neighbouring log values,
// so a single outlier has no influence. At phases of 785, resistivities of 10, 20, 1000, 30 and 40
// give the centre station the geometric mean of 20, 30 and 40, about 28.8.
int TMA_Filter(std::span<const double> stations, std::span<const float> ares, std::span<const float> phase,
               std::span<float> sres) {
    logtext(" ");
    logtext("Applying 5-point TMA filter.");
    const int n = static_cast<int>(stations.size());
    // The window is always five values long; with fewer stations its start would fall below index
    // 0.
    if (n < 5) {
        logerr({"ERROR: TMA filter requires at least five stations."});
        return 1;
    }
    std::vector<float> w(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (ares[k] < 1.0E-20f || phase[k] <= -9.0E31f) {
            logerr({"ERROR: Bad interpolated app res or phase in TMA_Filter.", "at station " + fixed(stations[k], 2)});
            return 1;
        }
        // The phase term is zero at 785 milliradians, about 45 degrees, and stays within 0.35
        // either way. A phase of 1570 adds about 0.175 to the log and a phase of 0 takes the same
        // amount off.
        w[k] = std::log(ares[k]) + 0.35f * std::atan(phase[k] / 785.0f - 1.0f) / 1.571f;
    }
    for (int j = 0; j < n; ++j) {
        int i1 = std::max(j - 2, 0);
        const int i2 = std::min(i1 + 4, n - 1);
        // At the ends the window slides inward instead of shrinking. With eight stations, station
        // 0 uses 0 to 4 and station 7 uses 3 to 7.
        if (i2 == n - 1) i1 = n - 5;
        std::array<float, 5> window{};
        std::copy_n(w.begin() + i1, 5, window.begin());
        std::sort(window.begin(), window.end());
        const float m = (window[1] + window[2] + window[3]) / 3.0f;
        const auto k = static_cast<std::size_t>(j);
        // w contains the station's own phase term, so the ratio exp(m - w) takes it out again: the
        // result is exp(m) less that station's phase adjustment.
        sres[k] = ares[k] * std::exp(m - w[k]);
    }
    return 0;
}

int flma_filter(float spacing, float width, std::span<const double> stations, float frequency,
                std::span<const float> ares, std::span<const float> phase, std::span<float> sres) {
    logtext(" ");
    logtext("Fixed-Length-Moving-Average filtering of CSAMT impedances.");
    logtext("  Dipole length of " + fixed(spacing, 1) + " station numbers.");
    logtext("  Filter width of " + fixed(width, 1) + " dipole lengths at" + fortran_format("(1P,G12.4E1)", frequency) +
            " hertz.");
    const std::size_t n = stations.size();
    if (n <= 1) {
        logerr({"ERROR: Static-Correction Filters require more than 1 station."});
        return 1;
    }
    if (!stations_usable(stations, ares, phase)) return 1;
    const double k = frequency * OmegaMu0PerHertz;
    std::vector<std::complex<double>> z(n);
    for (std::size_t j = 0; j < n; ++j) z[j] = impedance(ares[j], phase[j], k);
    // Window length in station numbers, like the positions: 5 dipole lengths at a spacing of 50
    // make 250. The spacing also serves as the dipole length in hanning_wgt, which keeps all three
    // in one unit.
    const double length = static_cast<double>(width) * spacing;
    std::vector<double> weights(n);
    for (std::size_t j = 0; j < n; ++j) {
        int first = 0, last = 0;
        hanning_wgt(length, spacing, stations, static_cast<int>(j), weights, first, last);
        std::complex<double> sum = 0.0;
        double total = 0.0;
        for (int i = first; i <= last; ++i) {
            sum += weights[static_cast<std::size_t>(i)] * z[static_cast<std::size_t>(i)];
            total += weights[static_cast<std::size_t>(i)];
        }
        const std::complex<double> zf = total > 0.0 ? sum / total : z[j];
        // The average is taken on complex impedances, so phase differences between neighbours
        // lower its magnitude; dividing by k turns it back into a resistivity.
        sres[j] = static_cast<float>(std::norm(zf) / k);
    }
    return 0;
}

int ama_filter(float spacing, float dipole_m, float width, std::span<const double> stations, float frequency,
               std::span<const float> ares, std::span<const float> phase, std::span<float> sres) {
    logtext(" ");
    logtext("Adaptive spatial filtering of in-line impedances");
    logtext("  Dipole length of " + fixed(dipole_m, 1) + " m.");
    logtext("  Dipole length of " + fixed(spacing, 1) + " station numbers.");
    logtext("  Filter width of " + fortran_format("(F10.1)", width) + " skin depths at" + fixed(frequency, 1) +
            " hertz.");
    const std::size_t n = stations.size();
    if (n <= 1) {
        logerr({"ERROR: Static-Correction Filters require more than 1 station."});
        return 1;
    }
    if (!stations_usable(stations, ares, phase)) return 1;
    const float rmin = *std::min_element(ares.begin(), ares.end());
    const float rmax = *std::max_element(ares.begin(), ares.end());
    std::vector<double> x(n);
    // Station numbers to metres, since skin depths are in metres. With 30 m dipoles every 100
    // station numbers, station 200 lies at 60 m.
    for (std::size_t j = 0; j < n; ++j) x[j] = stations[j] * dipole_m / spacing;
    const double k = frequency * OmegaMu0PerHertz;
    std::vector<std::complex<double>> z(n);
    for (std::size_t j = 0; j < n; ++j) z[j] = impedance(ares[j], phase[j], k);
    double d = dipole_m;
    if (d < 0.1) {
        d = 0.1;
        logtext("  WARNING: dipole length too small, set to 0.1 m.");
    }
    // The skin depths of the lowest and highest resistivity enclose the window sought, held to at
    // least one dipole and at most twice the line's length. The factors 503.2 and 503.3 lie either
    // side of the true 503.29, so even a uniform line has a bracket: 100 ohm-m at 4 Hz with width
    // 2 gives 5032 and 5033 around 5032.9.
    double lower = std::max(width * 503.2 * std::sqrt(rmin / frequency), d);
    double upper = std::min(width * 503.3 * std::sqrt(rmax / frequency), 2.0 * std::fabs(x[n - 1] - x[0]));
    // A short line can put the upper limit below the lower one.
    if (upper < lower) std::swap(lower, upper);
    // A tenth of a dipole is close enough for the window length and ends the search early.
    const double tolerance = d / 10.0;
    logtext(" ");
    logtext("\\Station   App_Res  FilterWidth");
    for (std::size_t j = 0; j < n; ++j) {
        // A fresh object for each station, as it carries the station index and the results of its
        // last call.
        AdaptiveWindow f{d, width, frequency, x, z, static_cast<int>(j)};
        const double g1 = f(lower);
        // The search runs only if the root lies between the limits. If the lower limit is already
        // long enough, its average stands; if even the upper limit is too short, the average over
        // that longest window stands, because it was the last one tried.
        if (g1 > 0.0) {
            const double g2 = f(upper);
            if (g2 < 0.0) {
                if (!ama_ridder(f, lower, upper, g1, g2, tolerance)) return 1;
            }
        }
        sres[j] = static_cast<float>(std::norm(f.filtered) / k);
        logtext(fortran_format("(F10.2)", stations[j]) + fortran_format("(1P,E12.3E1)", sres[j]) +
                fortran_format("(F10.1)", f.required));
    }
    return 0;
}

int static_filter(Survey& sv, int menu_id, int& DataChanged, int& StaticsChanged, std::string& OutputTitle) {
    OutputTitle.clear();
    logtext_reset();
    auto& sc = sv.StaticCorrection;
    float frequency = 0.0f, width = 0.0f;
    if (Verify_Filter_Parameters(menu_id, sv.DataStats.FreqMin, sv.DataStats.FreqMax, sv.CSLine.Unit_Length,
                                 sc.MedianDipoleLength, sc.MedianStnSpacing, frequency, width) != 0)
        return 1;
    // Unit_Length 2 means feet here; the adaptive filter needs metres.
    const float dipole_m = sc.MedianDipoleLength * (sv.CSLine.Unit_Length == 2 ? 0.3048f : 1.0f);
    sc.reserve_stations(sv.NCSRx);
    std::fill_n(sc.StnFreqN.begin(), sv.NCSRx, frequency);
    // Needs StnFreqN filled first, and gives the StnAResN and StnZPhzN that the filters read
    // below.
    if (Get_AResN_ZPhzN(sv) != 0) return 1;

    // Results are collected here until every transmitter has been filtered, so a failure in a
    // later group leaves StnSResN untouched and no curve shifted.
    std::vector<float> sres(static_cast<std::size_t>(sv.NCSRx));
    for (const std::vector<int>& group : stations_by_transmitter(sv)) {
        std::vector<double> stn;
        std::vector<float> ares, phase, out(group.size());
        for (int j : group) {
            stn.push_back(sv.dRxStn[static_cast<std::size_t>(j)]);
            ares.push_back(sc.StnAResN[static_cast<std::size_t>(j)]);
            phase.push_back(sc.StnZPhzN[static_cast<std::size_t>(j)]);
        }
        const int status = menu_id == MenuTma ? TMA_Filter(stn, ares, phase, out)
                           : menu_id == MenuFlma
                               ? flma_filter(sc.MedianStnSpacing, width, stn, frequency, ares, phase, out)
                               : ama_filter(sc.MedianStnSpacing, dipole_m, width, stn, frequency, ares, phase, out);
        if (status != 0) return status;
        // group[g] leads from the position within the group back to the station's place in the
        // full list.
        for (std::size_t g = 0; g < group.size(); ++g) sres[static_cast<std::size_t>(group[g])] = out[g];
    }
    std::copy(sres.begin(), sres.end(), sc.StnSResN.begin());
    sc.Stale = false;

    const std::string f = std::to_string(std::lround(sc.StnFreqN[0]));
    OutputTitle = menu_id == MenuTma    ? "5-point TMA Filter at " + f + " hertz"
                  : menu_id == MenuFlma ? fixed(width, 1) + " dipole FLMA Filter at " + f + " hertz."
                                        : fixed(width, 1) + " skin depth AMA Filter at " + f + " hertz.";
    StaticsChanged = 1;
    // Has to follow the copy into StnSResN, from which it takes the shifts. Statistics and splines
    // come after it so that they work on the shifted curves.
    shift_soundings(sv);
    mtd_data_stats(sv);
    mtd_spline(sv);
    DataChanged = 1;
    logtext(" ");
    logtext("Static corrections finished.");
    return 0;
}

}  // namespace kestrel
