#include <string>

#include "avgfile/avg_dplus.h"
#include "avgfile/avg_station.h"
#include "avgfile/avg_write.h"
#include "avgfile/avg_write_legacy.h"
#include "avgfile/mde_file.h"
#include "export/edi_export.h"
#include "export/em_csv.h"
#include "export/mare_export.h"
#include "export/ubc_file.h"
#include "export/z_file.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "shell/mtd_io.h"

namespace kestrel {

namespace {

constexpr std::size_t LogLineLength = 80;
constexpr std::size_t BaseNameLength = 64;

// The folder of the data file with its last separator, blank when the
// separator is the path's first character or there is none.
std::string output_folder(const std::string& path) {
    const int n = index_filedir(path);
    return n > 1 ? path.substr(0, static_cast<std::size_t>(n)) : std::string{};
}

std::string base_name_of(const std::string& path) {
    const auto begin = static_cast<std::size_t>(index_fname(path));
    const auto end = static_cast<std::size_t>(index_fext(path));
    std::string name = end > begin ? path.substr(begin, end - begin) : std::string{};
    if (name.size() > BaseNameLength) name.resize(BaseNameLength);
    return name;
}

// The writers in their fixed order; the first non-zero status ends the chain.
int write_outputs(Program& p, const std::string& folder) {
    RunState& run = p.run;
    // Writable: the exports rewrite station positions and the line header.
    Survey& sv = p.survey;
    const OutputFormatSwitches& sw = p.output_formats;
    const std::string base = run.DataFile.substr(0, static_cast<std::size_t>(index_fext(run.DataFile)));
    const std::string title(str_rtrim(run.OutputTitle));
    int status = 0;

    if (sw.Edi && (status = EDI_Write(sv, p.edi, p.datums, p.stations, p.colours, run.DataFile)) != 0) return status;
    if (run.StaticsChanged == 1) {
        const StaticCorrectionRecord& sc = sv.StaticCorrection;
        if (sc.Stale) {
            logtext(" ");
            logtext("Static-correction file not written: a station of the line has no single");
            logtext("static correction since stations were joined; run a filter again first.");
        } else {
            status = STC_Write(base + ".stc", title, sv.NCSRx, sv.dRxStn, sc.StnFreqN, sc.StnSResN);
            if (status != 0) return status;
            run.StaticsChanged = 0;
        }
    }
    if (sw.Avg && (status = AVG_Write_CSAMT(sv, p.md, base + ".avg", title)) != 0) return status;
    if (sw.LegacyAvg && (status = Avg_Write_CSAMT0(sv, base + "o.avg", title)) != 0) return status;
    if (sw.AvgByStn && (status = Avg_Write_CSAMT_by_Stn(sv, p.md, folder, title)) != 0) return status;
    if (sv.DPlusSettings.DPlusDone != 0 && (status = Avg_Write_DPlus(sv, p.md, base + "dp.avg", title)) != 0)
        return status;
    if (sv.DPlusSettings.PSDone != 0 && (status = Avg_Write_PS(sv, p.md, base + "ps.avg", title)) != 0) return status;
    if (sw.ZcrZsr) {
        if ((status = z_write_csamt(base + ".zcr", sv, z_title_block_a(run.DataFile), 0)) != 0) return status;
        if ((status = z_write_csamt(base + ".zsr", sv, z_title_block_b(title, avg_title_date()), 1)) != 0)
            return status;
    }
    if (sw.UpdateMde && (status = Mde_Update(sv, base + ".mde")) != 0) return status;
    if (sw.Ubc && (status = ubc_write(sv, p.stations, p.colours, run.DataFile)) != 0) return status;
    if (sw.Mare2dem && (status = dat_write(sv, p.mare2dem, p.stations, p.colours, run.DataFile)) != 0) return status;
    if (sw.EmCsv && (status = csem_write_csv(sv, p.stations, p.colours, run.DataFile, base + "EM.csv")) != 0)
        return status;
    return 0;
}

}  // namespace

int put_data(Program& p) {
    RunState& run = p.run;
    logtext_reset();

    const std::string folder = output_folder(run.DataFile);
    std::string base_name = base_name_of(run.DataFile);
    int status = FileOutput_Dialog(base_name, p.output_formats);
    if (status != 0) return status;

    run.DataFile = folder + std::string(str_trim(base_name)) + ".avg";
    // A station file picked in an earlier save is asked for again.
    p.stations.sSaveChoice.clear();
    status = write_outputs(p, folder);
    if (status != 0) return status;
    run.DataChanged = 0;

    logtext(" ");
    std::string done = "Have saved data for " + str_write_i4(p.survey.NCSRx) + " stations.";
    if (done.size() > LogLineLength) done.resize(LogLineLength);
    logtext(done);
    return 0;
}

}  // namespace kestrel
