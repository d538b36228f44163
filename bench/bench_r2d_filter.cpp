// One robust 2D smoothing pass over a 500-station line: Zxy and Zyx curves of
// 30 frequencies each, stations 50 apart, the default settings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "corrections/r2d_filter.h"
#include "survey/mtd_data.h"

namespace {

// Times smoothing on a synthetic line that make_line builds once, before the timed loop. Each
// iteration works on its own copy of that line, so whatever r2d_smooth writes into the survey
// cannot make the next pass start from smoothed data. The copy is made with the clock stopped, and
// the fixed seed makes runs comparable.
kestrel::Survey make_line() {
    using namespace kestrel;
    std::mt19937 gen(7);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    Survey sv;
    for (int z : {Zxy, Zyx}) {
        for (int s = 0; s < 500; ++s) {
            MTDRecord rec;
            rec.ZCmp = z;
            rec.Rx_Stn = rec.Rx_TrkStn = 1000.0 + 50.0 * s;
            rec.set_nfreq(30);
            // One factor per curve moves all its 30 frequencies together: a draw of 1 gives
            // exp(0.3), about 1.35.
            const float shift = std::exp(0.3f * noise(gen));
            for (int k = 0; k < 30; ++k) {
                // Evenly spaced in log frequency, from 0.1 at k = 0 to 10^4 at k = 29.
                rec.Freq[k] = std::pow(10.0f, -1.0f + 5.0f * static_cast<float>(k) / 29.0f);
                rec.SRes[k] = rec.ARes_mag[k] = shift * 100.0f * (1.0f + 0.5f * std::sin(0.4f * k));
                rec.Z_phz[k] = 785.0f + 100.0f * std::cos(0.4f * k) + 10.0f * noise(gen);
                rec.Z_mwgt[k] = 1.0f;
            }
            sv.hMTD.push_back(rec);
        }
    }
    // NMTD has to agree with the records pushed: 2 x 500 = 1000.
    sv.NMTD = static_cast<int>(sv.hMTD.size());
    sv.DataStats.MedianZPhz = {785.0f, 785.0f, 785.0f, 785.0f};
    return sv;
}

void BM_r2d_smooth_500_stations(benchmark::State& state) {
    const kestrel::Survey line = make_line();
    for (auto _ : state) {
        state.PauseTiming();
        kestrel::Survey sv = line;
        state.ResumeTiming();
        kestrel::r2d_smooth(sv, {50.0f, 0.1f, 0.1f});
        benchmark::DoNotOptimize(sv.hMTD.data());
    }
    state.SetLabel("1000 curves x 30 frequencies");
}
BENCHMARK(BM_r2d_smooth_500_stations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
