// D+ interpolation of a whole survey: 1000 sounding curves of 40 frequencies
// (500 stations of Zxy and Zyx curves over a layered earth with 3 % noise),
// fitted with the robust D+ model after |Z| from the phase slope, and the same
// survey resampled by smoothing splines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "survey/mtd_dplus.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace {

using kestrel::MTDRecord;
using kestrel::Survey;

constexpr int Stations = 500;
constexpr int NFreq = 40;

// Apparent resistivity (ohm-m) and phase (mrad) of three layers whose middle
// layer deepens along the line.
void layered(double f, double depth, float& rho, float& phz) {
    constexpr double mu0 = 4.0e-7 * std::numbers::pi;
    const double w = 2.0 * std::numbers::pi * f;
    const std::complex<double> iwm(0.0, w * mu0);
    const double res[] = {100.0, 10.0, 1000.0};
    const double thick[] = {depth, 1000.0};
    // Starts with the bottom layer, which has no thickness, and works upward; each step combines
    // the impedance below with that of the layer above it.
    std::complex<double> z = std::sqrt(iwm * res[2]);
    for (int k = 1; k >= 0; --k) {
        const std::complex<double> zk = std::sqrt(iwm * res[k]);
        const std::complex<double> t = std::tanh(std::sqrt(iwm / res[k]) * thick[k]);
        z = zk * (z + zk * t) / (zk + z * t);
    }
    rho = static_cast<float>(std::norm(z) / (w * mu0));
    phz = static_cast<float>(1000.0 * std::arg(z));
}

Survey make_survey() {
    Survey sv;
    std::mt19937 gen(7);
    std::normal_distribution<double> noise(0.0, 0.03);
    // The first 500 curves are Zxy and the next 500 are Zyx over the same stations: i = 700 is
    // station index 200 of Zyx.
    const int n = 2 * Stations;
    sv.hMTD.resize(n);
    // The receiver tables are sized by curves and not by stations, so there is room even if each
    // curve needed its own receiver.
    sv.hCSRx.resize(n);
    sv.dRxStn.resize(n);
    sv.StaticCorrection.reserve_stations(n);
    for (int i = 0; i < n; ++i) {
        MTDRecord& rec = sv.hMTD[i];
        const int stn = i % Stations;
        rec.ZCmp = i < Stations ? kestrel::Zxy : kestrel::Zyx;
        rec.Rx_Cmp = i < Stations ? "ZXY" : "ZYX";
        rec.Rx_Stn = rec.Rx_TrkStn = 100.0 + stn;
        rec.Tx_TrkStn = 1.0;
        rec.set_nfreq(NFreq);
        for (int k = 0; k < NFreq; ++k) {
            // Runs evenly in the logarithm over 4.5 decades, from about 0.32 Hz at k = 0 to 10 kHz
            // at k = 39.
            const double f = std::pow(10.0, -0.5 + 4.5 * k / (NFreq - 1));
            float rho = 0, phz = 0;
            // The top layer is 200 m thick at the first station and 699 m at the last; both Z
            // types of a station get the same response before noise.
            layered(f, 200.0 + stn, rho, phz);
            rec.Freq[k] = static_cast<float>(f);
            // One draw serves both resistivities, so they start out equal. Its spread of 0.03
            // matches the 3 % error stored below.
            rec.SRes[k] = rec.ARes_mag[k] = static_cast<float>(rho * std::exp(noise(gen)));
            // 500 * 0.03 = 15 mrad, the phase error stored below.
            rec.Z_phz[k] = rec.ZPfld[k] = static_cast<float>(phz + 500.0 * noise(gen));
            rec.ARes_pcterr[k] = 3.0f;
            rec.Z_perr[k] = 15.0f;
            rec.Coher[k] = 0.9f;
        }
    }
    // The curve count and data must be complete before the four calls below, which work on the
    // whole survey. They run outside the timed loop.
    sv.NMTD = n;
    kestrel::mtd_txrx_list_reset(sv);
    kestrel::mtd_data_stats(sv);
    kestrel::mtd_spline(sv);
    kestrel::mtd_dplus_initalize(sv);
    return sv;
}

void run(benchmark::State& state, int method) {
    Survey sv = make_survey();
    // Set after make_survey, whose last step initialises the D+ state, so that step cannot
    // overwrite the choice.
    sv.DPlusSettings.DPlusMethod = method;
    int changed = 0;
    for (auto _ : state) {
        const int status = kestrel::mtd_dplus_apply(sv, changed);
        benchmark::DoNotOptimize(status);
    }
    state.counters["curves"] = sv.NMTD;
    // A rate gives curves per second and kInvert turns it over: 1000 curves in 20 s are 50 per
    // second, shown as 0.02 s.
    state.counters["seconds_per_curve"] = benchmark::Counter(static_cast<double>(sv.NMTD) * state.iterations(),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DPlusSurveyRobustModel(benchmark::State& state) { run(state, 2); }
void BM_DPlusSurveySmoothingSpline(benchmark::State& state) { run(state, 3); }

// A single pass over the 1000 curves is timed, instead of repeating it until the library's minimum
// time is reached.
BENCHMARK(BM_DPlusSurveyRobustModel)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DPlusSurveySmoothingSpline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
