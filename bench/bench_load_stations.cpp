// The whole load (get_data) of one survey line of N stations, Zxy and Zyx,
// 8 frequencies each, at two sizes, beside a plain std::getline pass over
// the same file: the load should grow with the stations as the file does.
// Then the same for surveys whose every curve has its own receiver block
// (metadata and label lines), 40 frequencies, two transmitters and two Z
// types at each of 625 and 1250 stations (10^5 and 2 10^5 rows): the count,
// the read of the line and the whole load. And one load of a file named by
// KESTREL_LOAD_FILE, for the peak memory of a large survey.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "file_passes.h"
#include "foundation/log_file.h"
#include "kit/scripted.h"
#include "metadata/mdp_data.h"
#include "resources/resource_table.h"
#include "shell/mtd_io.h"
#include "survey/cs_line.h"
#include "survey/mtd_data.h"
#include "survey/mtd_setup.h"

namespace {

using namespace kestrel;

constexpr int Freqs = 8;

std::string make_line(int stations) {
    std::ostringstream out;
    out << "$Line.Name = 10N\n$Stn.TrkBeg = 100\n$Stn.TrkInc = 1\n$Tx.TrkStn = 0\n"
        << "Rx.TrkStn, Rx.Freq, Rx.Cmp, ARes.mag, Z.phz\n";
    for (int s = 0; s < stations; ++s)
        for (const char* cmp : {"Zxy", "Zyx"})
            for (int k = 0; k < Freqs; ++k)
                out << 100 + s << ", " << std::pow(2.0, k) << ", " << cmp << ", " << 100.0 + (s + k) % 7 << ", "
                    << 785 - k << "\n";
    return out.str();
}

kit::ScriptedBackend& ui() {
    static kit::ScriptedBackend& backend = []() -> kit::ScriptedBackend& {
        auto& b = kit::install_scripted(resource_table());
        const auto dir = std::filesystem::temp_directory_path() / "kestrel-bench-load";
        std::filesystem::create_directories(dir);
        log_initialize((dir / "kestrel").string());
        kit::open_main_window({"bench", -1, -1, 800, 600});
        return b;
    }();
    return backend;
}

const std::string& survey_file(int stations) {
    static std::map<int, std::string> files;
    auto& path = files[stations];
    if (path.empty()) {
        const auto dir = std::filesystem::temp_directory_path() / "kestrel-bench-load";
        std::filesystem::create_directories(dir);
        path = (dir / ("line" + std::to_string(stations) + ".avg")).string();
        std::ofstream(path, std::ios::binary) << make_line(stations);
    }
    return path;
}

void BM_GetlinePass(benchmark::State& state) {
    bench::getline_pass(state, survey_file(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GetlinePass)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The whole load (get_data) of the file.
void load_pass(benchmark::State& state, const std::string& path) {
    kit::ScriptedBackend& user = ui();
    for (auto _ : state) {
        auto sv = std::make_unique<Survey>();
        auto md = std::make_unique<MetadataRecords>();
        mdp_initialize(*md);
        user.answer_file(std::nullopt);  // no ".mde" beside it
        benchmark::DoNotOptimize(get_data(*sv, *md, path));
    }
}

void BM_LoadLine(benchmark::State& state) { load_pass(state, survey_file(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_LoadLine)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

std::string synth_file(int stations) {
    return std::string(KESTREL_SYNTH_DIR) + "/synth_" + std::to_string(stations) + ".avg";
}

void BM_GetlinePassPerCurve(benchmark::State& state) {
    bench::getline_pass(state, synth_file(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GetlinePassPerCurve)->Arg(625)->Arg(1250)->Unit(benchmark::kMillisecond);

void BM_CountPerCurve(benchmark::State& state) {
    ui();
    bench::count_pass(state, synth_file(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CountPerCurve)->Arg(625)->Arg(1250)->Unit(benchmark::kMillisecond);

void BM_ReadPerCurve(benchmark::State& state) {
    ui();
    bench::read_pass(state, synth_file(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadPerCurve)->Arg(625)->Arg(1250)->Unit(benchmark::kMillisecond);

void BM_LoadPerCurve(benchmark::State& state) { load_pass(state, synth_file(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_LoadPerCurve)->Arg(625)->Arg(1250)->Unit(benchmark::kMillisecond);

// One load of the file that KESTREL_LOAD_FILE names, registered only when it
// is set: bench/load_peak_memory.sh measures the peak memory of this run.
void BM_LoadFile(benchmark::State& state, const std::string& path) {
    load_pass(state, path);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1.0E6;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* path = std::getenv("KESTREL_LOAD_FILE"))
        benchmark::RegisterBenchmark("BM_LoadFile", BM_LoadFile, std::string(path))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
