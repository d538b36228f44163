// The trimmed, fixed-length and adaptive moving averages over a 500-station line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "corrections/static_filters.h"

namespace {

// Runs three station filters over the same synthetic line and times each one separately. Every
// benchmark builds its own Line from one fixed seed, outside the timed loop, so the filters work
// on identical stations, resistivities and phases. The iterations reuse that Line, with sres as
// the array for the result.
struct Line {
    std::vector<double> stations;
    std::vector<float> ares, phase, sres;
};

Line make_line() {
    std::mt19937 gen(11);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    Line l;
    for (int j = 0; j < 500; ++j) {
        l.stations.push_back(1000.0 + 50.0 * j);
        // The exponential keeps every value positive and scatters them around 100: draws of -1 and
        // 1 give about 74 and 135.
        l.ares.push_back(100.0f * std::exp(0.3f * noise(gen)));
        l.phase.push_back(785.0f + 20.0f * noise(gen));
    }
    // Sized to the 500 stations here, before a filter is handed the array.
    l.sres.resize(500);
    return l;
}

void BM_tma_500_stations(benchmark::State& state) {
    Line l = make_line();
    for (auto _ : state) {
        kestrel::TMA_Filter(l.stations, l.ares, l.phase, l.sres);
        benchmark::DoNotOptimize(l.sres.data());
    }
}
BENCHMARK(BM_tma_500_stations)->Unit(benchmark::kMillisecond);

void BM_flma_500_stations(benchmark::State& state) {
    Line l = make_line();
    for (auto _ : state) {
        kestrel::flma_filter(50.0f, 5.0f, l.stations, 8.0f, l.ares, l.phase, l.sres);
        benchmark::DoNotOptimize(l.sres.data());
    }
}
BENCHMARK(BM_flma_500_stations)->Unit(benchmark::kMillisecond);

void BM_ama_500_stations(benchmark::State& state) {
    Line l = make_line();
    for (auto _ : state) {
        kestrel::ama_filter(50.0f, 50.0f, 2.0f, l.stations, 8.0f, l.ares, l.phase, l.sres);
        benchmark::DoNotOptimize(l.sres.data());
    }
}
BENCHMARK(BM_ama_500_stations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
