#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "avgfile/avg_format.h"
#include "avgfile/mde_file.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "kit/kit.h"
#include "survey/cs_line.h"
#include "survey/mtd_txrx.h"

namespace kestrel {
namespace {

// A transmitter station whose metadata lines describe a transmitter (not a
// natural source).
bool describes_transmitter(double stn) { return is_present(stn) && std::fabs(stn) > 0.01; }

// `told`: a refusal was reported already (the last block is entered twice).
void enter_transmitter(Survey& sv, MetadataRecords& md, const TxMDRecord& tx, std::string_view path, bool& told) {
    int status = 0;
    mtd_cstx_update(sv, tx, status);
    if (status == TxRxTableFull) {
        if (told) return;
        told = true;
        logerr(
            {"Mde_Read.WARNING: Data for more than " + std::to_string(MaxCSTx) + " Tx in " + file_name_part(path) + ".",
             "The block of Tx station " + str_write_r8(tx.TrkStn, "(F12.3)") + " is not read."});
        return;
    }
    auto& kept = md.MdeTransmitters;
    const auto same = std::find_if(kept.begin(), kept.end(),
                                   [&](const TxMDRecord& t) { return !avg_station_differs(t.TrkStn, tx.TrkStn); });
    if (same != kept.end())
        *same = tx;
    else
        kept.push_back(tx);
}

// Values that fall back on related keys when the side file does not set them.
void related_defaults(MetadataRecords& md) {
    auto& stn = md.Stn_MD;
    auto& lv = stn.KeyLevel;
    if (lv[StnMDRecord::LBeg] < 1 && lv[StnMDRecord::LTrkBeg] > 0) {
        stn.Beg = stn.TrkBeg;
        lv[StnMDRecord::LBeg] = lv[StnMDRecord::LTrkBeg];
    }
    if (lv[StnMDRecord::LInc] < 1 && lv[StnMDRecord::LTrkInc] > 0) {
        if (std::fabs(stn.TrkInc) < 0.0001) stn.TrkInc = stn.TrkInc < 0.0 ? -1.0 : 1.0;
        stn.Inc = stn.TrkInc;
        lv[StnMDRecord::LInc] = lv[StnMDRecord::LTrkInc];
    }
}

}  // namespace

int mde_read(Survey& sv, MetadataRecords& md, std::istream& in, std::string_view path) {
    md.Tx_MD.KeyLevel[TxMDRecord::LTrkStn] = 0;
    md.MdeTransmitters.clear();
    md.Rx_MD.KeyLevel[RxMDRecord::LHPR] = 0;
    md.Stn_MD.KeyLevel[StnMDRecord::LBeg] = 0;
    md.Stn_MD.KeyLevel[StnMDRecord::LInc] = 0;
    logtext(" ");
    logtext("Scanning " + file_name_part(path));

    // A Tx.TrkStn line starts the next transmitter: the one before it is
    // complete and is entered with its own station. Only stations that a line
    // of the file set describe a transmitter; the group's initial station
    // does not.
    double previous = MissingValueR8;
    bool previous_read = false;
    bool told = false;
    bool controls_noted = false;
    auto& tx = md.Tx_MD;
    std::string buffer;
    int nline = 0;
    const ReadingFile reading(file_name_part(path));
    while (true) {
        ++nline;
        log_state().ReadingLine = nline;
        bool controls = false;
        if (!avg_getline(in, buffer, &controls)) {
            if (in.bad()) {
                auto& msg = MessageLines();
                msg[0] = "ERROR while reading " + std::string(str_trim(file_name_part(path))) + " near line " +
                         std::to_string(nline);
                msg[1] = buffer.substr(0, MessageLength);
                logerr(2, msg);
            }
            break;
        }
        // Each load reads the side file twice: the error file has the note.
        if (controls && !controls_noted) {
            controls_noted = true;
            logerr_file({"WARNING: control characters in " + file_name_part(path) + " were replaced by blanks,",
                         "the first on line " + std::to_string(nline) + "."});
        }
        const std::string_view line = str_rtrim(std::string_view(buffer).substr(0, AvgLineLength));
        if (line.size() >= 3) {
            const std::string_view text = str_ladjust(line);
            const char c = text[0];
            if (c != '!' && c != '\\' && c != '/' && c != '"') mdp_from_mde(md, nline, text, LevelMde);
        }
        if (avg_station_differs(tx.TrkStn, previous)) {
            if (previous_read && describes_transmitter(previous)) {
                const double next = tx.TrkStn;
                tx.TrkStn = previous;
                enter_transmitter(sv, md, tx, path, told);
                tx.TrkStn = next;
            }
            previous = tx.TrkStn;
            previous_read = tx.KeyLevel[TxMDRecord::LTrkStn] > 0;
        }
    }
    if (previous_read && describes_transmitter(previous)) enter_transmitter(sv, md, tx, path, told);

    related_defaults(md);
    csline_from_md(sv.CSLine, md.Job_MD, md.Survey_MD, md.Line_MD, md.Stn_MD, md.Rx_MD, md.Unit_MD);
    // Without an orientation of the receivers the line's x azimuth falls back
    // on the line azimuth: a default, which neither the receivers take as an
    // orientation the file gave nor a save writes as the line's.
    CSLineRecord& line = sv.CSLine;
    if (md.Rx_MD.KeyLevel[RxMDRecord::LHPR] < 1 && md.Line_MD.KeyLevel[LineMDRecord::LAzimuth] > 0 &&
        line.KeyLevel[CSLineRecord::LXAzimuth] < 1)
        line.XAzimuth = md.Line_MD.Azimuth;
    // A natural source is no transmitter to describe.
    if (tx.KeyLevel[TxMDRecord::LTrkStn] > 0 && describes_transmitter(tx.TrkStn))
        enter_transmitter(sv, md, tx, path, told);
    return 0;
}

int mde_read(Survey& sv, MetadataRecords& md, std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        const std::string name = path.substr(static_cast<std::size_t>(index_fname(path)));
        const auto chosen = kit::select_file(kit::FileMode::Open, "Select optional *.mde|*.mde|",
                                             "Select optional *.mde file or select Cancel button", name);
        if (!chosen || str_blank(*chosen)) return -1;
        path = *chosen;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        auto& msg = MessageLines();
        msg[0] = "ERROR while reading " + std::string(str_trim(file_name_part(path))) + " near line 1";
        msg[1] = path;
        logerr(2, msg);
        return 0;
    }
    return mde_read(sv, md, in, path);
}

}  // namespace kestrel
