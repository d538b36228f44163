// Per-curve cost of the load sequence's smoothing spline (256 points) and of
// the curve smoother (one 256-point curve, each method).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "numerics/sspline.h"
#include "numerics/zp_smth.h"

namespace {

// Times the spline fit alone, the fit followed by evaluation at its own points, and the curve
// smoother, all on one synthetic curve. make_curve builds that curve from a fixed seed before the
// timed loop, so the benchmarks see the same numbers. N sizes the curve, the coefficient array and
// the smoother's outputs, and has to stay equal to the number of points pushed.
constexpr int N = 256;

// A sounding-like curve: ln(rho) against ln(f) with noise and its errors.
struct Curve {
    std::vector<float> x, y, dy, freq, mag, phase, perr;
    std::vector<int> mask;
};

Curve make_curve() {
    std::mt19937 gen(2024);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    Curve c;
    for (int k = 0; k < N; ++k) {
        // Runs from -1 at k = 0 to 4 at k = 255, so f covers 0.1 to 10^4 in even logarithmic
        // steps.
        const float lf = -1.0f + 5.0f * static_cast<float>(k) / static_cast<float>(N - 1);
        const float f = std::pow(10.0f, lf);
        const float rho = 100.0f * (1.0f + 0.6f * std::sin(1.3f * lf));
        const float phz = 785.0f + 150.0f * std::cos(1.3f * lf) + 15.0f * noise(gen);
        c.x.push_back(std::log(f));
        c.y.push_back(std::log(rho) + 0.03f * noise(gen));
        // Equal to the standard deviation of the noise added to y, so the squared noise over
        // squared error averages one per point, about N for the curve.
        c.dy.push_back(0.03f);
        c.freq.push_back(f);
        c.mag.push_back(rho * (1.0f + 0.03f * noise(gen)));
        c.phase.push_back(phz);
        c.perr.push_back(15.0f);
        // Marks 15 of the 256 points: 5, 22, 39 and so on up to 243.
        c.mask.push_back(k % 17 == 5 ? 1 : 0);
    }
    return c;
}

void BM_smthspline_256(benchmark::State& state) {
    const Curve c = make_curve();
    std::vector<kestrel::PPCoef> coef(N);
    for (auto _ : state) {
        float p = 0.0f, sfq = 0.0f;
        kestrel::smthspline(N, c.x, c.y, c.dy, static_cast<float>(N), coef, p, sfq);
        benchmark::DoNotOptimize(coef.data());
    }
    state.SetLabel("per curve");
}
BENCHMARK(BM_smthspline_256);

void BM_smthspline_256_evaluate(benchmark::State& state) {
    const Curve c = make_curve();
    std::vector<kestrel::PPCoef> coef(N);
    for (auto _ : state) {
        float p = 0.0f, sfq = 0.0f, v = 0.0f, s = 0.0f, sum = 0.0f;
        kestrel::smthspline(N, c.x, c.y, c.dy, static_cast<float>(N), coef, p, sfq);
        for (float t : c.x) {
            kestrel::ppvalue(N, c.x, coef, t, v);
            kestrel::ppderiv(1, N, c.x, coef, t, s);
            // Summing the results and handing over the sum keeps the compiler from dropping the
            // evaluations as unused.
            sum += v + s;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("fit, value and slope at every point, per curve");
}
BENCHMARK(BM_smthspline_256_evaluate);

void BM_zp_smooth(benchmark::State& state) {
    const Curve c = make_curve();
    const int method = static_cast<int>(state.range(0));
    const int option = static_cast<int>(state.range(1));
    std::vector<float> magout(N), phaseout(N);
    for (auto _ : state) {
        kestrel::zp_smooth(method, option, N, c.mask, c.freq, c.mag, c.phase, c.perr, magout, phaseout);
        benchmark::DoNotOptimize(magout.data());
    }
    state.SetLabel("per curve");
}
// Each pair arrives as range(0) and range(1): method 1 runs with options 1 to 3, methods 2 and 3
// with option 3 alone.
BENCHMARK(BM_zp_smooth)
    ->ArgNames({"method", "option"})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({2, 3})
    ->Args({3, 3});

}  // namespace

BENCHMARK_MAIN();
