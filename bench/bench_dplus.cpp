// Speed of the D+ solvers: the SVD of a 200 x 450 matrix against LAPACK's
// dgesvd, one BVLS solve of a D+ system (registered twice, for the stability
// of the figure), D+ fits of a 40-frequency curve, and a D+ pass over 1000
// different curves in a row with one workspace, and the same pass on every
// core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "foundation/parallel_in_order.h"
#include "numerics/bvls_inv.h"
#include "numerics/rp_grid.h"
#include "numerics/rp_math.h"
#include "numerics/svd_math.h"

// LAPACK's Fortran interface: every argument goes by address, matrices are stored by columns, and
// the lengths of the two character arguments follow at the end as hidden values.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a, const int* lda,
                        double* s, double* u, const int* ldu, double* vt, const int* ldvt, double* work,
                        const int* lwork, int* info, std::size_t jobu_len, std::size_t jobvt_len);

namespace {

using kestrel::DPlusColumn;
using kestrel::DPlusWorkspace;

// The fixed seed gives both SVD benchmarks the same matrix. Dividing a 32-bit draw by 2^32 gives
// [0, 1), so the entries lie in [-0.5, 0.5).
std::vector<double> random_matrix(int rows, int cols) {
    std::mt19937 gen(2024);
    std::vector<double> x(static_cast<std::size_t>(rows) * cols);
    for (double& e : x) e = gen() / 4294967296.0 - 0.5;
    return x;
}

constexpr int SvdRows = 200;
constexpr int SvdCols = 450;

void BM_SvdOurs200x450(benchmark::State& state) {
    const std::vector<double> x0 = random_matrix(SvdRows, SvdCols);
    std::vector<double> s(SvdRows + SvdCols), e(SvdCols), u(SvdRows * SvdCols), v(SvdCols * SvdCols);
    for (auto _ : state) {
        // The solver gets writable storage, so each pass starts from a fresh copy of the matrix.
        // The copy is timed here and in the LAPACK benchmark alike.
        std::vector<double> x = x0;
        const int info = kestrel::svdr8({x.data(), SvdRows, SvdCols}, SvdRows, SvdCols, s, e,
                                        {u.data(), SvdRows, SvdCols}, {v.data(), SvdCols, SvdCols}, 21);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_SvdOurs200x450)->Unit(benchmark::kMillisecond);

void BM_SvdLapack200x450(benchmark::State& state) {
    const std::vector<double> x0 = random_matrix(SvdRows, SvdCols);
    // k is min(m, n) = 200, the number of singular values. With job "S" u needs only 200 columns,
    // while job "A" asks for the full 450 x 450 vt.
    const int m = SvdRows, n = SvdCols, k = SvdRows;
    std::vector<double> s(k), u(m * k), vt(n * n);
    int lwork = -1, info = 0;
    double query = 0;
    std::vector<double> x = x0;
    // With lwork = -1 dgesvd decomposes nothing and only writes the best work size into query. The
    // real calls need that buffer, so this must come before the loop.
    dgesvd_("S", "A", &m, &n, x.data(), &m, s.data(), u.data(), &m, vt.data(), &n, &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        // dgesvd destroys its input matrix, so it is restored before every call; the sizes are
        // equal, so the vector keeps its storage.
        x = x0;
        dgesvd_("S", "A", &m, &n, x.data(), &m, s.data(), u.data(), &m, vt.data(), &n, work.data(), &lwork, &info, 1,
                1);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_SvdLapack200x450)->Unit(benchmark::kMillisecond);

// A three-layer earth at 40 frequencies from 1 Hz to 10 kHz, 3 % noise.
struct Curve {
    // Parallel vectors, one entry per frequency. Resistivity errors are absolute, in ohm-m and not
    // in percent; phases and their errors are in mrad.
    std::vector<float> f, rho, rhoErr, phi, phiErr;
};

Curve curve40(const double (&res)[3] = {100.0, 10.0, 1000.0}, const double (&thick)[2] = {200.0, 1000.0},
              std::uint32_t seed = 7) {
    constexpr double mu0 = 4.0e-7 * std::numbers::pi;
    std::mt19937 gen(seed);
    // Box-Muller: two uniform draws make one normal value. Adding 1 to the first draw keeps u1
    // above zero, since log(0) would be infinite.
    auto normal = [&] {
        const double u1 = (gen() + 1.0) / 4294967297.0;
        const double u2 = gen() / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    };
    Curve c;
    for (int i = 0; i < 40; ++i) {
        // Evenly spaced in the logarithm: i = 0 gives 1 Hz, i = 13 about 21.5 Hz and i = 39 gives
        // 10 kHz.
        const double f = std::pow(10.0, 4.0 * i / 39.0);
        const std::complex<double> iwm(0.0, 2.0 * std::numbers::pi * f * mu0);
        // The recursion starts with the impedance of the bottom layer, which has no lower boundary
        // and so no thickness, and then carries it up through layer 1 and layer 0 to the surface.
        std::complex<double> z = std::sqrt(iwm * res[2]);
        for (int k = 1; k >= 0; --k) {
            const std::complex<double> zk = std::sqrt(iwm * res[k]);
            const std::complex<double> t = std::tanh(std::sqrt(iwm / res[k]) * thick[k]);
            z = zk * (z + zk * t) / (zk + z * t);
        }
        // std::norm is the squared magnitude, so this is |Z|^2 / (omega mu0). Over a uniform earth
        // of 100 ohm-m it gives back 100.
        const double rho = std::norm(z) / iwm.imag();
        c.f.push_back(static_cast<float>(f));
        // The noise is applied in the logarithm, which keeps the resistivity positive: a normal
        // value of 1 raises it by about 3 %. The error below is taken from the resistivity before
        // noise.
        c.rho.push_back(static_cast<float>(rho * std::exp(0.03 * normal())));
        c.rhoErr.push_back(static_cast<float>(0.03 * rho));
        // The noise of 0.015 rad is 15 mrad after scaling, which is the phase error stored below.
        // It is half the relative error of the resistivity.
        c.phi.push_back(static_cast<float>(1000.0 * (std::arg(z) + 0.015 * normal())));
        c.phiErr.push_back(15.0f);
    }
    return c;
}

// The method number goes straight to rplus_inv: 1 is the least-squares fit and 2 the robust one.
// Workspace and result buffers are made once, so the loop does not time their allocation.
void fit(benchmark::State& state, int method) {
    const Curve c = curve40();
    DPlusWorkspace ws;
    std::vector<DPlusColumn> fDP(kestrel::DPlusMaxLayers);
    std::vector<float> pcov(kestrel::DPlusCovLength);
    // All four outputs of rplus_fwd share this buffer, so its values mean nothing afterwards; only
    // the misfit is kept. Its 64 entries cover the 16 frequencies evaluated, which are the first
    // 16 of the curve.
    std::vector<float> out(64);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        int nLayers = 0, status = 0;
        float sign = 0, misfit = 0;
        kestrel::rplus_inv(ws, method, 40, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, nLayers, fDP, sign, pcov, misfit,
                           status);
        kestrel::rplus_fwd(nLayers, fDP, sign, pcov, 16, c.f, out, out, out, out, status);
        benchmark::DoNotOptimize(misfit);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // One iteration fits one curve, so 250 iterations in 0.5 s would give 2 s per 1000 curves. The
    // counter needs its own clock because it is worked out from the elapsed time.
    state.counters["s_per_1000_curves"] = 1000.0 * spent.count() / static_cast<double>(state.iterations());
}

void BM_DPlusFitLeastSquares40(benchmark::State& state) { fit(state, 1); }
void BM_DPlusFitRobust40(benchmark::State& state) { fit(state, 2); }
BENCHMARK(BM_DPlusFitLeastSquares40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DPlusFitRobust40)->Unit(benchmark::kMicrosecond);

// The curve of the D+ command's tests: 100 ohm-m over 10 ohm-m below 300 m at
// 27 frequencies from 1 to 8192 Hz, 2 % and 10 mrad errors and no noise; its
// system is nearly rank-deficient.
Curve curve27NoiseFree() {
    constexpr double mu0 = 4.0e-7 * std::numbers::pi;
    Curve c;
    for (int i = 0; i < 27; ++i) {
        // 8192 is 2^13, so the step is half an octave: i = 2 gives 2 Hz and i = 26 gives 8192 Hz.
        // The response is computed from the rounded float, so data and stored frequency match
        // exactly.
        const float f = static_cast<float>(std::pow(8192.0, i / 26.0));
        const std::complex<double> iwm(0.0, 2.0 * std::numbers::pi * f * mu0);
        const std::complex<double> z1 = std::sqrt(iwm * 100.0);
        const std::complex<double> z2 = std::sqrt(iwm * 10.0);
        const std::complex<double> t = std::tanh(std::sqrt(iwm / 100.0) * 300.0);
        // With two layers the upward recursion is a single step: z2 is the impedance of the lower
        // layer, seen through 300 m of the upper one.
        const std::complex<double> z = z1 * (z2 + z1 * t) / (z1 + z2 * t);
        const float rho = static_cast<float>(std::norm(z) / iwm.imag());
        c.f.push_back(f);
        c.rho.push_back(rho);
        c.rhoErr.push_back(0.02f * rho);
        c.phi.push_back(static_cast<float>(1000.0 * std::arg(z)));
        c.phiErr.push_back(10.0f);
    }
    return c;
}

// Times the inversion alone; unlike fit, it does not evaluate the model afterwards.
void fit27(benchmark::State& state, int method) {
    const Curve c = curve27NoiseFree();
    DPlusWorkspace ws;
    std::vector<DPlusColumn> fDP(kestrel::DPlusMaxLayers);
    std::vector<float> pcov(kestrel::DPlusCovLength);
    for (auto _ : state) {
        int nLayers = 0, status = 0;
        float sign = 0, misfit = 0;
        kestrel::rplus_inv(ws, method, 27, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, nLayers, fDP, sign, pcov, misfit,
                           status);
        benchmark::DoNotOptimize(misfit);
    }
}

void BM_DPlusFitNoiseFree27LeastSquares(benchmark::State& state) { fit27(state, 1); }
void BM_DPlusFitNoiseFree27Robust(benchmark::State& state) { fit27(state, 2); }
BENCHMARK(BM_DPlusFitNoiseFree27LeastSquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DPlusFitNoiseFree27Robust)->Unit(benchmark::kMicrosecond);

// 1000 curves of three-layer earths whose resistivities and thicknesses
// vary from curve to curve, each fitted and evaluated at 40 frequencies.
std::vector<Curve> curves1000() {
    std::vector<Curve> out;
    std::mt19937 gen(99);
    // The factor runs from exp(-0.75) to exp(0.75), about 0.47 to 2.12, so a centre of 100 gives
    // values from about 47 to 212.
    auto spread = [&](double centre) { return centre * std::exp(1.5 * (gen() / 4294967296.0 - 0.5)); };
    for (std::uint32_t k = 0; k < 1000; ++k) {
        // Values in a braced list are evaluated from left to right, so the order of the draws is
        // fixed and the curves are the same in each run.
        const double res[3] = {spread(100.0), spread(10.0), spread(1000.0)};
        const double thick[2] = {spread(200.0), spread(1000.0)};
        // Seeds 1000 to 1999 give each curve its own noise.
        out.push_back(curve40(res, thick, 1000 + k));
    }
    return out;
}

void pass1000(benchmark::State& state, int method) {
    const std::vector<Curve> curves = curves1000();
    DPlusWorkspace ws;
    std::vector<DPlusColumn> fDP(kestrel::DPlusMaxLayers);
    std::vector<float> pcov(kestrel::DPlusCovLength);
    std::vector<float> rho(40), phi(40), rhoErr(40), phiErr(40);
    // Adds up over all iterations, which is why the counter at the end divides by their number to
    // give failures per pass.
    int failed = 0;
    for (auto _ : state) {
        for (const Curve& c : curves) {
            int nLayers = 0, status = 0;
            float sign = 0, misfit = 0;
            kestrel::rplus_inv(ws, method, 40, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, nLayers, fDP, sign, pcov, misfit,
                               status);
            // Only a fit that succeeded and has at least one layer is evaluated; otherwise there
            // is no model to give to rplus_fwd.
            if (status == 0 && nLayers >= 1)
                kestrel::rplus_fwd(nLayers, fDP, sign, pcov, 40, c.f, rho, phi, rhoErr, phiErr, status);
            else
                ++failed;
            benchmark::DoNotOptimize(rho.data());
        }
    }
    state.counters["failed_curves"] = failed / static_cast<double>(state.iterations());
}

void BM_DPlusPass1000LeastSquares(benchmark::State& state) { pass1000(state, 1); }
void BM_DPlusPass1000Robust(benchmark::State& state) { pass1000(state, 2); }
BENCHMARK(BM_DPlusPass1000LeastSquares)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DPlusPass1000Robust)->Unit(benchmark::kMillisecond);

// The same pass on every core, one workspace per pool thread, as the D+
// command runs it.
struct PassSlot {
    DPlusWorkspace ws;
    std::vector<DPlusColumn> fDP = std::vector<DPlusColumn>(kestrel::DPlusMaxLayers);
    std::vector<float> pcov = std::vector<float>(kestrel::DPlusCovLength);
    // Members are initialised in the order of declaration, and the last three copy rho, so rho
    // must stay first. Each holds the 40 frequencies of one curve.
    std::vector<float> rho = std::vector<float>(40), phi = rho, rhoErr = rho, phiErr = rho;
};

void pass1000_all_cores(benchmark::State& state, int method) {
    const std::vector<Curve> curves = curves1000();
    const int count = static_cast<int>(curves.size());
    const int threads = kestrel::available_cores();
    // One slot for each worker the pool will use for this many curves. The worker number given to
    // the callback picks the slot, so no two threads share a workspace or buffers.
    std::vector<PassSlot> slots(kestrel::parallel_workers(count, threads));
    // Threads write neighbouring entries at the same time. Elements of vector<char> are separate
    // objects, whereas vector<bool> packs several into one word and such writes would race.
    std::vector<char> failed(count);
    for (auto _ : state) {
        // The first callback does the work for curve i on the given worker. The second receives an
        // index with its log records and does nothing, as the results stay in the slots.
        kestrel::parallel_in_order(
            count, threads,
            [&](int i, int worker) {
                const Curve& c = curves[i];
                PassSlot& w = slots[worker];
                int nLayers = 0, status = 0;
                float sign = 0, misfit = 0;
                kestrel::rplus_inv(w.ws, method, 40, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, nLayers, w.fDP, sign,
                                   w.pcov, misfit, status);
                failed[i] = status != 0 || nLayers < 1;
                if (!failed[i])
                    kestrel::rplus_fwd(nLayers, w.fDP, sign, w.pcov, 40, c.f, w.rho, w.phi, w.rhoErr, w.phiErr, status);
                benchmark::DoNotOptimize(w.rho.data());
            },
            [](int, std::span<const kestrel::LogRecord>) {});
    }
    // Every pass overwrites the flags, so this counts the failures of the last pass and needs no
    // division by the iterations, unlike the counter of pass1000.
    state.counters["failed_curves"] = static_cast<double>(std::count(failed.begin(), failed.end(), 1));
    state.counters["threads"] = threads;
}

void BM_DPlusPass1000LeastSquaresAllCores(benchmark::State& state) { pass1000_all_cores(state, 1); }
void BM_DPlusPass1000RobustAllCores(benchmark::State& state) { pass1000_all_cores(state, 2); }
// Real time is used because the work is spread over several threads, and the CPU time of the
// calling thread would leave out the others' share.
BENCHMARK(BM_DPlusPass1000LeastSquaresAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DPlusPass1000RobustAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first solve of that fit: 80 rows on the first grid of 140 columns.
void BM_Bvls(benchmark::State& state) {
    const Curve c = curve40();
    DPlusWorkspace ws;
    std::vector<DPlusColumn> fDP(kestrel::DPlusMaxLayers);
    std::vector<float> pcov(kestrel::DPlusCovLength);
    int nLayers = 0, status = 0;
    float sign = 0, misfit = 0;
    // This untimed fit puts the curve into the workspace: sample_wi and builda take only ws, so
    // they depend on what it leaves there. The fitted layers and misfit themselves are not used.
    kestrel::rplus_inv(ws, 1, 40, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, nLayers, fDP, sign, pcov, misfit, status);
    kestrel::sample_wi(ws);
    kestrel::builda(ws, ws.system(), ws.bVec);
    // Read after sample_wi and builda, so that the number of unknowns belongs to the system about
    // to be solved. The bounds are cut to the same length, as all of them must agree.
    const int n = ws.nSpec;
    std::vector<double> x(n);
    // One entry longer than x, which has one value per column.
    std::vector<int> istate(n + 1);
    for (auto _ : state) {
        double rnorm = 0;
        int loopA = 0;
        const int st = kestrel::bvls(0, ws.nRow, n, ws.system(), ws.bVec, std::span(ws.muLo).first(n),
                                     std::span(ws.muHi).first(n), x, rnorm, istate, loopA);
        benchmark::DoNotOptimize(st);
        // Overwritten in each pass, so the counter shows the loops of the last solve.
        state.counters["loops"] = loopA;
    }
}
BENCHMARK(BM_Bvls)->Name("BM_Bvls80x140/run1")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bvls)->Name("BM_Bvls80x140/run2")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
