// The whole load (get_data) of one survey line of N stations, Zxy and Zyx,
// 8 frequencies each, at two sizes, beside a plain std::getline pass over
// the same file: the load should grow with the stations as the file does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/log_file.h"
#include "kit/scripted.h"
#include "metadata/mdp_data.h"
#include "resources/resource_table.h"
#include "shell/mtd_io.h"
#include "survey/mtd_data.h"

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
    const std::string& path = survey_file(static_cast<int>(state.range(0)));
    std::string line;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        long n = 0;
        while (std::getline(in, line)) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_GetlinePass)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_LoadLine(benchmark::State& state) {
    const std::string& path = survey_file(static_cast<int>(state.range(0)));
    kit::ScriptedBackend& user = ui();
    for (auto _ : state) {
        auto sv = std::make_unique<Survey>();
        auto md = std::make_unique<MetadataRecords>();
        mdp_initialize(*md);
        user.answer_file(std::nullopt);  // no ".mde" beside it
        benchmark::DoNotOptimize(get_data(*sv, *md, path));
    }
}
BENCHMARK(BM_LoadLine)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
