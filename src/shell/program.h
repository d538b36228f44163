// Everything the main program keeps for the run: the run state handed to the
// commands, the survey in memory, the metadata records, the colour table, the
// station file, the datum list and the dialog settings of the shell's own
// commands, which last until the program ends.
#pragma once

#include "corrections/h1d_review.h"
#include "corrections/wcc_correct.h"
#include "export/edi_file.h"
#include "export/mare_file.h"
#include "interaction/cft_data.h"
#include "metadata/mdp_data.h"
#include "numerics/utm_data.h"
#include "review/curve_lists.h"
#include "review/pcrv_page.h"
#include "review/qcs_review.h"
#include "review/sync_review.h"
#include "shell/run_state.h"
#include "survey/mtd_data.h"
#include "survey/mtd_edit.h"
#include "survey/stn_file.h"

namespace kestrel {

// The formats of the save's output-format dialog, each 0 or 1; the last
// choice made with "Continue" holds for the rest of the run.
struct OutputFormatSwitches {
    int Avg = 1;        // "<base>.avg"
    int LegacyAvg = 0;  // "<base>o.avg"
    int AvgByStn = 0;   // one sounding file per station
    int ZcrZsr = 0;     // "<base>.zcr" and "<base>.zsr"
    int Edi = 0;        // SEG EDI files
    int Ubc = 0;        // UBC E3DMT data file
    int Mare2dem = 0;   // MARE2DEM data and profile files
    int EmCsv = 0;      // "<base>EM.csv"
    int UpdateMde = 1;  // rewrite of "<base>.mde"
};

// What Review Data keeps between its views and its calls: the curve and the
// station last reviewed (0-based), the view that ran last, and each view's own
// state.
struct ReviewState {
    int curve = 0;
    int station = 0;
    int last_view = ReviewPseudosection;
    PseudosectionReview pseudosection;
    CurveReview curves;  // the curve and station views
};

// Settings of the natural-source and controlled-source merge.
struct NscsMergeSettings {
    float NSCutoff = 256.0f;  // Hz: natural-source points at or below it are kept
    float CSCutoff = 128.0f;  // Hz: controlled-source points at or above it are kept
    int Freeze = 1;           // the static-corrected resistivity becomes the observed one
};

// A save under way, and whether Cancel in an "ERROR" box asked during it for
// the end of the run, which waits until the save is over.
struct SaveProgress {
    bool running = false;
    bool end_asked = false;
};

struct Program {
    RunState run;
    SaveProgress saving;
    Survey survey;
    MetadataRecords md;
    ColourFillTable colours;
    StationFile stations;
    DatumList datums;
    OutputFormatSwitches output_formats;
    NscsMergeSettings merge;
    AutoSkipCriteria autoskip;
    ReviewState review;
    PlotCurvesState plot_curves;
    EdiSettings edi;
    EMDataSettings mare2dem;
    SyncReview sync;
    HFieldReview hfield;
    CapacitiveCoupling coupling;
};

}  // namespace kestrel
