// Whole passes over a sounding file that several benchmarks time: the
// std::getline reference, the line survey and the read of the first line.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "avgfile/avg_count.h"
#include "avgfile/avg_read.h"
#include "foundation/log_file.h"
#include "metadata/mdp_data.h"
#include "survey/cs_line.h"
#include "survey/mtd_data.h"
#include "survey/mtd_setup.h"

namespace kestrel::bench {

// Every line of the file read with std::getline.
inline void getline_pass(benchmark::State& state, const std::string& path) {
    std::string line;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        long n = 0;
        while (std::getline(in, line)) ++n;
        benchmark::DoNotOptimize(n);
    }
}

// The line survey (AVG_Count) of the file.
inline void count_pass(benchmark::State& state, std::string path) {
    Survey sv;
    MetadataRecords md;
    mdp_initialize(md);
    for (auto _ : state) {
        logtext_reset();
        mdp_initialize_md(md, 0);
        if (AVG_Count(sv, md, path) != 0) state.SkipWithError("line survey failed");
    }
}

// The read (AVG_Read) of the file's first line, after one line survey.
inline void read_pass(benchmark::State& state, std::string path) {
    Survey sv;
    MetadataRecords md;
    mdp_initialize(md);
    csline_initialize(sv.CSLine);
    mtd_initialize_hcstx(sv);
    if (AVG_Count(sv, md, path) != 0) state.SkipWithError("line survey failed");
    sv.iLine = 0;
    for (auto _ : state) {
        logtext_reset();
        mtd_allocate_hmtd(sv);
        mdp_initialize_md(md, 0);
        if (AVG_Read(sv, md, path, sv.LineList.sLineName[0]) != 0) state.SkipWithError("read failed");
    }
    state.counters["curves"] = sv.NMTD;
}

}  // namespace kestrel::bench
