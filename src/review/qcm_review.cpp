#include "review/qcm_review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "interaction/igr_util.h"
#include "interaction/review_controls.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

constexpr double Big = 9.9E9;
constexpr int GridRows = 4;
constexpr std::size_t CfgTextLength = 128;

double at_least(double v, double magnitude) {
    return std::fabs(v) < magnitude ? std::copysign(magnitude, v == 0.0 ? 1.0 : v) : v;
}

void clamp_header(Survey& sv) {
    CSLineRecord& h = sv.CSLine;
    for (double* v : {&h.Line_Number, &h.Stn_TrkBeg, &h.Stn_TrkInc, &h.Stn_Beg, &h.Stn_Inc, &h.Stn_Left, &h.Stn_Right})
        *v = std::clamp(*v, -Big, Big);
    h.Stn_TrkInc = at_least(h.Stn_TrkInc, 0.001);
    h.Stn_Inc = at_least(h.Stn_Inc, 0.001);
    if (is_present(h.Line_Azimuth)) h.Line_Azimuth = std::fmod(h.Line_Azimuth, 360.0f);
    if (is_present(h.XAzimuth)) h.XAzimuth = std::fmod(h.XAzimuth, 360.0f);
    h.ZPositive = std::clamp(h.ZPositive, 1, 2);
    h.Survey_UTMZone = std::clamp(h.Survey_UTMZone, -60, 60);
    h.Unit_Length = std::clamp(h.Unit_Length, 1, 2);
    h.Unit_Phase = std::clamp(h.Unit_Phase, 1, 2);
    h.Unit_E = std::clamp(h.Unit_E, 1, 6);
    h.Unit_B = std::clamp(h.Unit_B, 1, 6);
    // Every transmitter the grid edits.
    for (int n = 0; n < std::min(GridRows, sv.NCSTx); ++n) {
        CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(n)];
        tx.Tx_TrkStn = std::clamp(tx.Tx_TrkStn, -Big, Big);
        for (double& c : tx.Tx_Center) c = std::clamp(c, -Big, Big);
        tx.Tx_Length = std::clamp(tx.Tx_Length, 0.01f, 1.0E6f);
        tx.Tx_Azimuth = std::fmod(tx.Tx_Azimuth, 360.0f);
    }
}

bool controlled_source(const Survey& sv) {
    for (int i = 0; i < sv.NMTD; ++i)
        if (sv.hMTD[static_cast<std::size_t>(i)].Tx_TrkStn > 0.0) return true;
    return false;
}

// The mean position of the stations with both coordinates (on entry only
// those whose position some source gave).
bool centroid(const Survey& sv, bool any_level, double& e, double& n) {
    double se = 0.0, sn = 0.0;
    int count = 0;
    for (int j = 0; j < sv.NCSRx; ++j) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        if (!is_present(rx.Rx_Center[0]) || !is_present(rx.Rx_Center[1])) continue;
        if (!any_level && rx.KeyLevel[CSRxRecord::LRxCenter] < 1) continue;
        se += rx.Rx_Center[0];
        sn += rx.Rx_Center[1];
        ++count;
    }
    if (count == 0) return false;
    e = se / count;
    n = sn / count;
    return true;
}

std::vector<std::string> zone_labels() {
    std::vector<std::string> z;
    for (int k = 1; k <= 60; ++k) z.push_back(qcm_zone_label(k));
    return z;
}

// Held inside the integer field: missing ends or a span of more stations
// than an int holds do not overflow it.
int station_count(const CSLineRecord& h) {
    if (!is_present(h.Stn_Left) || !is_present(h.Stn_Right)) return 0;
    const double n = std::fabs((h.Stn_Right - h.Stn_Left) / h.Stn_Inc);
    return static_cast<int>(std::min(std::nearbyint(n), 2147483646.0)) + 1;
}

// The controls of dialog 112 that show the header and the transmitters.
class ConfigFields {
public:
    ConfigFields(Survey& sv, bool cs) : sv_(sv), h_(sv.CSLine), cs_(cs) {}

    // The fields a station file can change: datum, zone and hemisphere.
    void put_projection() {
        kit::put_string(IDF_CFG_DATUM, str_trim(h_.Survey_Datum));
        kit::put_list(IDF_CFG_ZONE, zone_labels(), std::clamp(std::abs(h_.Survey_UTMZone), 1, 60));
        kit::put_list(IDF_CFG_HEMISPHERE, {"North", "South"}, h_.Survey_UTMZone < 0 ? 2 : 1);
    }

    void put() {
        const std::pair<int, const std::string*> texts[] = {
            {IDF_CFG_JOB_NAME, &h_.Job_Name},   {IDF_CFG_JOB_AREA, &h_.Job_Area},     {IDF_CFG_JOB_FOR, &h_.Job_For},
            {IDF_CFG_JOB_BY, &h_.Job_By},       {IDF_CFG_JOB_NUMBER, &h_.Job_Number}, {IDF_CFG_JOB_DATE, &h_.Job_Date},
            {IDF_CFG_LINE_NAME, &h_.Line_Name}, {IDF_CFG_DATUM, &h_.Survey_Datum}};
        for (const auto& [id, t] : texts) kit::put_string(id, str_trim(*t));
        kit::put_list(IDF_CFG_ARRAY, {"Scalar", "Vector", "Tensor"}, std::clamp(h_.Survey_Array, 1, 3));
        kit::put_list(IDF_CFG_LENGTH_UNIT, {"m", "ft"}, h_.Unit_Length);
        for (const auto& [id, v] : numbers()) kit::put_real(id, *v);
        kit::put_real(IDF_CFG_LINE_AZIMUTH, h_.Line_Azimuth);
        kit::put_real(IDF_CFG_X_AZIMUTH, h_.XAzimuth);
        kit::put_list(IDF_CFG_Z_POSITIVE, {"up", "down"}, h_.ZPositive);
        kit::put_checkbox(IDF_CFG_UTM, h_.UTMStn == 1);
        put_projection();
        kit::put_integer(IDF_CFG_STN_COUNT, station_count(h_));
        const int rows = std::min(GridRows, sv_.NCSTx);
        kit::grid_set_rows(IDF_CFG_TX_GRID, rows);
        if (!cs_) {
            kit::set_field_state(IDF_CFG_TX_GRID, kit::FieldState::Greyed);
            return;
        }
        for (int n = 0; n < rows; ++n) {
            const CSTxRecord& tx = sv_.hCSTx[static_cast<std::size_t>(n)];
            kit::grid_put_real(IDF_CFG_TX_GRID, 1, n + 1, tx.Tx_TrkStn);
            kit::grid_put_real(IDF_CFG_TX_GRID, 3, n + 1, tx.Tx_Azimuth);
            kit::grid_put_real(IDF_CFG_TX_GRID, 4, n + 1, tx.Tx_Center[0]);
            kit::grid_put_real(IDF_CFG_TX_GRID, 5, n + 1, tx.Tx_Center[1]);
        }
        put_lengths();
    }

    // Column 2 in the length unit shown, and the separations of the
    // controlled-source transmitters from the receivers' centre.
    void put_lengths(bool have_centre = false, double ce = 0.0, double cn = 0.0) {
        if (!cs_) return;
        kit::grid_set_column_header(IDF_CFG_TX_GRID, 2, "Length (" + length_unit_label(h_.Unit_Length) + ")");
        for (int n = 0; n < std::min(GridRows, sv_.NCSTx); ++n) {
            const CSTxRecord& tx = sv_.hCSTx[static_cast<std::size_t>(n)];
            kit::grid_put_real(IDF_CFG_TX_GRID, 2, n + 1, tx.Tx_Length / metres_per_length_unit(h_.Unit_Length));
            // A natural source has no place: no separation from it.
            if (!have_centre || tx.Tx_Type == 1) {
                kit::grid_put_string(IDF_CFG_TX_GRID, 6, n + 1, "");
                kit::grid_put_string(IDF_CFG_TX_GRID, 7, n + 1, "");
                continue;
            }
            const double de = tx.Tx_Center[0] - ce, dn = tx.Tx_Center[1] - cn;
            const double sep = std::hypot(de, dn);
            kit::grid_put_real(IDF_CFG_TX_GRID, 6, n + 1, sep);
            kit::grid_put_real(IDF_CFG_TX_GRID, 7, n + 1, sep <= 1.0E-6 ? 0.0 : 57.29578 * std::atan2(de, dn));
        }
    }

    void read() {
        const auto ok = [] { return kit::last_error() == kit::NoError; };
        const std::pair<int, std::string*> texts[] = {
            {IDF_CFG_JOB_NAME, &h_.Job_Name},  {IDF_CFG_JOB_AREA, &h_.Job_Area},     {IDF_CFG_JOB_FOR, &h_.Job_For},
            {IDF_CFG_JOB_BY, &h_.Job_By},      {IDF_CFG_JOB_NUMBER, &h_.Job_Number}, {IDF_CFG_JOB_DATE, &h_.Job_Date},
            {IDF_CFG_LINE_NAME, &h_.Line_Name}};
        for (const auto& [id, t] : texts) {
            const std::string v = kit::get_string(id);
            if (ok())
                *t = str_cut(str_trim(v), id == IDF_CFG_JOB_NUMBER || id == IDF_CFG_JOB_DATE || id == IDF_CFG_LINE_NAME
                                              ? 16
                                              : CfgTextLength);
        }
        const auto choice = [&](int id, int& into) {
            const int v = kit::get_list_selection(id);
            if (ok() && v >= 1) into = v;
        };
        choice(IDF_CFG_ARRAY, h_.Survey_Array);
        choice(IDF_CFG_LENGTH_UNIT, h_.Unit_Length);
        for (const auto& [id, v] : numbers()) {
            double x = 0.0;
            if (kit::get_real(id, x) && ok()) *v = x;
        }
        for (auto [id, v] :
             {std::pair(IDF_CFG_LINE_AZIMUTH, &h_.Line_Azimuth), std::pair(IDF_CFG_X_AZIMUTH, &h_.XAzimuth)}) {
            double x = 0.0;
            if (kit::get_real(id, x) && ok()) *v = static_cast<float>(x);
        }
        choice(IDF_CFG_Z_POSITIVE, h_.ZPositive);
        h_.Stn_TrkInc = at_least(h_.Stn_TrkInc, 0.01);
        h_.Stn_Inc = at_least(h_.Stn_Inc, 0.01);
        if (cs_)
            for (int n = 0; n < std::min(GridRows, sv_.NCSTx); ++n) {
                CSTxRecord& tx = sv_.hCSTx[static_cast<std::size_t>(n)];
                double v = 0.0;
                if (kit::grid_get_real(IDF_CFG_TX_GRID, 1, n + 1, v) && ok()) tx.Tx_TrkStn = v;
                if (kit::grid_get_real(IDF_CFG_TX_GRID, 2, n + 1, v) && ok())
                    tx.Tx_Length = static_cast<float>(v * metres_per_length_unit(h_.Unit_Length));
                if (kit::grid_get_real(IDF_CFG_TX_GRID, 3, n + 1, v) && ok()) tx.Tx_Azimuth = static_cast<float>(v);
                if (kit::grid_get_real(IDF_CFG_TX_GRID, 4, n + 1, v) && ok()) tx.Tx_Center[0] = v;
                if (kit::grid_get_real(IDF_CFG_TX_GRID, 5, n + 1, v) && ok()) tx.Tx_Center[1] = v;
            }
        if (h_.UTMStn == 1) {
            const std::string datum = kit::get_string(IDF_CFG_DATUM);
            if (ok()) h_.Survey_Datum = str_cut(str_trim(datum), 32);
            int zone = std::clamp(std::abs(h_.Survey_UTMZone), 1, 60), hemisphere = h_.Survey_UTMZone < 0 ? 2 : 1;
            choice(IDF_CFG_ZONE, zone);
            choice(IDF_CFG_HEMISPHERE, hemisphere);
            h_.Survey_UTMZone = hemisphere == 2 ? -zone : zone;
        }
        const bool utm = kit::get_checkbox(IDF_CFG_UTM);
        if (ok()) h_.UTMStn = utm ? 1 : 0;
    }

private:
    Survey& sv_;
    CSLineRecord& h_;
    bool cs_;

    std::vector<std::pair<int, double*>> numbers() {
        return {{IDF_CFG_LINE_NUMBER, &h_.Line_Number}, {IDF_CFG_TRK_BEG, &h_.Stn_TrkBeg},
                {IDF_CFG_TRK_INC, &h_.Stn_TrkInc},      {IDF_CFG_STN_BEG, &h_.Stn_Beg},
                {IDF_CFG_STN_INC, &h_.Stn_Inc},         {IDF_CFG_STN_LEFT, &h_.Stn_Left},
                {IDF_CFG_STN_RIGHT, &h_.Stn_Right}};
    }
};

std::string median_text(const char* what, float median) {
    if (!is_present(median)) return " ";
    return std::string(what) + std::to_string(std::lround(median)) + " mrad ";
}

void default_orientation(Survey& sv) {
    const CSLineRecord& h = sv.CSLine;
    const std::array<float, 3> hpr = {h.XAzimuth, 0.0f, h.ZPositive == 1 ? 0.0f : 180.0f};
    for (int j = 0; j < sv.NCSRx; ++j) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        rx.Rx_HPR = hpr;
        rx.KeyLevel[CSRxRecord::LRxHPR] = 1;
        for (int c : rx.iMTD) {
            if (c < 0 || c >= sv.NMTD) continue;
            MTDRecord& curve = sv.hMTD[static_cast<std::size_t>(c)];
            curve.Rx_HPR = hpr;
            curve.KeyLevel[MTDRecord::LRxHPR] = 1;
        }
    }
}

class ConfigWindow {
public:
    ConfigWindow(Survey& sv, StationFile& stn, const ColourFillTable& cft, std::string& stn_file)
        : sv_(sv), stn_(stn), cft_(cft), stn_file_(stn_file), cs_(controlled_source(sv)), fields_(sv, cs_) {}

    int run() {
        WindowScope scope(IDR_SURVEY_CONFIG_MENU);
        inqwinterror("QCM_Review 107");
        clamp_header(sv_);
        have_centre_ = centroid(sv_, false, ce_, cn_);
        // Cancel gives back everything the editor changes: the header, the
        // transmitters and their outlines, and the stations' and curves'
        // positions, orientations and names.
        const CSLineRecord saved = sv_.CSLine;
        const auto saved_tx = sv_.hCSTx;
        const auto saved_rx = sv_.hCSRx;
        const auto saved_curves = sv_.hMTD;
        if (have_centre_) {
            qcm_initialize(sv_, map_);
            qcm_plot_show(sv_, map_);
        }
        DialogLife dialog(IDD_SURVEY_CONFIG);
        scope.enable(kit::FieldChanged);
        fields_.put();
        kit::put_string(IDF_CFG_MEDIAN_ZXY, median_text("Median phase(Zxy) data = ", sv_.DataStats.MedianZPhz[0]));
        kit::put_string(IDF_CFG_MEDIAN_ZYX, median_text("Median phase(Zyx) data = ", sv_.DataStats.MedianZPhz[1]));
        update();
        offer_zoom();
        kit::dialog_show(kit::Show::Modeless);
        inqwinterror("QCM_Review 243");

        WindowLoop loop;
        loop.redraw = [this] { redraw(); };
        loop.menu = {
            {ID_ZOOM_IN, [this](int& status) { return zoom_in(status); }},
            {ID_ZOOM_ALL, [this](int&) { return after([this] { qcm_zoom_all(map_); }); }},
            {ID_ZOOM_BACK, [this](int&) { return after([this] { qcm_zoom_back(map_); }); }},
        };
        loop.message = [this](const kit::Message& m, int& status) { return message(m, status); };
        const int status = run_window_loop(loop);
        if (status == 2) {
            sv_.CSLine = saved;
            sv_.hCSTx = saved_tx;
            sv_.hCSRx = saved_rx;
            sv_.hMTD = saved_curves;
        }
        if (status == 0)
            for (int w : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 20, 21, 22, 23})
                sv_.CSLine.KeyLevel[static_cast<std::size_t>(w)] = 3;
        kit::select_window(0);
        kit::clear_window();
        inqwinterror("QCM_Review 541");
        return status;
    }

private:
    Survey& sv_;
    StationFile& stn_;
    const ColourFillTable& cft_;
    std::string& stn_file_;
    bool cs_;
    ConfigFields fields_;
    PlanMap map_;
    bool have_centre_ = false;
    double ce_ = 0.0, cn_ = 0.0;

    void redraw() {
        if (have_centre_ && map_.ready) qcm_plot_show(sv_, map_);
    }

    template <class F>
    Next after(F f) {
        f();
        redraw();
        return Next::Stay;
    }

    void update() {
        kit::dialog_select(IDD_SURVEY_CONFIG);
        const CSLineRecord& h = sv_.CSLine;
        kit::put_integer(IDF_CFG_STN_COUNT, station_count(h));
        if (!str_blank(stn_file_) && std::filesystem::exists(std::string(str_trim(stn_file_)))) {
            const std::string path(str_trim(stn_file_));
            kit::put_string(IDF_CFG_STN_FILE, str_cut(path.substr(static_cast<std::size_t>(index_fname(path))), 32));
        } else {
            stn_file_.clear();
            kit::put_string(IDF_CFG_STN_FILE, " ");
        }
        // A missing X azimuth stays missing.
        const long y = is_present(h.XAzimuth) ? std::lround(h.XAzimuth) : 0;
        const auto azimuth = [&](long turn) { return is_present(h.XAzimuth) ? std::to_string((y + turn) % 360) : "*"; };
        if (h.ZPositive == 1) {
            kit::put_string(IDF_CFG_Y_AZIMUTH_TEXT,
                            "Y azimuth = " + azimuth(630) + ", phase(Zxy) should be in third quadrant,");
            kit::put_string(IDF_CFG_QUADRANT_TEXT, "and phase(Zyx) in first quadrant.");
        } else {
            kit::put_string(IDF_CFG_Y_AZIMUTH_TEXT,
                            "Y azimuth = " + azimuth(450) + ", phase(Zxy) should be in first quadrant,");
            kit::put_string(IDF_CFG_QUADRANT_TEXT, "and phase(Zyx) in third quadrant.");
        }
        fields_.put_lengths(have_centre_, ce_, cn_);
        const kit::FieldState utm = h.UTMStn == 1 ? kit::FieldState::Enabled : kit::FieldState::Greyed;
        for (int id : {IDF_CFG_ZONE_LABEL, IDF_CFG_ZONE, IDF_CFG_HEMISPHERE}) kit::set_field_state(id, utm);
        inqwinterror("QCM_Review 398");
    }

    // The main window is not raised for the box: it would cover the dialog.
    Next zoom_in(int& status) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int box = 0;
        IGr_ZoomMouseBox(IDC_ZOOM_BOX, x1, y1, x2, y2, box);
        if (box == MainWindowClosed) {
            status = MainWindowClosed;
            return Next::Leave;
        }
        if (box != 0 || !map_.ready) return Next::Stay;
        const float cx = 0.5f * (x1 + x2), cy = 0.5f * (y1 + y2);
        const float hw = std::max(0.5f * (x2 - x1), 1.0f), hh = std::max(0.5f * (y2 - y1), 0.7f);
        qcm_zoom_in(map_, std::max(cx - hw, PlanPlotLeft), std::max(cy - hh, PlanPlotBottom),
                    std::min(cx + hw, PlanPlotRight), std::min(cy + hh, map_.plot_top()));
        redraw();
        return Next::Stay;
    }

    void read_station_file() {
        kit::dialog_hide();
        std::string path(str_trim(stn_file_));
        MTD_Stn_Read(sv_, stn_, cft_, path);
        stn_file_ = path;
        kit::dialog_select(IDD_SURVEY_CONFIG);
        fields_.put_projection();
        update();
        kit::dialog_show(kit::Show::Modeless);
        have_centre_ = centroid(sv_, true, ce_, cn_);
        if (have_centre_) qcm_initialize(sv_, map_);
        offer_zoom();
        redraw();
    }

    // Zooming needs a map.
    void offer_zoom() const {
        const bool map = have_centre_ && map_.ready;
        for (int id : {ID_ZOOM_IN, ID_ZOOM_ALL, ID_ZOOM_BACK}) kit::set_menu_item_enabled(id, map);
    }

    Next message(const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::FieldChanged: fields_.read(); break;
            case kit::PushButton:
                switch (m.value1) {
                    case IDF_CFG_CONTINUE:
                        fields_.read();
                        status = 0;
                        return Next::Leave;
                    case IDF_CFG_CANCEL: status = 2; return Next::Leave;
                    case IDF_CFG_READ_STN: read_station_file(); break;
                    case IDF_CFG_DEFAULT_ORIENTATION:
                        default_orientation(sv_);
                        redraw();
                        break;
                    default: break;
                }
                break;
            case kit::DialogClosed:
                if (m.value1 == IDD_SURVEY_CONFIG) {
                    status = 2;
                    return Next::Leave;
                }
                break;
            default: return Next::Stay;
        }
        update();
        return Next::Stay;
    }
};

}  // namespace

std::string qcm_zone_label(int k) {
    const int lo = k <= 30 ? 186 - 6 * k : 6 * k - 186;
    const int hi = k <= 30 ? 180 - 6 * k : 6 * k - 180;
    char s[32];
    std::snprintf(s, sizeof s, "%2d  %3d:%3d%c", k, lo, hi, k <= 30 ? 'W' : 'E');
    return s;
}

int QCM_Review(Survey& sv, StationFile& stn, const ColourFillTable& cft, std::string& stn_file) {
    return ConfigWindow(sv, stn, cft, stn_file).run();
}

int CSLine_Dialog00(Survey& sv) {
    clamp_header(sv);
    ConfigFields fields(sv, controlled_source(sv));
    WindowScope scope;
    DialogLife dialog(IDD_SURVEY_CONFIG);
    fields.put();
    kit::dialog_show(kit::Show::Modeless);
    WindowLoop loop;
    loop.window = -1;
    loop.message = [&](const kit::Message& m, int& status) {
        if (m.kind == kit::PushButton && m.value1 == IDF_CFG_CONTINUE) {
            fields.read();
            status = 0;
            return Next::Leave;
        }
        if ((m.kind == kit::PushButton && m.value1 == IDF_CFG_CANCEL) ||
            (m.kind == kit::DialogClosed && m.value1 == IDD_SURVEY_CONFIG)) {
            status = 2;
            return Next::Leave;
        }
        return Next::Stay;
    };
    return run_window_loop(loop);
}

}  // namespace kestrel
