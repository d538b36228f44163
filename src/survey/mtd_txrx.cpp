/*
 * Keeps the transmitter and receiver tables of a survey and the indices that tie curves, receivers
 * and transmitters together. Entries are found by station number within a small tolerance and
 * appended when absent; a receiver entry is identified by its station together with its
 * transmitter. Details from curves and transmitter blocks are merged by key level, where a lower
 * level does not displace a higher one. A full rebuild resolves a curve's transmitter first, then
 * its receiver, then sorts the receivers and redirects the curves' indices. CSRxIndex speeds up
 * the receiver lookup during such a build and must follow each change of an entry's station or
 * transmitter.
 */
#include "survey/mtd_txrx.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "numerics/utm_math.h"
#include "survey/mtd_statics_carry.h"

namespace kestrel {

namespace {

// Station numbers are equal when they differ by less than `ulps` spacings
// of the station searched for.
double station_tolerance(double s, double ulps) { return ulps * float_spacing(s); }

// Returns the lowest matching entry, or -1.
int find_cstx(const Survey& sv, double stn) {
    const double tol = station_tolerance(stn, 10.0);
    for (int n = 0; n < sv.NCSTx; ++n)
        if (std::abs(sv.hCSTx[n].Tx_TrkStn - stn) < tol) return n;
    return -1;
}

// Appends a transmitter entry for station stn, or refuses it when the table
// is full. The refusal goes to the error file: the reader that met the
// transmitter tells the user, once, where its data are left out.
int append_cstx(Survey& sv, double stn, std::string_view proc, int& status) {
    if (sv.NCSTx >= MaxCSTx) {
        status = TxRxTableFull;
        logerr_file({std::string(proc) + ".ERROR: more than " + str_write_i4(MaxCSTx) + " transmitters.",
                     "The data of transmitter station " + str_write_r8(stn, "(F12.3)") + " are dropped."});
        return -1;
    }
    status = TxRxAppended;
    // Just the station is filled in; the other fields keep what the slot held. Slots given up must
    // therefore be reset, as mtd_cstx_drop_unused does.
    const int n = sv.NCSTx++;
    sv.hCSTx[n].Tx_TrkStn = stn;
    return n;
}

bool csrx_matches(const CSRxRecord& rx, double stn, int itx, double tol) {
    return rx.iCSTx == itx && std::abs(rx.Rx_TrkStn - stn) < tol;
}

// Both ways return the lowest matching entry number, so passing an index changes the speed and not
// the result.
int find_csrx(const Survey& sv, double stn, int itx, double ulps, CSRxIndex* index) {
    const double tol = station_tolerance(stn, ulps);
    if (index) return index->find(sv, stn, itx, tol);
    for (int i = 0; i < sv.NCSRx; ++i)
        if (csrx_matches(sv.hCSRx[i], stn, itx, tol)) return i;
    return -1;
}

int append_csrx(Survey& sv, double stn, int itx, std::string_view proc, int& status) {
    if (sv.NCSRx >= static_cast<int>(sv.hCSRx.size())) {
        status = TxRxTableFull;
        logerr({std::string(proc) + ".ERROR: more than " + str_write_i4(static_cast<int>(sv.hCSRx.size())) +
                    " receiver stations.",
                "The data of receiver station " + str_write_r8(stn, "(F12.3)") + " are dropped."});
        return -1;
    }
    status = TxRxAppended;
    const int i = sv.NCSRx++;
    sv.hCSRx[i].Rx_TrkStn = stn;
    sv.hCSRx[i].iCSTx = itx;
    return i;
}

// Unit 1 applies when no length unit was given; otherwise the unit is forced into 1 to 2 to stay
// inside the factor table.
double length_factor(const CSLineRecord& line) {
    const int u = line.KeyLevel[CSLineRecord::LUnitLength] > 0 ? std::clamp(line.Unit_Length, 1, 2) : 1;
    return LengthUnitFactorR8[u - 1];
}

}  // namespace

int mtd_cstx_search(Survey& sv, double stn, int& status) {
    status = TxRxFound;
    const int n = find_cstx(sv, stn);
    if (n >= 0) return n;
    return append_cstx(sv, stn, "mtd_cstx_search", status);
}

// Removes transmitters that no curve refers to. new_pos first marks the used entries with 0 and
// then holds their new positions: with the middle one of three unused it ends as 0, -1, 1.
void mtd_cstx_drop_unused(Survey& sv) {
    std::vector<int> new_pos(static_cast<std::size_t>(sv.NCSTx), -1);
    for (int j = 0; j < sv.NMTD; ++j) {
        const int n = find_cstx(sv, sv.hMTD[j].Tx_TrkStn);
        if (n >= 0) new_pos[static_cast<std::size_t>(n)] = 0;
    }
    int kept = 0;
    for (int n = 0; n < sv.NCSTx; ++n) {
        if (new_pos[static_cast<std::size_t>(n)] < 0) continue;
        new_pos[static_cast<std::size_t>(n)] = kept;
        // kept does not exceed n, so the move down cannot overwrite an entry still to be read.
        sv.hCSTx[kept++] = sv.hCSTx[n];
    }
    for (int n = kept; n < sv.NCSTx; ++n) sv.hCSTx[n] = CSTxRecord::initial(n);
    sv.NCSTx = kept;
    // Searches the compacted table, so NCSTx has to be lowered first. Receivers hold no
    // transmitter station of their own to search by and are translated through new_pos, a dropped
    // transmitter becoming -1.
    for (int j = 0; j < sv.NMTD; ++j) sv.hMTD[j].iCSTx = find_cstx(sv, sv.hMTD[j].Tx_TrkStn);
    for (int i = 0; i < sv.NCSRx; ++i) {
        int& itx = sv.hCSRx[i].iCSTx;
        itx = itx >= 0 && itx < static_cast<int>(new_pos.size()) ? new_pos[static_cast<std::size_t>(itx)] : -1;
    }
}

// Looks for a type name anywhere in the first eight characters, ignoring case; the first name in
// table order wins. Without a match it returns 2 with status 1, so callers must check the status
// to tell this from a real type 2.
int mtd_cstxtype(std::string_view text, int& status) {
    status = 1;
    const std::string head = str_upcase(text.substr(0, std::min<std::size_t>(text.size(), 8)));
    for (int t = 0; t < 3; ++t) {
        if (head.find(str_rtrim(sTxTypeUp[t])) != std::string::npos) {
            status = 0;
            return t + 1;
        }
    }
    return 2;
}

int mtd_cstx_update(Survey& sv, const TxMDRecord& Tx_MD, int& status) {
    status = TxRxFound;
    const double f = length_factor(sv.CSLine);
    int n = find_cstx(sv, Tx_MD.TrkStn);
    if (n < 0) n = append_cstx(sv, Tx_MD.TrkStn, "mtd_cstx_update", status);
    if (n < 0) return n;

    CSTxRecord& tx = sv.hCSTx[n];
    tx.Tx_TrkStn = Tx_MD.TrkStn;

    int type_status = 0;
    int type = mtd_cstxtype(Tx_MD.Type, type_status);
    // An unrecognised type is chosen from the sign of the station: above zero gives 2, zero or
    // below gives 1.
    if (type_status != 0) type = Tx_MD.TrkStn > 0.0 ? 2 : 1;
    tx.Tx_Type = type;
    tx.KeyLevel[CSTxRecord::LTxType] = 2;

    const auto& ml = Tx_MD.KeyLevel;
    auto& kl = tx.KeyLevel;
    // A value given missing ("*", as a save writes one this transmitter lacks
    // that a block before gave) leaves the entry as it was.
    const auto takes = [&](int group_level, int entry_level, bool present) {
        // Equal levels replace, so the later of two blocks wins; a block at level 1 leaves an
        // entry at level 2 alone. At level 0 even a missing value is taken, which is possible just
        // while the entry is at level 0 too.
        return group_level >= entry_level && (present || group_level == 0);
    };
    if (takes(ml[TxMDRecord::LLengthX], kl[CSTxRecord::LTxLength], is_present(Tx_MD.Length[0]))) {
        tx.Tx_Length = Tx_MD.Length[0];
        kl[CSTxRecord::LTxLength] = ml[TxMDRecord::LLengthX];
    }
    const bool center = is_present(Tx_MD.Center[0]) && is_present(Tx_MD.Center[1]) && is_present(Tx_MD.Center[2]);
    if (takes(ml[TxMDRecord::LCenter], kl[CSTxRecord::LTxCenter], center)) {
        tx.Tx_Center = Tx_MD.Center;
        kl[CSTxRecord::LTxCenter] = ml[TxMDRecord::LCenter];
    }
    if (takes(ml[TxMDRecord::LAzimuth], kl[CSTxRecord::LTxAzimuth], is_present(Tx_MD.Azimuth))) {
        tx.Tx_Azimuth = Tx_MD.Azimuth;
        kl[CSTxRecord::LTxAzimuth] = ml[TxMDRecord::LAzimuth];
    } else if (ml[TxMDRecord::LHPR] >= kl[CSTxRecord::LTxAzimuth]) {
        tx.Tx_Azimuth = Tx_MD.HPR[0];
        kl[CSTxRecord::LTxAzimuth] = ml[TxMDRecord::LHPR];
    }

    const int npoint = std::min(Tx_MD.nTxUTM, CSTxRecord::MaxTxPoint);
    // Points count from 1 in Tx_MD.UTM, whose element 0 is not used here, and from 0 in the entry.
    // nTxPoint becomes the number of the last point accepted.
    for (int p = 1; p <= npoint; ++p) {
        const int group_level = ml[TxMDRecord::LUTM0 + p];
        int& entry_level = kl[CSTxRecord::LTxUTM1 + p - 1];
        if (group_level >= entry_level) {
            tx.Tx_UTM[p - 1] = Tx_MD.UTM[p];
            entry_level = group_level;
            tx.nTxPoint = p;
        }
    }

    // A corner given as missing is none.
    const auto given = [&](int p) {
        const Triple& t = tx.Tx_UTM[static_cast<std::size_t>(p)];
        return kl[CSTxRecord::LTxUTM1 + p] > 0 && is_present(t[0]) && is_present(t[1]) && is_present(t[2]);
    };
    if (given(0) && given(1) && tx.nTxPoint == 2) {
        const double dx = tx.Tx_UTM[1][0] - tx.Tx_UTM[0][0];
        const double dy = tx.Tx_UTM[1][1] - tx.Tx_UTM[0][1];
        const double dz = tx.Tx_UTM[1][2] - tx.Tx_UTM[0][2];
        const double h2 = dx * dx + dy * dy;
        // Corners this close horizontally give no dependable direction, so the length and azimuth
        // taken above stand.
        if (h2 > 1.0) {
            // No longer than the length key takes, which a save writes and
            // the next load reads when it has no two corners to work from.
            tx.Tx_Length = static_cast<float>(std::min(std::sqrt(h2 + dz * dz) * f, TxMDRecord::MaxLength));
            // The angle runs from the second coordinate axis towards the first: dx = 300 and dy =
            // 400 give 36.87 degrees, and with dz = 0 a length of 500 times f. Level 2 then keeps
            // lower-level values from replacing the result.
            tx.Tx_Azimuth = static_cast<float>(std::atan2(dx, dy) * 57.29578);
            kl[CSTxRecord::LTxLength] = 2;
            kl[CSTxRecord::LTxAzimuth] = 2;
        }
    }
    return n;
}

// First adds table entries that have no key yet, with seen_ remembering how far earlier calls got.
// Keys sort by transmitter and then station, so the candidates form one short run. The run
// includes its end values, hence the stricter csrx_matches test, and the lowest entry number is
// chosen because key order is not table order.
int CSRxIndex::find(const Survey& sv, double stn, int itx, double tol) {
    for (; seen_ < sv.NCSRx; ++seen_) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(seen_)];
        if (static_cast<int>(key_of_.size()) <= seen_ || key_of_[static_cast<std::size_t>(seen_)].first < 0)
            insert(seen_, rx.iCSTx, rx.Rx_TrkStn);
    }
    int first = -1;
    const auto end = by_station_.upper_bound({itx, stn + tol});
    for (auto it = by_station_.lower_bound({itx, stn - tol}); it != end; ++it)
        if ((first < 0 || it->second < first) && csrx_matches(sv.hCSRx[it->second], stn, itx, tol)) first = it->second;
    return first;
}

void CSRxIndex::insert(int entry, int itx, double stn) {
    // Slots skipped over by the resize get -1 as transmitter, which find reads as having no key.
    if (static_cast<int>(key_of_.size()) <= entry) key_of_.resize(static_cast<std::size_t>(entry) + 1, {-1, 0.0});
    key_of_[static_cast<std::size_t>(entry)] = {itx, stn};
    by_station_.emplace(std::pair(itx, stn), entry);
}

// Re-keys an entry whose station or transmitter changes. The entry must have been keyed before, or
// at() throws.
void CSRxIndex::move(int entry, int itx, double stn) {
    const std::pair<int, double> old = key_of_.at(static_cast<std::size_t>(entry));
    if (old == std::pair(itx, stn)) return;
    // Several entries may share a key, so the one with this entry number is erased. The loop must
    // stop there, since the erased iterator cannot be advanced.
    for (auto [it, end] = by_station_.equal_range(old); it != end; ++it)
        if (it->second == entry) {
            by_station_.erase(it);
            break;
        }
    insert(entry, itx, stn);
}

int mtd_csrx_search(Survey& sv, double stn, int itx, int& status, CSRxIndex* index) {
    status = TxRxFound;
    int i = find_csrx(sv, stn, itx, 10.0, index);
    if (i < 0) {
        i = append_csrx(sv, stn, itx, "mtd_csrx_search", status);
        if (i >= 0 && index) index->insert(i, itx, stn);
    }
    if (i < 0) return i;
    CSRxRecord& rx = sv.hCSRx[i];
    // The entry adopts the exact station searched for, which may differ within the tolerance, so
    // its key has to move along.
    if (index) index->move(i, itx, stn);
    rx.Rx_TrkStn = stn;
    rx.KeyLevel[CSRxRecord::LRxTrkStn] = 1;
    rx.iCSTx = itx;
    return i;
}

// Southern latitudes give a negative zone: zone 56 becomes -56 at latitude -33 and stays 56 on the
// equator.
int mtd_utm_zone(double lat, double lon) {
    const int zone = zone_of_longitude(lon);
    return lat < 0.0 ? -zone : zone;
}

int mtd_csrx_update(Survey& sv, int j, int& status, CSRxIndex* index) {
    status = TxRxFound;
    const MTDRecord& rec = sv.hMTD[j];
    // The curve's iCSTx must already be set, as it is part of the match. The tolerance is ten
    // times that of mtd_csrx_search.
    int i = find_csrx(sv, rec.Rx_TrkStn, rec.iCSTx, 100.0, index);
    if (i < 0) {
        i = append_csrx(sv, rec.Rx_TrkStn, rec.iCSTx, "mtd_csrx_update", status);
        if (i >= 0 && index) index->insert(i, rec.iCSTx, rec.Rx_TrkStn);
    }
    if (i < 0) return i;

    CSRxRecord& rx = sv.hCSRx[i];
    if (index) index->move(i, rec.iCSTx, rec.Rx_TrkStn);
    const auto& cl = rec.KeyLevel;
    auto& kl = rx.KeyLevel;
    rx.Rx_TrkStn = rec.Rx_TrkStn;
    kl[CSRxRecord::LRxTrkStn] = cl[MTDRecord::LRxTrkStn];

    // A curve at the same level as the entry replaces its value, so among equals the last curve
    // processed wins.
    auto take = [&](int curve_word, int entry_word) {
        if (cl[curve_word] < kl[entry_word]) return false;
        kl[entry_word] = cl[curve_word];
        return true;
    };
    if (take(MTDRecord::LRxStn, CSRxRecord::LRxStn)) rx.Rx_Stn = rec.Rx_Stn;
    if (take(MTDRecord::LStnName, CSRxRecord::LStnName)) rx.Stn_Name = rec.Stn_Name;
    if (take(MTDRecord::LGpsLatLon, CSRxRecord::LGpsLatLon)) {
        rx.Gps_Lat = rec.Gps_Lat;
        rx.Gps_Lon = rec.Gps_Lon;
        CSLineRecord& line = sv.CSLine;
        // Only a position somebody gave names a zone.
        const bool given =
            cl[MTDRecord::LGpsLatLon] >= 1 && std::abs(rec.Gps_Lat) <= 90.0 && std::abs(rec.Gps_Lon) <= 180.0;
        // The first curve with a usable position sets the zone; raising the level keeps later
        // curves from changing it.
        if (given && line.KeyLevel[CSLineRecord::LSurveyUTMZone] < 1) {
            line.KeyLevel[CSLineRecord::LSurveyUTMZone] = 1;
            line.Survey_UTMZone = mtd_utm_zone(rec.Gps_Lat, rec.Gps_Lon);
        }
    }
    if (take(MTDRecord::LRxCenter, CSRxRecord::LRxCenter)) rx.Rx_Center = rec.Rx_Center;
    if (take(MTDRecord::LRxHPR, CSRxRecord::LRxHPR)) rx.Rx_HPR = rec.Rx_HPR;

    rx.iCSTx = rec.iCSTx;
    // The link ignores key levels: if two curves of one type share an entry, the later one holds
    // the slot.
    if (rec.ZCmp >= 1 && rec.ZCmp <= MaxZType) rx.iMTD[rec.ZCmp - 1] = j;

    const int length_level = cl[MTDRecord::LRxLength];
    // The curve's type decides which dipole its length describes: the first for xx and xy types,
    // the second for yx and yy types, both for Zvec and Zdet.
    switch (rec.ZCmp) {
        case Zxx:
        case Zxy:
        case Zxxr:
        case Zxyr:
        case Rxxr:
        case Rxyr:
            if (length_level >= kl[CSRxRecord::LDipoleLength1]) {
                rx.DipoleLength[0] = rec.Rx_Length;
                kl[CSRxRecord::LDipoleLength1] = length_level;
            }
            break;
        case Zyx:
        case Zyy:
        case Zyxr:
        case Zyyr:
        case Ryxr:
        case Ryyr:
            if (length_level >= kl[CSRxRecord::LDipoleLength2]) {
                rx.DipoleLength[1] = rec.Rx_Length;
                kl[CSRxRecord::LDipoleLength2] = length_level;
            }
            break;
        case Zvec:
        case Zdet:
            if (length_level >= kl[CSRxRecord::LDipoleLength1]) {
                rx.DipoleLength = {rec.Rx_Length, rec.Rx_Length};
                kl[CSRxRecord::LDipoleLength1] = length_level;
                kl[CSRxRecord::LDipoleLength2] = length_level;
            }
            break;
        default: break;
    }
    return i;
}

int mtd_txrx_list_reset(Survey& sv) {
    // Must be taken before the table is cleared, because it reads the old station order and the
    // curves' old iCSRx.
    const StaticsCarry statics(sv);
    // Start from reset entries so that no link to a curve of the previous
    // build survives, even when no curve is left to build from.
    for (int i = 0; i < sv.NCSRx; ++i) sv.hCSRx[i] = CSRxRecord{};
    sv.NCSRx = 0;
    if (sv.NMTD < 1) return 1;
    int refused = 0;
    double last_tx = MissingValueR8;
    int itx = -1;
    CSRxIndex index;
    for (int j = 0; j < sv.NMTD; ++j) {
        MTDRecord& rec = sv.hMTD[j];
        int status = 0;
        // Neighbouring curves of one transmitter reuse the last lookup. If that transmitter was
        // refused, itx stays -1 for them as well, and refused remembers it because status is reset
        // for each curve.
        if (std::abs(rec.Tx_TrkStn - last_tx) > 0.001) {
            last_tx = rec.Tx_TrkStn;
            itx = mtd_cstx_search(sv, last_tx, status);
            if (status == TxRxTableFull) refused = TxRxTableFull;
        }
        rec.iCSTx = itx;
        rec.iCSRx = mtd_csrx_update(sv, j, status, &index);
        if (status == TxRxTableFull) refused = TxRxTableFull;
    }
    const int status = mtd_sort_hcsrx(sv);
    // Has to follow the sort, since the values are put back through the curves' final iCSRx.
    statics.restore(sv);
    return refused != 0 ? refused : status;
}

// Orders the receivers by Rx_Stn, not by the Rx_TrkStn they are matched on, and leaves dRxStn in
// the same order. Entry numbers change here, so a CSRxIndex built earlier no longer fits.
int mtd_sort_hcsrx(Survey& sv) {
    const int n = sv.NCSRx;
    if (n < 1) return 1;
    if (n == 1) {
        sv.dRxStn[0] = sv.hCSRx[0].Rx_Stn;
        return 0;
    }
    logtext(" ");
    logtext("Sorting station list from low to high.");
    for (int i = 0; i < n; ++i) sv.dRxStn[i] = sv.hCSRx[i].Rx_Stn;
    std::vector<int> perm(n);
    heapsort_r8(n, sv.dRxStn, perm);
    reorder_r8(n, perm, sv.dRxStn);
    std::vector<CSRxRecord> old(sv.hCSRx.begin(), sv.hCSRx.begin() + n);
    std::vector<int> new_pos(n);
    // perm[i] is the old position of the entry now at i, and new_pos is its inverse. Stations 30,
    // 10, 20 give perm 1, 2, 0 and new_pos 2, 0, 1, so a curve that pointed to entry 0 now points
    // to 2.
    for (int i = 0; i < n; ++i) {
        sv.hCSRx[i] = std::move(old[perm[i]]);
        new_pos[perm[i]] = i;
    }
    // Carry every curve's station index through the permutation.
    for (int j = 0; j < sv.NMTD; ++j) {
        int& irx = sv.hMTD[j].iCSRx;
        if (irx >= 0 && irx < n) irx = new_pos[irx];
    }
    return 0;
}

}  // namespace kestrel
