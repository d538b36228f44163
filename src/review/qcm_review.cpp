/*
 * Runs the survey configuration dialog next to a plan map and applies or undoes the edits when it
 * ends. One window object holds references to the caller's survey, so edits go straight into it
 * while the dialog is open, and Cancel works by putting back copies taken at the start. Messages
 * from the kit are turned into field reads, a station file read, the default orientation or an
 * exit status, and after each handled one that does not leave, the derived texts are refreshed.
 * The map is drawn only while some station has a position.
 */
#include "review/qcm_review.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "interaction/igr_util.h"
#include "interaction/review_controls.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "review/qcm_fields.h"
#include "survey/mtd_orientation.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

// The mean position of the stations with both coordinates (on entry only
// those whose position some source gave).
bool centroid(const Survey& sv, bool any_level, double& e, double& n) {
    // The results are written only on success; on false the caller's e and n keep their old
    // values.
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

// A missing median gives a single blank, which empties the field; 785.4 is shown as 785 mrad.
std::string median_text(const char* what, float median) {
    if (!is_present(median)) return " ";
    return std::string(what) + std::to_string(std::lround(median)) + " mrad ";
}

// Holds references only, so the survey, station file, path and flag must outlive it.
class ConfigWindow {
public:
    ConfigWindow(Survey& sv, StationFile& stn, const ColourFillTable& cft, std::string& stn_file, bool& changed)
        : sv_(sv),
          stn_(stn),
          cft_(cft),
          stn_file_(stn_file),
          changed_(changed),
          cs_(qcm_controlled_source(sv)),
          fields_(sv, cs_) {}

    int run() {
        WindowScope scope(IDR_SURVEY_CONFIG_MENU);
        inqwinterror("QCM_Review 107");
        qcm_clamp_header(sv_);
        have_centre_ = centroid(sv_, false, ce_, cn_);
        // Cancel gives back what the editor changes: the header, the
        // transmitters and their outlines, and the stations' and curves'
        // positions and names. The orientations the default button set stay,
        // with the x azimuth and the sense of z they were set from.
        const CSLineRecord saved = sv_.CSLine;
        // Copied before qcm_initialize, which writes computed outlines and their levels into
        // hCSTx; a later copy would keep those after Cancel.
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
        // Modeless, so that the zoom menu on the main window can be used while the dialog is open.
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
        // The copies go back first, then the default orientation is set again, since the restored
        // curves carry the old one. When the main window is closing, with status 3, neither this
        // branch nor the next runs.
        if (status == 2) {
            sv_.CSLine = saved;
            sv_.hCSTx = saved_tx;
            sv_.hCSRx = saved_rx;
            sv_.hMTD = saved_curves;
            if (defaulted_) keep_default_orientation();
        }
        if (status == 0) {
            // Compares with the header as it was on entry, so it needs the copy even though
            // nothing is restored here.
            fields_.raise_levels(saved);
            mtd_follow_default_orientation(sv_);
        }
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
    bool& changed_;
    // Must stay declared before fields_: members are built in this order, and fields_ is given
    // cs_.
    bool cs_;
    ConfigFields fields_;
    PlanMap map_;
    bool have_centre_ = false;
    double ce_ = 0.0, cn_ = 0.0;
    // The header the default button last set the orientations from.
    bool defaulted_ = false;
    // Only its x azimuth and sense of z are used, and only while defaulted_ is true.
    CSLineRecord defaulted_from_;

    void redraw() {
        if (have_centre_ && map_.ready) qcm_plot_show(sv_, map_);
    }

    // Fits a zoom step that returns nothing to the menu's handler form: run it, redraw, stay in
    // the loop.
    template <class F>
    Next after(F f) {
        f();
        redraw();
        return Next::Stay;
    }

    void update() {
        kit::dialog_select(IDD_SURVEY_CONFIG);
        const CSLineRecord& h = sv_.CSLine;
        kit::put_integer(IDF_CFG_STN_COUNT, qcm_station_count(h));
        // A path whose file does not exist is cleared, in the caller's string as well. Otherwise
        // the field shows the file name without its folder, cut to 32 characters.
        if (!str_blank(stn_file_) && std::filesystem::exists(std::string(str_trim(stn_file_)))) {
            const std::string path(str_trim(stn_file_));
            kit::put_string(IDF_CFG_STN_FILE, str_cut(path.substr(static_cast<std::size_t>(index_fname(path))), 32));
        } else {
            stn_file_.clear();
            kit::put_string(IDF_CFG_STN_FILE, " ");
        }
        // A missing X azimuth stays missing.
        const long y = is_present(h.XAzimuth) ? std::lround(h.XAzimuth) : 0;
        // The turns are 270 and 90 degrees plus a full circle, so that a negative azimuth still
        // gives a remainder from 0 to 359: x = -45 with 630 gives 585 % 360 = 225, which is -45 -
        // 90.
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
        // Zone and hemisphere mean something only for UTM stations, so they are grey otherwise.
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
        // Any other nonzero code means there is no box to use, and the view stays as it is.
        if (box != 0 || !map_.ready) return Next::Stay;
        const float cx = 0.5f * (x1 + x2), cy = 0.5f * (y1 + y2);
        // A mere click or a very thin box is opened to at least 2 by 1.4 graphics units about its
        // centre, then cut at the plot frame: a click at x = 10 zooms to 9..11.
        const float hw = std::max(0.5f * (x2 - x1), 1.0f), hh = std::max(0.5f * (y2 - y1), 0.7f);
        qcm_zoom_in(map_, std::max(cx - hw, PlanPlotLeft), std::max(cy - hh, PlanPlotBottom),
                    std::min(cx + hw, PlanPlotRight), std::min(cy + hh, map_.plot_top()));
        redraw();
        return Next::Stay;
    }

    // The reader works on a trimmed copy of the path, and whatever path it leaves there becomes
    // the current one.
    void read_station_file() {
        kit::dialog_hide();
        std::string path(str_trim(stn_file_));
        MTD_Stn_Read(sv_, stn_, cft_, path);
        stn_file_ = path;
        kit::dialog_select(IDD_SURVEY_CONFIG);
        fields_.put_projection();
        // Still uses the centre from before the read. The update that message() runs afterwards
        // shows the separations from the new one.
        update();
        kit::dialog_show(kit::Show::Modeless);
        // Here any present position counts, whatever its level, unlike on entry. Setting up the
        // map again also drops the current zoom.
        have_centre_ = centroid(sv_, true, ce_, cn_);
        if (have_centre_) qcm_initialize(sv_, map_);
        offer_zoom();
        redraw();
    }

    void set_default_orientation() {
        mtd_set_default_orientation(sv_);
        defaulted_ = true;
        // Copied at each press, so after several presses Cancel keeps the header that the last one
        // used.
        defaulted_from_ = sv_.CSLine;
    }

    // After Cancel: the button's orientations, and the line's default that
    // they agree with, as the user chose it.
    void keep_default_orientation() {
        // The header values must be in place before the orientations are set, because these are
        // derived from them. Level 3 marks both values as the user's, and the flag tells the
        // caller that the survey differs in spite of the Cancel.
        CSLineRecord& h = sv_.CSLine;
        h.XAzimuth = defaulted_from_.XAzimuth;
        h.ZPositive = defaulted_from_.ZPositive;
        h.KeyLevel[CSLineRecord::LXAzimuth] = 3;
        h.KeyLevel[CSLineRecord::LZPositive] = 3;
        mtd_set_default_orientation(sv_);
        changed_ = true;
    }

    // Zooming needs a map.
    void offer_zoom() const {
        // Checked again after a station file is read, which can give the survey its first
        // positions.
        const bool map = have_centre_ && map_.ready;
        for (int id : {ID_ZOOM_IN, ID_ZOOM_ALL, ID_ZOOM_BACK}) kit::set_menu_item_enabled(id, map);
    }

    Next message(const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::FieldChanged: fields_.read(); break;
            case kit::PushButton:
                switch (m.value1) {
                    case IDF_CFG_CONTINUE:
                        // Read once more, so that an edit not yet reported as a field change is
                        // taken too.
                        fields_.read();
                        status = 0;
                        return Next::Leave;
                    case IDF_CFG_CANCEL: status = 2; return Next::Leave;
                    case IDF_CFG_READ_STN: read_station_file(); break;
                    case IDF_CFG_DEFAULT_ORIENTATION:
                        // The arrows may have turned, so the map is drawn again; the texts follow
                        // in update() below.
                        set_default_orientation();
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

int QCM_Review(Survey& sv, StationFile& stn, const ColourFillTable& cft, std::string& stn_file, bool& changed) {
    // Becomes true only when a Cancel keeps the button's orientations; after Continue it stays
    // false and status 0 alone tells of the edits.
    changed = false;
    return ConfigWindow(sv, stn, cft, stn_file, changed).run();
}

}  // namespace kestrel
