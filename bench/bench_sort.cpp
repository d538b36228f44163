// Index and in-place heap sorts, the multi-key sort and sorted-list inserts
// against the standard library on the same data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "foundation/list_util.h"
#include "foundation/sort_util.h"

namespace {

// Times each project sort beside a standard library routine doing comparable work, on data from
// random_floats, whose fixed seed gives equal arguments equal values. With levels at zero the
// values are continuous and ties are rare; a positive count draws from that many steps of 0.5, so
// large inputs hold long runs of equal values. Index sorts leave the values alone and can reuse
// them, while in-place sorts need a new copy for each iteration. The registrations at the end run
// each benchmark at two sizes, which arrive through state.range(0).
std::vector<float> random_floats(std::size_t n, int levels = 0) {
    std::mt19937 gen(142);
    std::uniform_real_distribution<float> u(0.0f, 1.0e4f);
    // The upper bound must not fall below the lower one, so levels = 0 is clamped to the range 0
    // to 0; the distribution is then never drawn from.
    std::uniform_int_distribution<int> l(0, std::max(levels - 1, 0));
    std::vector<float> v(n);
    // With levels = 1000 the values run from 0 to 499.5; multiples of 0.5 this small are exact in
    // float, so equal levels compare equal.
    for (float& x : v) x = levels > 0 ? 0.5f * static_cast<float>(l(gen)) : u(gen);
    return v;
}

void BM_heapsort_r4(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)));
    std::vector<int> idx(a.size());
    for (auto _ : state) {
        kestrel::heapsort_r4(static_cast<int>(a.size()), a, idx);
        benchmark::DoNotOptimize(idx.data());
    }
}

void BM_std_sort_index(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)));
    std::vector<int> idx(a.size());
    for (auto _ : state) {
        // Back to the identity order inside the timed part: without it every iteration after the
        // first would sort indices already in order. Filling the indices therefore counts towards
        // the library's time.
        std::iota(idx.begin(), idx.end(), 0);
        std::sort(idx.begin(), idx.end(), [&](int u, int v) { return a[u] < a[v]; });
        benchmark::DoNotOptimize(idx.data());
    }
}

void BM_std_stable_sort_index(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)));
    std::vector<int> idx(a.size());
    for (auto _ : state) {
        std::iota(idx.begin(), idx.end(), 0);
        std::stable_sort(idx.begin(), idx.end(), [&](int u, int v) { return a[u] < a[v]; });
        benchmark::DoNotOptimize(idx.data());
    }
}

void BM_sort_inplace_r4(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The sort leaves b in order, so each iteration needs a new unsorted copy; the pause keeps
        // the copying out of the result.
        state.PauseTiming();
        auto b = a;
        state.ResumeTiming();
        kestrel::sort_inplace_r4(static_cast<int>(b.size()), b);
        benchmark::DoNotOptimize(b.data());
    }
}

void BM_std_sort_values(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto b = a;
        state.ResumeTiming();
        std::sort(b.begin(), b.end());
        benchmark::DoNotOptimize(b.data());
    }
}

// Two keys: a coarse level and the position (a stable order), so that no two
// rows tie.
void BM_sort_mkey_r8(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)), 1000);
    std::vector<double> keys(2 * a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Keys lie row by row, two to a row: row 3 takes elements 6 and 7. The level comes first,
        // so the position decides only between equal levels.
        keys[2 * i] = a[i];
        keys[2 * i + 1] = static_cast<double>(i);
    }
    std::vector<int> idx(a.size());
    for (auto _ : state) {
        kestrel::sort_mkey_r8(2, static_cast<int>(a.size()), keys, idx);
        benchmark::DoNotOptimize(idx.data());
    }
}

// One key of 1000 levels: whole rows tie, so the sort takes its heap steps.
void BM_sort_mkey_r8_ties(benchmark::State& state) {
    // 100000 rows over 1000 levels leave about 100 rows on each level.
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)), 1000);
    const std::vector<double> keys(a.begin(), a.end());
    std::vector<int> idx(a.size());
    for (auto _ : state) {
        kestrel::sort_mkey_r8(1, static_cast<int>(a.size()), keys, idx);
        benchmark::DoNotOptimize(idx.data());
    }
}

// Reference for both multi-key benchmarks: equal levels keep their input order, which is the order
// the position key spells out in the two-key case.
void BM_std_stable_sort_levels(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)), 1000);
    std::vector<int> idx(a.size());
    for (auto _ : state) {
        std::iota(idx.begin(), idx.end(), 0);
        std::stable_sort(idx.begin(), idx.end(), [&](int u, int v) { return a[u] < a[v]; });
        benchmark::DoNotOptimize(idx.data());
    }
}

// Values gathered from many records with 2000 distinct values, as the
// frequency and station lists are built.
void BM_list_insert_r4(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)), 2000);
    // 2000 levels give at most 2000 distinct values, so 4096 slots leave room to spare.
    std::vector<float> list(4096);
    for (auto _ : state) {
        // A count of zero starts each pass with an empty list; the old values stay in the vector's
        // storage and need no clearing.
        int n = 0, status = 0;
        for (float x : a) kestrel::list_insert_r4(x, n, list, status);
        benchmark::DoNotOptimize(list.data());
    }
}

void BM_std_sort_unique(benchmark::State& state) {
    const auto a = random_floats(static_cast<std::size_t>(state.range(0)), 2000);
    for (auto _ : state) {
        state.PauseTiming();
        auto b = a;
        state.ResumeTiming();
        std::sort(b.begin(), b.end());
        // unique drops only neighbouring repeats, so it depends on the sort just before it.
        b.erase(std::unique(b.begin(), b.end()), b.end());
        benchmark::DoNotOptimize(b.data());
    }
}

}  // namespace

BENCHMARK(BM_heapsort_r4)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_sort_index)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_stable_sort_index)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sort_inplace_r4)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_sort_values)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sort_mkey_r8)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sort_mkey_r8_ties)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_stable_sort_levels)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_list_insert_r4)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_sort_unique)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
