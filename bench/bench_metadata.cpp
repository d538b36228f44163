// Parsing of metadata lines: 10^5 lines of a mix of groups, key kinds and
// legacy keys, none of which warns.
#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "metadata/mdp_data.h"

namespace {

const std::array<const char*, 20> Lines = {
    "$ Job.Name=\"Red Mountain, North\"",
    "$ Survey.Type=CSAMT",
    "$ Survey.UTMZone=12",
    "$ Unit.Length=m",
    "$ Line.Azimuth=N45E",
    "$ Stn.TrkInc=25",
    "$ STNLOW=100",
    "$ Grid.Ref1=100:200, 5000:6000, BASE",
    "$ TRK.ADCardSN=A1,A2,A3,A4",
    "$ TRK.Time=13:45:30",
    "$ Gps.Lat=45.5",
    "$ Gps.LocalTimeOffset=-7",
    "$ Tx.XYZ1=1000:2000:10",
    "$ TXFREQ=4096",
    "$ Rx.XYZ1=1:2:3,4:5:6",
    "$ Rx.Length=100,80m",
    "$ Ch.Cmp=Ex,Hy",
    "$ Ch.Stn=10,20,30",
    "$ Kestrel: WCC_Correction=No",
    "$ VELOX: AXIS=1",
};

void BM_MdpFromMde(benchmark::State& state) {
    kestrel::MetadataRecords md;
    kestrel::mdp_initialize(md);
    const std::vector<std::string> lines(Lines.begin(), Lines.end());
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int status_sum = 0;
        for (int i = 0; i < count; ++i)
            status_sum +=
                kestrel::mdp_from_mde(md, i + 1, lines[static_cast<std::size_t>(i) % lines.size()], kestrel::LevelAvg);
        benchmark::DoNotOptimize(status_sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MdpFromMde)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
