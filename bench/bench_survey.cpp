// Speed of loading a survey's curves into shape: the sort of 10^4 curves of
// 40 frequencies (5000 stations, two Z types, each curve measured twice, in
// shuffled order and with shuffled frequencies) and the full duplicate
// averaging with the station rebuild and statistics that follow it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "foundation/log_file.h"
#include "survey/mtd_data.h"
#include "survey/mtd_sort.h"
#include "survey/mtd_txrx.h"

namespace {

using kestrel::MTDRecord;
using kestrel::Survey;

constexpr int NCurves = 10000;
constexpr int NFreqPerCurve = 40;

Survey make_survey() {
    std::mt19937 gen(2026);
    std::uniform_real_distribution<float> noise(0.9f, 1.1f);
    Survey sv;
    sv.hMTD.resize(NCurves);
    sv.hCSRx.resize(NCurves);
    sv.dRxStn.resize(NCurves, kestrel::MissingValueR8);
    std::vector<int> order(NCurves);
    for (int j = 0; j < NCurves; ++j) order[j] = j;
    std::shuffle(order.begin(), order.end(), gen);
    std::vector<int> fperm(NFreqPerCurve);
    for (int k = 0; k < NFreqPerCurve; ++k) fperm[k] = k;
    for (int j = 0; j < NCurves; ++j) {
        const int id = order[j];
        const int station = id / 4;  // 4 curves per station: 2 Z types x 2 repeats
        MTDRecord& c = sv.hMTD[j];
        c.ZCmp = (id % 2 == 0) ? kestrel::Zxy : kestrel::Zyx;
        c.Tx_TrkStn = 1.0;
        c.Rx_TrkStn = c.Rx_Stn = 100.0 + 25.0 * station;
        c.set_nfreq(NFreqPerCurve);
        std::shuffle(fperm.begin(), fperm.end(), gen);
        for (int k = 0; k < NFreqPerCurve; ++k) {
            const float f = std::pow(2.0f, 0.25f * static_cast<float>(fperm[k]));
            c.Freq[k] = f;
            c.ARes_mag[k] = c.SRes[k] = 100.0f * noise(gen);
            c.Z_phz[k] = 785.0f * noise(gen);
            c.E_mag[k] = 1.0f;
            c.B_mag[k] = 1.0f;
            c.Z_pcterr[k] = 2.0f;
        }
    }
    sv.NMTD = NCurves;
    for (int j = 0; j < NCurves; ++j) {
        int status = 0;
        sv.hMTD[j].iCSTx = kestrel::mtd_cstx_search(sv, sv.hMTD[j].Tx_TrkStn, status);
        sv.hMTD[j].iCSRx = kestrel::mtd_csrx_update(sv, j, status);
    }
    return sv;
}

void BM_SortCurves(benchmark::State& state) {
    const Survey base = make_survey();
    for (auto _ : state) {
        state.PauseTiming();
        Survey sv = base;
        state.ResumeTiming();
        kestrel::mtd_sort_hmtd(sv);
        benchmark::DoNotOptimize(sv.hMTD.data());
    }
    state.SetItemsProcessed(state.iterations() * NCurves);
}
BENCHMARK(BM_SortCurves)->Unit(benchmark::kMillisecond);

void BM_AverageCurves(benchmark::State& state) {
    const Survey base = make_survey();
    for (auto _ : state) {
        state.PauseTiming();
        Survey sv = base;
        state.ResumeTiming();
        kestrel::mtd_average(sv);
        benchmark::DoNotOptimize(sv.NMTD);
    }
    state.SetItemsProcessed(state.iterations() * NCurves);
}
BENCHMARK(BM_AverageCurves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The progress lines go to a run log of the benchmark's own.
    kestrel::log_initialize((std::filesystem::temp_directory_path() / "bench_survey").string());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
