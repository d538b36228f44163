// Reading a sounding file of 10^5 data rows (one line, 200 stations, Zxy and
// Zyx, 250 frequencies), against a plain std::getline pass over the same
// bytes: the line survey and the reader each walk the whole file once. The
// parts of a read are timed too: the rows split into fields, and the number
// converters on the fields the reader still converts (resistivity and phase,
// which change from row to row) and on every numeric field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "avgfile/avg_count.h"
#include "avgfile/avg_format.h"
#include "avgfile/avg_read.h"
#include "file_passes.h"
#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "kit/scripted.h"
#include "metadata/mdp_data.h"
#include "resources/resource_table.h"
#include "survey/cs_line.h"
#include "survey/mtd_setup.h"

namespace {

using namespace kestrel;

constexpr int Stations = 200;
constexpr int Freqs = 250;

std::string make_survey() {
    std::ostringstream out;
    out << "\\ benchmark survey\n$Line.Name = 10N\n$Stn.TrkBeg = 100\n$Stn.TrkInc = 1\n$Tx.TrkStn = 0\n"
        << "Rx.TrkStn, Rx.Freq, Rx.Cmp, Tx.Amp, ARes.mag, ARes.%err, Z.phz, Z.perr, SRes, Z.mwgt, Z.pwgt, Coher\n";
    for (int s = 0; s < Stations; ++s)
        for (const char* cmp : {"Zxy", "Zyx"})
            for (int k = 0; k < Freqs; ++k) {
                const double f = std::pow(10.0, 4.0 * k / (Freqs - 1));
                const double rho = 100.0 * (1.0 + 0.3 * std::sin(0.1 * k + s));
                out << 100 + s << ", " << f << ", " << cmp << ", -1, " << rho << ", 3.0, " << 785.4 - k << ", 15.0, "
                    << rho << ", 1, 1, 0.9\n";
            }
    return out.str();
}

struct Fixture {
    std::filesystem::path dir;
    std::string path;
    Fixture() {
        dir = std::filesystem::temp_directory_path() / "kestrel-bench-avg-read";
        std::filesystem::create_directories(dir);
        path = (dir / "bench.avg").string();
        std::ofstream(path, std::ios::binary) << make_survey();
        kit::install_scripted(resource_table());
        log_initialize((dir / "kestrel").string());
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_GetlinePass(benchmark::State& state) { bench::getline_pass(state, fixture().path); }
BENCHMARK(BM_GetlinePass)->Unit(benchmark::kMillisecond);

void BM_AvgCount(benchmark::State& state) { bench::count_pass(state, fixture().path); }
BENCHMARK(BM_AvgCount)->Unit(benchmark::kMillisecond);

void BM_AvgRead(benchmark::State& state) { bench::read_pass(state, fixture().path); }
BENCHMARK(BM_AvgRead)->Unit(benchmark::kMillisecond);

// The data rows of the file, read once.
const std::vector<std::string>& rows() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> r;
        std::ifstream in(fixture().path, std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] >= '0' && line[0] <= '9') r.push_back(line);
        return r;
    }();
    return all;
}

void BM_SplitRows(benchmark::State& state) {
    AvgFields fields;
    for (auto _ : state) {
        int n = 0;
        for (const auto& row : rows()) {
            fields.split(row);
            n += fields.count();
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SplitRows)->Unit(benchmark::kMillisecond);

// Argument 0: fields 4 and 6 (ARes.mag, Z.phz); argument 1: every numeric field.
void BM_ConvertFields(benchmark::State& state) {
    AvgFields fields;
    const int all = static_cast<int>(state.range(0));
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& row : rows()) {
            fields.split(row);
            for (int i = 0; i < fields.count(); ++i) {
                if (i == 2 || (!all && i != 4 && i != 6)) continue;
                float v = 0.0f;
                int status = 0;
                fld_to_r4(1, row, fields[i], "X", 0.0f, v, status);
                sum += v;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ConvertFields)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
