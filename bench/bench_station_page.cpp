// Speed of a station page redraw, as after every mouse press of the station
// view: a station of 16 curves and 40 frequencies laid out (list, limits,
// ticks) and drawn into the window's display list with every quantity
// switched on, and that display list replayed by the Qt renderer into an
// image of the window's size, as a repaint does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "kit/core.h"
#include "kit/kit.h"
#include "kit/png_render.h"
#include "kit/qt_backend.h"
#include "resources/resource_table.h"
#include "review/curve_lists.h"
#include "review/curve_plot.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace {

using namespace kestrel;

constexpr int NFreq = 40;

Survey make_station() {
    Survey sv;
    sv.hMTD.resize(MaxZType);
    sv.hCSRx.resize(MaxZType);
    sv.dRxStn.resize(MaxZType);
    sv.StaticCorrection.reserve_stations(MaxZType);
    sv.NMTD = MaxZType;
    for (int z = 1; z <= MaxZType; ++z) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(z - 1)];
        c.ZCmp = z;
        c.Rx_Stn = c.Rx_TrkStn = 1000.0;
        c.Tx_TrkStn = 1.0;
        c.Stn_Name = "1000";
        c.Rx_Cmp = "ZXY";
        c.set_nfreq(NFreq);
        for (int k = 0; k < NFreq; ++k) {
            const auto i = static_cast<std::size_t>(k);
            c.Freq[i] = std::pow(2.0f, 0.35f * static_cast<float>(k));
            c.SRes[i] = c.ARes_mag[i] = 100.0f * (1.5f + std::sin(0.3f * z + 0.2f * k));
            c.Z_phz[i] = c.ZPfld[i] = 785.0f + 200.0f * std::cos(0.2f * k);
            c.ARes_pcterr[i] = 3.0f;
            c.Coher[i] = 0.9f;
            c.ARrgh[i] = 0.2f;
            c.Z_mwgt[i] = k % 7 == 0 ? 0.0f : 1.0f;
        }
    }
    mtd_txrx_list_reset(sv);
    mtd_data_stats(sv);
    mtd_spline(sv);
    return sv;
}

void set_up_kit() {
    static bool done = false;
    if (done) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kit::install_qt(resource_table());
    kit::open_main_window({"bench", 0, 0, 1105, 972});
    done = true;
}

void BM_StationPageLayoutAndDraw(benchmark::State& state) {
    set_up_kit();
    Survey sv = make_station();
    CurveReview r;
    r.ShowCurve = {true, true, false, false, true, true};
    for (auto _ : state) {
        qct_jcsrx_initialize(sv, r, 0, 4, 3);
        QCC_Plot_Show(sv, r);
    }
    state.counters["curves"] = r.PlotListCount;
}
BENCHMARK(BM_StationPageLayoutAndDraw)->Unit(benchmark::kMillisecond);

void BM_StationPageReplayedByQt(benchmark::State& state) {
    set_up_kit();
    Survey sv = make_station();
    CurveReview r;
    r.ShowCurve = {true, true, false, false, true, true};
    qct_jcsrx_initialize(sv, r, 0, 4, 3);
    QCC_Plot_Show(sv, r);
    const kit::DisplayList& list = kit::core::display_list(0);
    const kit::Size px = kit::window_size(0);
    for (auto _ : state) benchmark::DoNotOptimize(kit::render_image(list, px.width, px.height));
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_StationPageReplayedByQt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
