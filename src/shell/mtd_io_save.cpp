/*
 * Turns one save command into a chain of file writers. put_data marks the save as running and
 * hands over to save_sequence, which asks for the base name and formats, puts the new name in
 * run.DataFile and only then has the list of writers built, since their file names derive from it.
 * write_outputs runs that list until a writer returns a non-zero status. The change flags in
 * RunState are cleared only behind successful writes, so a cancelled or failed save leaves
 * DataChanged as it was.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
#include "shell/file_commands.h"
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
    // A name that is all extension has begin equal to end and gives a blank base name; the test
    // also keeps the unsigned subtraction from wrapping.
    std::string name = end > begin ? path.substr(begin, end - begin) : std::string{};
    if (name.size() > BaseNameLength) name.resize(BaseNameLength);
    return name;
}

// One writer of the save sequence: what it writes, as the log names it.
struct SaveStep {
    std::string files;
    std::function<int()> write;
};

// The writers the switches and the survey call for, in their fixed order.
std::vector<SaveStep> chosen_writers(Program& p, const std::string& folder) {
    RunState& run = p.run;
    // Writable: the exports rewrite station positions and the line header.
    Survey& sv = p.survey;
    const OutputFormatSwitches& sw = p.output_formats;
    // The extension is cut off the name save_sequence has just set: "out/L1.avg" gives the base
    // "out/L1", and from it "out/L1.stc" or "out/L1o.avg".
    const std::string base = run.DataFile.substr(0, static_cast<std::size_t>(index_fext(run.DataFile)));
    const std::string name = file_name_part(base);
    const std::string title(str_rtrim(run.OutputTitle));
    const std::string& data_file = run.DataFile;

    // The writers run after this function has returned, so each captures its strings by value.
    // Only the program and its members, which outlive the list, are captured by reference.
    std::vector<SaveStep> steps;
    if (sw.Edi)
        steps.push_back({"the SEG EDI files", [&p, &sv, data_file] {
                             return EDI_Write(sv, p.edi, p.datums, p.stations, p.colours, data_file);
                         }});
    if (run.StaticsChanged == 1)
        steps.push_back({name + ".stc", [&run, &sv, base, title] {
                             const StaticCorrectionRecord& sc = sv.StaticCorrection;
                             // Status 0 lets the writers after this one go on, while
                             // StaticsChanged stays 1, so the next save tries the
                             // static-correction file again.
                             if (sc.Stale) {
                                 logtext(" ");
                                 logtext("Static-correction file not written: a station of the line has no single");
                                 logtext("static correction since stations were joined; run a filter again first.");
                                 return 0;
                             }
                             const int status =
                                 STC_Write(base + ".stc", title, sv.NCSRx, sv.dRxStn, sc.StnFreqN, sc.StnSResN);
                             // Cleared at once, not at the end of the chain: the file is on disk
                             // even when a later writer fails.
                             if (status == 0) run.StaticsChanged = 0;
                             return status;
                         }});
    if (sw.Avg)
        steps.push_back(
            {name + ".avg", [&p, &sv, base, title] { return AVG_Write_CSAMT(sv, p.md, base + ".avg", title); }});
    if (sw.LegacyAvg)
        steps.push_back({name + "o.avg", [&sv, base, title] { return Avg_Write_CSAMT0(sv, base + "o.avg", title); }});
    if (sw.AvgByStn)
        steps.push_back({"the station-by-station .avg files",
                         [&p, &sv, folder, title] { return Avg_Write_CSAMT_by_Stn(sv, p.md, folder, title); }});
    // This and the next step follow what has been computed for the survey, not a switch of the
    // dialog.
    if (sv.DPlusSettings.DPlusDone != 0)
        steps.push_back(
            {name + "dp.avg", [&p, &sv, base, title] { return Avg_Write_DPlus(sv, p.md, base + "dp.avg", title); }});
    if (sv.DPlusSettings.PSDone != 0)
        steps.push_back(
            {name + "ps.avg", [&p, &sv, base, title] { return Avg_Write_PS(sv, p.md, base + "ps.avg", title); }});
    if (sw.ZcrZsr) {
        // Two steps rather than one, so that the log can tell a failed .zcr from a failed .zsr;
        // when the first fails, the second is listed as not written.
        steps.push_back({name + ".zcr", [&sv, base, data_file] {
                             return z_write_csamt(base + ".zcr", sv, z_title_block_a(data_file), 0);
                         }});
        steps.push_back({name + ".zsr", [&sv, base, title] {
                             return z_write_csamt(base + ".zsr", sv, z_title_block_b(title, avg_title_date()), 1);
                         }});
    }
    if (sw.UpdateMde) steps.push_back({name + ".mde", [&sv, base] { return Mde_Update(sv, base + ".mde"); }});
    if (sw.Ubc)
        steps.push_back({"the UBC E3DMT data file",
                         [&p, &sv, data_file] { return ubc_write(sv, p.stations, p.colours, data_file); }});
    if (sw.Mare2dem)
        steps.push_back({"the MARE2DEM data and profile files",
                         [&p, &sv, data_file] { return dat_write(sv, p.mare2dem, p.stations, p.colours, data_file); }});
    if (sw.EmCsv)
        steps.push_back({name + "EM.csv", [&p, &sv, base, data_file] {
                             return csem_write_csv(sv, p.stations, p.colours, data_file, base + "EM.csv");
                         }});
    return steps;
}

// The writers in their order; the first non-zero status ends the chain, and
// the log names what the failed writer and the ones after it did not write.
int write_outputs(Program& p, const std::string& folder) {
    const std::vector<SaveStep> steps = chosen_writers(p, folder);
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        // Writers already done are not undone by a later failure: if the third of five fails, two
        // files stand, the third is named as failed and the last two as not written.
        const int status = step->write();
        if (status == 0) continue;
        logtext(" ");
        // Status 2 from a writer is reported as a cancel, any other non-zero status as a failure;
        // both end the chain.
        logtext(status == 2 ? "The save was cancelled at " + step->files + "."
                            : "The save stopped: writing " + step->files + " failed.");
        for (auto later = step + 1; later != steps.end(); ++later) logtext("Not written: " + later->files);
        logtext("The changed data are still marked as not saved.");
        return status;
    }
    return 0;
}

// Marks a save as under way for its life.
class SaveRunning {
public:
    explicit SaveRunning(SaveProgress& progress) : progress_(progress) { progress_.running = true; }
    // The destructor clears the flag on every way out of the save, an exception included.
    ~SaveRunning() { progress_.running = false; }
    // A copy would clear the flag at its own end while the save was still running.
    SaveRunning(const SaveRunning&) = delete;
    SaveRunning& operator=(const SaveRunning&) = delete;

private:
    SaveProgress& progress_;
};

int save_sequence(Program& p) {
    RunState& run = p.run;
    logtext_reset();

    const std::string folder = output_folder(run.DataFile);
    std::string base_name = base_name_of(run.DataFile);
    int status = FileOutput_Dialog(base_name, p.output_formats);
    // Leaving here keeps DataFile, the station choice and both change flags as they were.
    if (status != 0) return status;

    // The folder is taken from the old path, so a new base name stays beside the data file:
    // "out/L1.avg" with the name " L2 " becomes "out/L2.avg".
    run.DataFile = folder + std::string(str_trim(base_name)) + ".avg";
    // A station file picked in an earlier save is asked for again.
    p.stations.sSaveChoice.clear();
    status = write_outputs(p, folder);
    if (status != 0) return status;
    // Reached only when every chosen writer returned 0.
    run.DataChanged = 0;

    logtext(" ");
    std::string done = "Have saved data for " + str_write_i4(p.survey.NCSRx) + " stations.";
    if (done.size() > LogLineLength) done.resize(LogLineLength);
    logtext(done);
    return 0;
}

}  // namespace

int put_data(Program& p) {
    int status = 0;
    {
        // The inner scope ends the guard before end_asked is looked at, so error_box_cancel is
        // called with running already false. The exchange resets the request as it reads it, so it
        // cannot carry over into the next save.
        const SaveRunning running(p.saving);
        status = save_sequence(p);
    }
    // Cancel in an "ERROR" box of this save asked for the end of the run.
    if (std::exchange(p.saving.end_asked, false)) error_box_cancel(p);
    return status;
}

}  // namespace kestrel
