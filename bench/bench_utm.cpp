// A million latitude/longitude to UTM conversions through UTM_LL and through
// PROJ's C API (exact transverse Mercator), in one run; the last line gives
// the ratio of their times.
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <proj.h>

#include "numerics/utm_math.h"

namespace {

// Converts one shared set of random points by two routes and compares the times. points builds the
// set on first use, before either timed loop, and both benchmarks then read the same coordinates.
// RatioReporter keeps the time of each benchmark while still printing the normal table, and main
// divides the two once all runs are over.
constexpr int NPoints = 1000000;
constexpr int Zone = 32;

struct Points {
    std::vector<double> lon, lat;
    Points() {
        std::mt19937_64 rng(20240611);
        // Zone 32 spans longitudes 6 to 12 degrees east, so every point lies in its own zone; all
        // latitudes are northern, so the PROJ string needs no south option.
        std::uniform_real_distribution<double> dlon(6.0, 12.0), dlat(0.0, 80.0);
        lon.resize(NPoints);
        lat.resize(NPoints);
        for (int i = 0; i < NPoints; ++i) {
            lon[static_cast<std::size_t>(i)] = dlon(rng);
            lat[static_cast<std::size_t>(i)] = dlat(rng);
        }
    }
};

const Points& points() {
    static const Points p;
    return p;
}

void BM_UtmLL(benchmark::State& state) {
    const Points& p = points();
    for (auto _ : state) {
        double sum = 0.0;
        int nerr = 0;
        for (int i = 0; i < NPoints; ++i) {
            // A new copy of Zone for each point, so nothing the call may store in it reaches the
            // next one.
            int zone = Zone, status = 0;
            double lon = p.lon[static_cast<std::size_t>(i)], lat = p.lat[static_cast<std::size_t>(i)], e, n;
            kestrel::UTM_LL(0, 1, zone, lon, lat, e, n, nerr, status);
            sum += e + n;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * NPoints);
}

void BM_Proj(benchmark::State& state) {
    const Points& p = points();
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* utm = proj_create(ctx, ("+proj=utm +zone=" + std::to_string(Zone) + " +ellps=WGS84").c_str());
    // proj_create returns null on failure; the context already exists by then and has to be
    // released before leaving.
    if (!utm) {
        state.SkipWithError("PROJ could not create the projection");
        proj_context_destroy(ctx);
        return;
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < NPoints; ++i) {
            // The projection takes radians, longitude first, so the conversion from degrees is
            // part of PROJ's measured time.
            PJ_COORD c = proj_coord(proj_torad(p.lon[static_cast<std::size_t>(i)]),
                                    proj_torad(p.lat[static_cast<std::size_t>(i)]), 0.0, 0.0);
            const PJ_COORD r = proj_trans(utm, PJ_FWD, c);
            sum += r.enu.e + r.enu.n;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * NPoints);
    // The projection belongs to the context, so it goes first.
    proj_destroy(utm);
    proj_context_destroy(ctx);
}

BENCHMARK(BM_UtmLL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Proj)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores only real runs, not aggregates such as the mean; with repetitions the last run stored
    // under a name wins. The base class call is what prints the table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

// Replaces the stock main because the ratio needs a reporter that can still be read after the
// runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_UtmLL");
    const auto proj = reporter.times.find("BM_Proj");
    // A command line filter can leave either benchmark out, and then no ratio is printed. Both
    // report in milliseconds, so the units cancel: 50 against 200 gives 0.250, UTM_LL being four
    // times as fast.
    if (ours != reporter.times.end() && proj != reporter.times.end() && proj->second > 0.0)
        std::printf("UTM_LL / PROJ time ratio: %.3f\n", ours->second / proj->second);
    benchmark::Shutdown();
    return 0;
}
