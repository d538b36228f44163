#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <vector>

#include "avgfile/avg_format.h"
#include "avgfile/mde_file.h"
#include "base/atomic_save.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "survey/cs_line.h"

namespace kestrel {

namespace {

constexpr std::size_t KeyTextWidth = 32;

std::string upper_cut(std::string_view text) { return str_upcase(text.substr(0, KeyTextWidth)); }

// A key of what a transmitter block describes, upper case after its alias: station, type, centre,
// length, azimuth, heading or a point (Tx.XYZn, Tx.Pointn, Tx.UTMn or a legacy name of one). The
// transmitter blocks of a rewrite describe the transmitters whole, so an old line of such a key would
// attach to the last block on the next load, or declare a transmitter the survey no longer has.
bool is_tx_block_key(std::string_view key) {
    if (!key.starts_with("TX.")) return false;
    const std::string_view keyword = key.substr(3);
    for (std::string_view described : {"TRKSTN", "STN", "TYPE", "CENTER", "LENGTH", "AZIMUTH", "XAZIMUTH", "HPR"})
        if (keyword.starts_with(described)) return true;
    return keyword.find("XYZ") != std::string_view::npos || keyword.find("POINT") != std::string_view::npos ||
           keyword.find("UTM") != std::string_view::npos;
}

// Writes the records and notes their keys (upper case) in `written`.
void write_records(std::ostream& out, const MdRecordBuffers& buf, std::set<std::string, std::less<>>& written) {
    for (int k = 0; k < buf.count; ++k) {
        const std::string_view name = str_trim(buf.sName[static_cast<std::size_t>(k)]);
        out << '$' << name << " = " << str_trim(buf.sValue[static_cast<std::size_t>(k)]) << '\n';
        written.insert(str_upcase(name));
    }
}

}  // namespace

bool mde_keep_line(std::string_view line, const std::set<std::string, std::less<>>& written, bool tx_blocks) {
    const std::string_view text = str_trim(line);
    const std::size_t L = text.size();
    if (str_rtrim(line).size() < 3) return false;
    // 1-based positions: d the first key character, e the "=", c the ":" of a prefix.
    const std::size_t dollar = text.substr(0, 4).find('$');
    const std::size_t d = dollar == std::string_view::npos ? 1 : dollar + 2;
    const std::size_t eq = text.find('=');
    const std::size_t e = eq == std::string_view::npos ? 0 : eq + 1;
    const std::size_t colon = text.find(':');
    std::size_t c = colon == std::string_view::npos ? 0 : colon + 1;
    if (e > 0 && c > e) c = 0;

    if (e + 1 < d || e + 1 > L) return false;
    if (c > d + 1) {
        const std::string prefix = upper_cut(text.substr(d - 1, c - d));
        return prefix.find("KESTREL", 1) == std::string::npos;
    }
    // Only a key that the rewrite writes again is replaced; every other old
    // line stays, whatever its key.
    const std::string key(mdp_alias_lookup(str_upcase(str_trim(text.substr(d - 1, e - d)))));
    if (written.contains(key)) return false;
    if (tx_blocks && is_tx_block_key(key)) return false;
    return true;
}

bool mde_write(const Survey& sv, std::istream* old, std::string_view path, std::ostream& out, int& status) {
    MdRecordBuffers buf(36);
    std::set<std::string, std::less<>> written;
    status = CSLine_to_MdRecords(sv.CSLine, buf);
    write_records(out, buf, written);
    // In station order: the table's order follows the blocks of the file read,
    // which a save of the sounding file puts in its own order.
    std::vector<int> order(static_cast<std::size_t>(std::max(sv.NCSTx, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sv.hCSTx[static_cast<std::size_t>(a)].Tx_TrkStn < sv.hCSTx[static_cast<std::size_t>(b)].Tx_TrkStn;
    });
    TxKeysHeld held;
    for (const int j : order) {
        buf.count = 0;
        CSTx_to_MdRecords(sv.hCSTx[static_cast<std::size_t>(j)], sv.CSLine.Unit_Length, buf, &held);
        write_records(out, buf, written);
    }
    if (old == nullptr) return true;

    std::string buffer;
    int nline = 0;
    while (true) {
        ++nline;
        if (!avg_getline(*old, buffer)) {
            if (!old->bad()) return true;
            // The old lines past this point would be lost: the file is left as it was.
            auto& msg = MessageLines();
            msg[0] = "Mde_Update.ERROR";
            msg[1] =
                "while reading " + std::string(str_trim(file_name_part(path))) + " near line " + std::to_string(nline);
            msg[2] = buffer.substr(0, MessageLength);
            logerr(3, msg);
            return false;
        }
        const std::string_view line = std::string_view(buffer).substr(0, AvgLineLength);
        if (mde_keep_line(line, written, sv.NCSTx > 0)) out << str_trim(line) << '\n';
    }
}

int Mde_Update(const Survey& sv, const std::string& path) {
    if (str_blank(path)) return 1;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    std::ifstream old;
    if (exists) {
        old.open(path, std::ios::binary);
        if (!old) {
            auto& msg = MessageLines();
            msg[0] = "ERROR while trying to open";
            msg[1] = path;
            logerr(2, msg);
            return 1;
        }
        logtext(" ");
        logtext("Updating CSAMT/AMT modes in");
        logtext(path);
    } else {
        logtext("Writing tavro modes into " + file_name_part(path));
    }

    int status = 0;
    bool read_failed = false;
    std::string error;
    const int saved = atomic_save(
        path,
        [&](std::ostream& out) {
            read_failed = !mde_write(sv, exists ? &old : nullptr, path, out, status);
            return !read_failed;
        },
        error);
    if (saved != 0 && read_failed) return 1;
    if (saved != 0) {
        auto& msg = MessageLines();
        msg[0] = "Mde_Update.ERROR";
        msg[1] = error.empty() ? "while writing " + path : error;
        logerr(2, msg);
        return 1;
    }
    return status;
}

}  // namespace kestrel
