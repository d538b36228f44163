// Speed of a pseudosection redraw, as after every mouse press of the review:
// a section of 100 stations and 30 frequencies set up (stations, points,
// grid), drawn into the window's display list (colour fill, axes, posted
// values), and that display list replayed into an image of the window's size
// by the Qt renderer, as a repaint does; and the window's repaint while a zoom
// box is dragged over the section.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "interaction/cft_data.h"
#include "kit/core.h"
#include "kit/kit.h"
#include "kit/png_render.h"
#include "kit/qt_backend.h"
#include "resources/resource_table.h"
#include "review/qcs_draw.h"
#include "review/qcs_sections.h"

namespace {

using namespace kestrel;

constexpr int NStations = 100;
constexpr int NFreq = 30;

Survey make_section() {
    Survey sv;
    sv.hMTD.resize(NStations);
    sv.NMTD = NStations;
    sv.CSLine.Stn_Inc = 50.0;
    sv.CSLine.Line_Name = "10N";
    for (int j = 0; j < NStations; ++j) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        c.ZCmp = Zxy;
        c.Tx_TrkStn = 1.0;
        c.Rx_Stn = 1000.0 + 50.0 * j;
        c.set_nfreq(NFreq);
        for (int k = 0; k < NFreq; ++k) {
            const auto i = static_cast<std::size_t>(k);
            c.Freq[i] = std::pow(2.0f, 0.5f * static_cast<float>(k));
            c.SRes[i] = c.ARes_mag[i] = 100.0f * (1.5f + std::sin(0.1f * j + 0.2f * k));
            c.Z_phz[i] = c.ZPfld[i] = 785.0f;
        }
    }
    return sv;
}

struct Section {
    Survey sv = make_section();
    SectionTable sections;
    SectionData data;
    ColourFillTable cft;
    ViewBox view;
    Section() {
        QCS_Initialize(sv, sections);
        qcs_plot_initialize(sv, sections, 0, QuantityMagnitude, data);
        qcs_grid(data);
        view = {data.x_min, data.x_max, data.y_min, data.y_max};
    }
};

void set_up_kit() {
    static bool done = false;
    if (done) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kit::install_qt(resource_table());
    kit::open_main_window({"bench", 0, 0, 1105, 972});
    done = true;
}

void BM_SectionSetUpAndDraw(benchmark::State& state) {
    set_up_kit();
    Section s;
    for (auto _ : state) {
        qcs_plot_initialize(s.sv, s.sections, 0, QuantityMagnitude, s.data);
        qcs_grid(s.data);
        qcs_plot_show(s.sv, s.data, s.cft, "Tx 1 Zxy AppRes", s.view);
    }
}
BENCHMARK(BM_SectionSetUpAndDraw)->Unit(benchmark::kMillisecond);

void BM_SectionReplayedByQt(benchmark::State& state) {
    set_up_kit();
    Section s;
    qcs_plot_show(s.sv, s.data, s.cft, "Tx 1 Zxy AppRes", s.view);
    const kit::DisplayList& list = kit::core::display_list(0);
    const kit::Size px = kit::window_size(0);
    for (auto _ : state) benchmark::DoNotOptimize(kit::render_image(list, px.width, px.height));
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_SectionReplayedByQt)->Unit(benchmark::kMillisecond);

// Lets the window repaint what was drawn, as the event loop does between two
// mouse moves.
void let_the_window_repaint() {
    while (kit::peek_message().kind != kit::NoMessage) {
    }
}

// One mouse move of a zoom box: the box drawn before erased and the next one
// drawn in exclusive-or, and the window repainted.
void BM_SectionZoomBoxMoved(benchmark::State& state) {
    set_up_kit();
    Section s;
    qcs_plot_show(s.sv, s.data, s.cft, "Tx 1 Zxy AppRes", s.view);
    kit::set_plot_mode(kit::PlotMode::Xor);
    kit::set_colour("RED");
    let_the_window_repaint();
    double corner = 6.0;
    kit::rectangle(4.0, 4.0, corner, corner);
    for (auto _ : state) {
        kit::rectangle(4.0, 4.0, corner, corner);
        corner = corner < 14.0 ? corner + 0.1 : 6.0;
        kit::rectangle(4.0, 4.0, corner, corner);
        let_the_window_repaint();
    }
    kit::rectangle(4.0, 4.0, corner, corner);
    kit::set_plot_mode(kit::PlotMode::Normal);
}
BENCHMARK(BM_SectionZoomBoxMoved)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
