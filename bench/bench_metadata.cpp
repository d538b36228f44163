// Parsing of metadata lines: 10^5 lines of a mix of groups, key kinds and
// legacy keys, none of which warns; beside it the least any parser does with
// the same lines (split at "=" and ",", the key upper-cased and looked up in
// a hash table).
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "metadata/mdp_data.h"

namespace {

// Each line must start with "$" and contain "=": BM_SplitAndHashLookup cuts the key out between
// the two without checking that they are there.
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
    // Copied into strings beforehand, so that the loop does not time the making of them.
    const std::vector<std::string> lines(Lines.begin(), Lines.end());
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int status_sum = 0;
        // The 20 lines are taken in turn, so 100,000 calls go through the list 5000 times; the
        // line number passed on starts at 1.
        for (int i = 0; i < count; ++i)
            status_sum +=
                kestrel::mdp_from_mde(md, i + 1, lines[static_cast<std::size_t>(i) % lines.size()], kestrel::LevelAvg);
        benchmark::DoNotOptimize(status_sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MdpFromMde)->Arg(100000)->Unit(benchmark::kMillisecond);

std::string_view trimmed(std::string_view s) {
    // Only spaces count as blanks. The result is a view into the caller's text, which must outlive
    // it.
    const std::size_t a = s.find_first_not_of(' ');
    // A text that is empty or all spaces ends here; substr would throw if it were given npos as
    // its start.
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void BM_SplitAndHashLookup(benchmark::State& state) {
    const std::vector<std::string> lines(Lines.begin(), Lines.end());
    std::unordered_map<std::string, int> keys;
    for (const char* line : Lines) {
        const std::string_view l(line);
        // For "$ Stn.TrkInc=25" the "=" is at 12, so the 11 characters from position 1 are "
        // Stn.TrkInc", and trimming drops the space.
        std::string key(trimmed(l.substr(1, l.find('=') - 1)));
        // toupper is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The size is read before the insertion, so the keys are numbered from 0 upward.
        keys.emplace(key, static_cast<int>(keys.size()));
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> fields;
    std::string key;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            const std::string_view l = lines[static_cast<std::size_t>(i) % lines.size()];
            const std::size_t eq = l.find('=');
            key = trimmed(l.substr(l.find('$') + 1, eq - l.find('$') - 1));
            for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const auto it = keys.find(key);
            fields.clear();
            std::string_view v = l.substr(eq + 1);
            // Each comma ends one field, and the text after the last comma is added below:
            // "100,80m" gives two fields and "25" gives one. Quotes have no effect, so "Red
            // Mountain, North" is split as well.
            for (std::size_t c; (c = v.find(',')) != std::string_view::npos; v.remove_prefix(c + 1))
                fields.emplace_back(trimmed(v.substr(0, c)));
            fields.emplace_back(trimmed(v));
            // The sum depends on both the lookup and the field count, so neither part of the work
            // can be dropped as unused.
            sum += (it == keys.end() ? 0 : it->second) + static_cast<int>(fields.size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SplitAndHashLookup)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
