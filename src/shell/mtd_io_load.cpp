#include <string>
#include <utility>

#include "avgfile/avg_count.h"
#include "avgfile/avg_format.h"
#include "avgfile/avg_read.h"
#include "avgfile/mde_file.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "kit/kit.h"
#include "metadata/klr_data.h"
#include "shell/mtd_io.h"
#include "survey/cs_line.h"
#include "survey/mtd_dplus.h"
#include "survey/mtd_orientation.h"
#include "survey/mtd_setup.h"
#include "survey/mtd_sort.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"

namespace kestrel {

namespace {

constexpr std::size_t LogLineLength = 80;

// Phases (mrad) of a Zxy curve whose Z axis points down, exclusive bounds.
constexpr float DownPhaseLow = -785.4f;
constexpr float DownPhaseHigh = 2356.2f;

bool in_down_quadrant(float phase) { return phase > DownPhaseLow && phase < DownPhaseHigh; }

void reset_survey(Survey& sv, MetadataRecords& md) {
    mdp_initialize_md(md, 1);
    klr_md_initialize(md.WCC_Correction, md.WireCapApplied);
    mtd_initialize_linelist(sv);
    csline_initialize(sv.CSLine);
    mtd_initialize_hcstx(sv);
    sv.NCSTx = 0;
    sv.NCSRx = 0;
    sv.NMTD = 0;
    sv.nDataFreq = 0;
}

// The first pass over the side file; its status decides the second pass.
int first_mde_pass(Survey& sv, MetadataRecords& md, std::string& mde_file) {
    const int status = mde_read(sv, md, mde_file);
    if (status > 0) logerr({"WARNING: error while reading", mde_file.substr(index_fname(mde_file))});
    return status;
}

}  // namespace

void get_data_renumber(Survey& sv, const StnMDRecord& Stn_MD) {
    double trk_beg = Stn_MD.TrkBeg;
    double trk_inc = Stn_MD.TrkInc;
    double beg = Stn_MD.Beg;
    double inc = Stn_MD.Inc;
    // Completed, so that neither start is missing and neither increment is 0.
    avg_stnscale_check(trk_beg, trk_inc, beg, inc);
    const double ratio = inc / trk_inc;
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        const int j = c.iCSRx;
        if (j < 0 || j >= sv.NCSRx) break;
        c.Rx_Stn = (c.Rx_TrkStn - trk_beg) * ratio + beg;
        c.KeyLevel[MTDRecord::LRxStn] = c.KeyLevel[MTDRecord::LRxTrkStn];
        if (str_blank(c.Stn_Name)) {
            c.Stn_Name = str_write_r8(c.Rx_Stn, "(F16.3)");
            c.KeyLevel[MTDRecord::LStnName] = c.KeyLevel[MTDRecord::LRxStn];
        }
        // The entry numbered and named as its curve, as the rebuild of the
        // table after averaging leaves it (which a single curve skips).
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        rx.Rx_Stn = c.Rx_Stn;
        rx.Stn_Name = c.Stn_Name;
        sv.dRxStn[static_cast<std::size_t>(j)] = c.Rx_Stn;
        c.Rx_Center = rx.Rx_Center;
        c.Rx_HPR = rx.Rx_HPR;
        // The station's levels, not a raised one: a position or heading
        // that nobody gave is not written as if a file had given it.
        c.KeyLevel[MTDRecord::LRxCenter] = rx.KeyLevel[CSRxRecord::LRxCenter];
        c.KeyLevel[MTDRecord::LRxHPR] = rx.KeyLevel[CSRxRecord::LRxHPR];
    }
}

void get_data_zpositive(Survey& sv) {
    // A sense of z that a file (the roll of the receivers' orientation) or
    // the user gave is kept: the data decide only when nobody gave it.
    if (sv.CSLine.KeyLevel[CSLineRecord::LZPositive] > 0) return;
    const float zxy = sv.DataStats.MedianZPhz[0];
    const float zyx = sv.DataStats.MedianZPhz[1];
    if (is_present(zxy))
        sv.CSLine.ZPositive = in_down_quadrant(zxy) ? 2 : 1;
    else if (is_present(zyx))
        sv.CSLine.ZPositive = in_down_quadrant(zyx) ? 1 : 2;
}

int get_data(Survey& sv, MetadataRecords& md, const std::string& file) {
    // The side file and the sounding file are read in two passes: each
    // warning is given once.
    const ReportOnce once;
    logtext_reset();
    logtext("Reading data files.");

    reset_survey(sv, md);

    std::string mde_file = file.substr(0, static_cast<std::size_t>(index_fext(file))) + ".mde";
    const int mde_status = first_mde_pass(sv, md, mde_file);

    // The file is read once: the line survey keeps its text for the read.
    int status = 0;
    AvgFileText text;
    {
        const kit::BusyCursor busy;
        status = AVG_Count(sv, md, file, text);
    }
    if (status != 0) return status;

    if (sv.LineList.nLines > 1) {
        status = MTD_Select_Line_Dialog(sv);
        if (status != 0) return status;
    } else {
        sv.iLine = 0;
    }

    // The rest asks nothing but in a message: a box shows the arrow while it waits.
    const kit::BusyCursor busy;
    status = mtd_allocate_hmtd(sv);
    if (status != 0) return status;

    mdp_initialize_md(md, 0);
    if (mde_status == 0) mde_read(sv, md, mde_file);

    status = AVG_Read(sv, md, std::move(text), file, sv.LineList.sLineName[static_cast<std::size_t>(sv.iLine)]);
    if (status != 0) return status;

    mtd_stnscale_update(sv, md.Unit_MD, md.Stn_MD);
    get_data_renumber(sv, md.Stn_MD);

    status = mtd_average(sv);
    if (status != 0) return status;
    mtd_spline(sv);

    if (!is_present(sv.CSLine.XAzimuth) && is_present(sv.CSLine.Line_Azimuth))
        sv.CSLine.XAzimuth = sv.CSLine.Line_Azimuth;
    get_data_zpositive(sv);
    mtd_follow_default_orientation(sv);
    mtd_dplus_initalize(sv);

    sv.DPlusSettings.PSDone = 0;
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[static_cast<std::size_t>(i)].PS_nFreq = 0;

    status = mtd_sync_sres(sv);

    logtext(" ");
    std::string done = "Have input data for " + str_write_i4(sv.NCSRx) + " stations.";
    if (done.size() > LogLineLength) done.resize(LogLineLength);
    logtext(done);
    return status;
}

}  // namespace kestrel
