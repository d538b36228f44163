// A million numbers each way through the text layer: the value writers with
// the descriptors the file writers use, and the free-format readers the file
// readers use.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/str_convert.h"
#include "foundation/str_write.h"

namespace {

// Times writing numbers as text and reading them back, one call per number. values supplies floats
// from a fixed seed, and texts turns them into strings for the read benchmarks; both run before
// the timed loop, so only the conversions are measured. Each iteration handles Count numbers, and
// the items processed are scaled by it to report a rate per number.
constexpr int Count = 1'000'000;

std::vector<float> values() {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> exponent(-6.0, 9.0);
    std::uniform_int_distribution<int> sign(0, 1);
    std::vector<float> v(Count);
    // Drawing the exponent evenly gives each of the 15 decades an equal share; drawing the value
    // itself evenly would leave hardly any small numbers.
    for (auto& x : v) x = static_cast<float>((sign(rng) ? -1.0 : 1.0) * std::pow(10.0, exponent(rng)));
    return v;
}

std::vector<std::string> texts(const char* format) {
    const auto v = values();
    std::vector<std::string> t(Count);
    // The suffix makes a reader meet a blank and a letter after the number, not the end of the
    // string.
    for (int i = 0; i < Count; ++i) t[i] = kestrel::str_write_r4(v[i], format) + " m";
    return t;
}

void write_r4(benchmark::State& state, const char* format) {
    const auto v = values();
    for (auto _ : state) {
        for (float x : v) benchmark::DoNotOptimize(kestrel::str_write_r4(x, format));
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_WriteR4_G14_6(benchmark::State& state) { write_r4(state, "(1P,G14.6)"); }
void BM_WriteR4_F14_3(benchmark::State& state) { write_r4(state, "(F14.3)"); }
void BM_WriteI4(benchmark::State& state) {
    for (auto _ : state) {
        // Mixes signs and lengths: i = 0 gives -500000, i = 13514 gives the first positive value,
        // 18, and the last is 36499963, well inside int.
        for (int i = 0; i < Count; ++i) benchmark::DoNotOptimize(kestrel::str_write_i4(i * 37 - 500000));
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_ReadR4(benchmark::State& state) {
    const auto t = texts("(1P,G14.6)");
    for (auto _ : state) {
        for (const auto& s : t) {
            // Set anew for each string, so no result or status carries over from the one before.
            float v = 0.0f;
            int status = 0;
            kestrel::str_to_r4(s, -1.0E32f, v, status);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_ReadR8(benchmark::State& state) {
    const auto t = texts("(F14.3)");
    for (auto _ : state) {
        for (const auto& s : t) {
            double v = 0.0;
            benchmark::DoNotOptimize(kestrel::list_read_r8(s, v));
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

}  // namespace

BENCHMARK(BM_WriteR4_G14_6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteR4_F14_3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteI4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadR4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadR8)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
