// Writing a survey line of 10^5 data rows: 400 curves (100 stations, four
// Z types, one transmitter) of 250 frequencies, as the sounding file, the
// legacy-column file and the D+ file, to memory and through a saved file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "avgfile/avg_dplus.h"
#include "avgfile/avg_write.h"
#include "avgfile/avg_write_legacy.h"

namespace {

using namespace kestrel;

// One pass writes 100 x 4 x 250 = 100,000 data rows. The same product gives the item count of
// every benchmark below, so a changed size keeps the reported rate right.
constexpr int NStations = 100;
constexpr int NTypes = 4;
constexpr int NPoints = 250;

Survey make_survey() {
    Survey sv;
    sv.CSLine.Job_Name = "Benchmark";
    sv.CSLine.Line_Name = "1";
    sv.NCSTx = 1;
    sv.hCSTx[0].Tx_TrkStn = 1.0;
    sv.hCSTx[0].Tx_Type = 2;
    sv.NCSRx = NStations;
    sv.hCSRx.resize(NStations);
    sv.NMTD = NStations * NTypes;
    sv.hMTD.resize(static_cast<std::size_t>(sv.NMTD));
    // The codes and the names run in parallel: entry t of one array must describe the same Z type
    // as entry t of the other.
    const int types[NTypes] = {Zxy, Zyx, Zxx, Zyy};
    const char* names[NTypes] = {"ZXY", "ZYX", "ZXX", "ZYY"};
    for (int j = 0; j < NStations; ++j) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        rx.iCSTx = 0;
        rx.Rx_TrkStn = rx.Rx_Stn = 1000.0 + 25.0 * j;
        rx.Stn_Name = std::to_string(1000 + 25 * j);
        for (int t = 0; t < NTypes; ++t) {
            // Curves lie grouped by station, so station 2 with type 1 gets index 2 * 4 + 1 = 9,
            // and the last curve gets 399.
            const int i = j * NTypes + t;
            MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
            // The receiver's table is indexed by the type code less one, so the codes must start
            // at 1. This link leads from receiver to curve; iCSTx and iCSRx below lead back, and
            // both directions must agree.
            rx.iMTD[static_cast<std::size_t>(types[t] - 1)] = i;
            c.iCSTx = 0;
            c.iCSRx = j;
            c.Tx_TrkStn = 1.0;
            c.Rx_TrkStn = c.Rx_Stn = rx.Rx_Stn;
            c.Stn_Name = rx.Stn_Name;
            c.Rx_Cmp = names[t];
            c.ZCmp = types[t];
            c.KeyLevel[MTDRecord::LRxTrkStn] = c.KeyLevel[MTDRecord::LRxStn] = 2;
            // Both point counts are set before the loop, which writes entries 0 to 249 of the
            // measured and the D+ arrays.
            c.set_nfreq(NPoints);
            c.set_dp_nfreq(NPoints);
            for (std::size_t k = 0; k < NPoints; ++k) {
                // Twenty points per octave: k = 0 gives 0.25, k = 40 gives 1, and k = 249 gives
                // about 1399.
                const float f = std::pow(2.0f, -2.0f + 0.05f * static_cast<float>(k));
                c.Freq[k] = f;
                c.Tx_Amp[k] = 10.0f;
                c.E_mag[k] = 1.0e-3f * f;
                c.E_phz[k] = 100.0f;
                c.B_mag[k] = 2.0e-2f;
                // E phase less B phase is 100 - (-685.4) = 785.4, the impedance phase stored
                // below, so the columns agree with each other.
                c.B_phz[k] = -685.4f;
                c.ARes_mag[k] = 100.0f + static_cast<float>(k);
                // This inverts resistivity = Z^2 / (5 f), so magnitude and resistivity match: at k
                // = 0, sqrt(5 * 0.25 * 100) is about 11.18.
                c.Z_mag[k] = std::sqrt(5.0f * f * c.ARes_mag[k]);
                c.Z_phz[k] = 785.4f;
                c.SRes[k] = c.ARes_mag[k];
                c.Z_pcterr[k] = 2.5f;
                c.Z_perr[k] = 12.5f;
                c.ARes_pcterr[k] = 5.0f;
                c.Coher[k] = 0.9f;
                // No fit runs here. The D+ columns repeat the measured frequencies and
                // resistivities, so the D+ file has as many points per curve as the sounding file.
                c.DP_Freq[k] = f;
                c.DP_ARes[k] = c.ARes_mag[k];
                c.DP_ZPhz[k] = 785.4f;
                c.DP_ARes_pcterr[k] = 5.0f;
                c.DP_Zperr[k] = 12.5f;
                c.DP_Coher[k] = 0.9f;
            }
        }
    }
    // Marks the survey as having D+ results; the frequency count must equal the one given to
    // set_dp_nfreq for each curve.
    sv.DPlusSettings.DPlusDone = 1;
    sv.DPlusSettings.nDPlusFreq = NPoints;
    return sv;
}

// Built on the first call and then shared by all the benchmarks of this program; being const, it
// reaches each writer with the same content.
const Survey& survey() {
    static const Survey sv = make_survey();
    return sv;
}

void BM_AvgWriteStream(benchmark::State& state) {
    const MetadataRecords md;
    for (auto _ : state) {
        // A new stream for each pass keeps the text from piling up. The str() call below copies
        // the whole text, and that copy is part of the measured time.
        std::ostringstream out;
        benchmark::DoNotOptimize(avg_write_csamt(out, survey(), md, "", "01/01/25"));
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * NStations * NTypes * NPoints);
}
BENCHMARK(BM_AvgWriteStream)->Unit(benchmark::kMillisecond);

void BM_AvgWriteLegacyStream(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(avg_write_csamt0(out, survey(), "", "01/01/25"));
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * NStations * NTypes * NPoints);
}
BENCHMARK(BM_AvgWriteLegacyStream)->Unit(benchmark::kMillisecond);

void BM_AvgWriteDPlusStream(benchmark::State& state) {
    const MetadataRecords md;
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(avg_write_dplus(out, survey(), md, "", "01/01/25"));
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * NStations * NTypes * NPoints);
}
BENCHMARK(BM_AvgWriteDPlusStream)->Unit(benchmark::kMillisecond);

// The whole save: temporary file, write, rename (no backup: the first
// backup stays, so later saves copy nothing).
void BM_AvgSaveFile(benchmark::State& state) {
    const MetadataRecords md;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kestrel_bench_avg_write.avg";
    for (auto _ : state) {
        int status = 0;
        // The writer's status leaves the callback through the captured variable, since the
        // callback's own result is a bool that is true whatever the writer reports.
        avg_save_file(file.string(), "bench", [&](std::ostream& out) {
            status = avg_write_csamt(out, survey(), md, "", "01/01/25");
            return true;
        });
        benchmark::DoNotOptimize(status);
    }
    // Runs after the timed loop, so each pass after the first saves over an existing file.
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * NStations * NTypes * NPoints);
}
BENCHMARK(BM_AvgSaveFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
