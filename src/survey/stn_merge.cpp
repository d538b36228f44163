/*
 * Fills receiver stations and sounding curves from a StationFile, looking each station up on the
 * line number held in sv.CSLine. Two paths lead in. MTD_Stn_Read loads a file and merges it into
 * receivers and curves, setting their KeyLevel marks on the way; stn_place_receivers finds a file
 * for an export and hands it to stn_refresh_receivers, which leaves those marks alone. Both need a
 * successful Stn_Read first, since the look-ups work on the tables it fills, and both then offer
 * the file's keywords to the line header.
 */
#include "survey/stn_merge.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_write.h"
#include "kit/kit.h"

namespace kestrel {

namespace {

constexpr std::size_t NameWidth = 16;

// The key levels one record's fields take on a successful look-up.
struct Levels {
    // These refer into the record's own KeyLevel array, so an assignment in merge_station changes
    // the record. center_level is a plain value because receivers take level 1 and curves level 2
    // for the same look-up.
    int& center;
    int& hpr;
    int& name;
    int center_level;
};

// The three look-ups for one station number; false when any had no answer.
bool merge_station(const StationFile& stn, double dLine, double rx_stn, Triple& center, std::array<float, 3>& hpr,
                   std::string& name, Levels levels) {
    bool matched = true;
    std::array<int, 2> info{};
    if (stn_get_dxyz(stn, rx_stn, dLine, center, info) == 0)
        levels.center = levels.center_level;
    else
        matched = false;
    // With a flag that is not positive, the record keeps its heading or name and their level, and
    // this does not count as a miss.
    if (stn.iColHeading > 0) {
        if (stn_get_fhpr(stn, rx_stn, dLine, hpr, info) == 0)
            levels.hpr = 2;
        else
            matched = false;
    }
    if (stn.iColName > 0) {
        std::string found;
        if (stn_get_sstnname(stn, rx_stn, dLine, found) == 0) {
            // The look-up fills a local string first, so a failed one cannot touch the record's
            // name.
            name = found.substr(0, NameWidth);
            levels.name = 2;
        } else {
            matched = false;
        }
    }
    return matched;
}

// Takes a station-file keyword into the line header when the file set it and
// the header's value does not come from a higher source.
template <class T>
void offer(int rec, const T& value, T& field, int& level) {
    // rec is the number of the keyword's line, 0 when the file had none, so the defaults set by
    // the reader (WGS84, UTM) are not passed on as if the file had given them. A header level of 2
    // is still replaced, 3 is kept.
    if (rec <= 0 || level > StnKeywordLevel) return;
    field = value;
    level = StnKeywordLevel;
}

}  // namespace

int MTD_Stn_Read(Survey& sv, StationFile& stn, const ColourFillTable& cft, std::string& stn_path) {
    inqwinterror("MTD_Stn_Read 4277");
    CSLineRecord& line = sv.CSLine;
    const std::array<float, 3> hpr = {line.Line_Azimuth, 0.0f, line.ZPositive == 1 ? 0.0f : 180.0f};
    const int status = Stn_Read(stn, cft, stn_path, line.Line_Number, hpr, 1, 0);
    // Stn_Read gives 0 only after finding nStn to be at least 1, so the merge's own status 1 does
    // not arise on this path.
    if (status != 0) return status;

    stn_offer_projection(stn, line);
    return MTD_Stn_Merge(sv, stn);
}

void stn_refresh_receivers(Survey& sv, const StationFile& stn, bool default_heading) {
    const CSLineRecord& line = sv.CSLine;
    for (int i = 0; i < sv.NCSRx; ++i) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(i)];
        std::array<int, 2> info{};
        stn_get_dxyzfhpr(stn, rx.Rx_Stn, line.Line_Number, rx.Rx_Center, rx.Rx_HPR, info);
        stn_get_sstnname(stn, rx.Rx_Stn, line.Line_Number, rx.Stn_Name);
        // Tested after the look-up, so a heading from the file wins. A heading of -90 is kept;
        // only a value below -360 is taken as unknown.
        if (default_heading && rx.Rx_HPR[0] < -360.0f)
            rx.Rx_HPR = {line.XAzimuth, 0.0f, line.ZPositive == 1 ? 0.0f : 180.0f};
    }
}

int stn_place_receivers(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile,
                        const StationFileUse& use) {
    const auto unplaced = [](const CSRxRecord& rx) {
        // One absent coordinate is enough to make a station unplaced.
        return std::any_of(rx.Rx_Center.begin(), rx.Rx_Center.end(), [](double v) { return !is_present(v); });
    };
    // With no receivers none_of is true, so nothing is read unless use.always is set.
    if (!use.always && std::none_of(sv.hCSRx.begin(), sv.hCSRx.begin() + sv.NCSRx, unplaced)) return 0;
    const CSLineRecord& line = sv.CSLine;
    const auto refused = [&](int status) {
        logerr({std::string("A valid *.stn file is required for writing ") + use.files + ".",
                std::string("\"") + use.writer + "\" is aborted."});
        return status;
    };
    // "line12.avg" gives "line12.stn". This name comes first; the earlier pick is looked at only
    // when that file does not exist.
    std::string file = DataFile.substr(0, static_cast<std::size_t>(index_fext(DataFile))) + ".stn";
    if (!std::filesystem::exists(file) && !stn.sSaveChoice.empty()) {
        file = stn.sSaveChoice;
    } else if (!std::filesystem::exists(file) && use.ask) {
        const auto chosen =
            kit::select_file(kit::FileMode::Open, "Select required stn file|*.stn|", "Select required stn file", "");
        if (!chosen) {
            logtext("Stn file import canceled.");
            return refused(1);
        }
        file = *chosen;
        stn.sSaveChoice = file;
    }
    const std::array<float, 3> hpr = {line.Line_Azimuth, 0.0f, line.ZPositive == 1 ? 0.0f : 180.0f};
    // With use.ask false a missing file still gets here: Stn_Read then returns 1 if use.quiet is
    // nonzero and opens its own chooser if it is 0.
    if (const int status = Stn_Read(stn, cft, file, line.Line_Number, hpr, 1, use.quiet); status != 0)
        return refused(status);
    stn_offer_projection(stn, sv.CSLine);
    stn_refresh_receivers(sv, stn, use.default_heading);
    return 0;
}

void stn_offer_projection(const StationFile& stn, CSLineRecord& line) {
    offer(stn.iDatumRec, stn.sDatum, line.Survey_Datum, line.KeyLevel[CSLineRecord::LSurveyDatum]);
    offer(stn.iProjRec, stn.sProj, line.Survey_Proj, line.KeyLevel[CSLineRecord::LSurveyProj]);
    offer(stn.iZoneRec, stn.iUTMZone, line.Survey_UTMZone, line.KeyLevel[CSLineRecord::LSurveyUTMZone]);
}

int MTD_Stn_Merge(Survey& sv, const StationFile& stn) {
    inqwinterror("MTD_Stn_Merge 4317");
    if (stn.nStn < 1) return 1;
    const double dLine = sv.CSLine.Line_Number;
    std::vector<double> unmatched;
    // Several curves can share a station, so each number is kept once: station 100 missing for
    // five curves gives one log line.
    auto note = [&](bool matched, double rx_stn) {
        if (!matched && std::find(unmatched.begin(), unmatched.end(), rx_stn) == unmatched.end())
            unmatched.push_back(rx_stn);
    };

    for (int i = 0; i < sv.NCSRx; ++i) {
        CSRxRecord& rx = sv.hCSRx[i];
        note(merge_station(stn, dLine, rx.Rx_Stn, rx.Rx_Center, rx.Rx_HPR, rx.Stn_Name,
                           {rx.KeyLevel[CSRxRecord::LRxCenter], rx.KeyLevel[CSRxRecord::LRxHPR],
                            rx.KeyLevel[CSRxRecord::LStnName], 1}),
             rx.Rx_Stn);
    }
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& c = sv.hMTD[i];
        note(merge_station(
                 stn, dLine, c.Rx_Stn, c.Rx_Center, c.Rx_HPR, c.Stn_Name,
                 {c.KeyLevel[MTDRecord::LRxCenter], c.KeyLevel[MTDRecord::LRxHPR], c.KeyLevel[MTDRecord::LStnName], 2}),
             c.Rx_Stn);
    }

    for (double s : unmatched)
        logtext("No stn file data for station " + str_write_r8(s, "(F16.3)") + ", its values were left unchanged.");
    logtext("Stn file (east,north,elevation) and optional (heading,pitch,roll) merged with avg file data.");
    return 0;
}

}  // namespace kestrel
