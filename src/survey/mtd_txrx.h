// Searching, extending and rebuilding the transmitter and receiver-station
// tables.
#pragma once

#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "metadata/tx_mdata.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Status of the searches and updates.
inline constexpr int TxRxFound = 0;
inline constexpr int TxRxAppended = 1;
inline constexpr int TxRxTableFull = 2;

// Position of the transmitter at station stn (within 10 ulp), appended when
// new. status 0 found, 1 appended, 2 table full: the entry is refused with a
// message through logerr ("...ERROR: ... table full") and -1 is
// returned; nothing is overwritten.
int mtd_cstx_search(Survey& sv, double stn, int& status);
// Finds or appends the transmitter of the Tx metadata record and takes its
// type, length, centre, azimuth and corner points under the level rule.
// Result and status as mtd_cstx_search.
int mtd_cstx_update(Survey& sv, const TxMDRecord& Tx_MD, int& status);
// Transmitter type code (1 Natural, 2 Bipole, 3 Loop) of a type text;
// status 0 recognised, 1 not (code 2).
int mtd_cstxtype(std::string_view text, int& status);
// The receiver table by transmitter and station, for a run of look-ups in
// which the table changes only through the two functions below (a load's
// read, the rebuild from the curves): each look-up then costs log n rather
// than a walk of the table, and gives the same entry (the first match).
class CSRxIndex {
public:
    // The first entry of transmitter itx within tol of stn; -1 none. Entries
    // the index has not seen (a table filled before it started) are taken in
    // first.
    int find(const Survey& sv, double stn, int itx, double tol);
    void insert(int entry, int itx, double stn);
    // Entry i's station, as the index knows it, becomes stn.
    void move(int entry, int itx, double stn);

private:
    std::multimap<std::pair<int, double>, int> by_station_;
    std::vector<std::pair<int, double>> key_of_;  // per entry
    int seen_ = 0;                                // entries taken in
};

// Position of the station entry of receiver station stn (within 10 ulp) and
// transmitter itx, appended when new. Result and status as mtd_cstx_search.
// With an index, the table must have changed since it started only through
// calls given the same index.
int mtd_csrx_search(Survey& sv, double stn, int itx, int& status, CSRxIndex* index = nullptr);
// Builds the station entry of curve j (station within 100 ulp). Result and
// status as mtd_cstx_search; the index as above.
int mtd_csrx_update(Survey& sv, int j, int& status, CSRxIndex* index = nullptr);
// The UTM zone of a station's position, negative south of the equator, as
// the station update sets an unset survey zone.
int mtd_utm_zone(double lat, double lon);
// Drops the transmitters whose station no curve has, the others keeping
// their order; the entries freed take their initial values again. Every
// curve's iCSTx becomes its station's entry, and so does every station
// entry's; a station entry of a dropped transmitter gets -1 (a rebuild of
// the tables, mtd_txrx_list_reset, makes it whole).
void mtd_cstx_drop_unused(Survey& sv);
// Rebuilds both tables from the curves and sorts the stations. Status 1 when
// there are no curves, else that of mtd_sort_hcsrx (or 2 when a table
// refused an entry).
int mtd_txrx_list_reset(Survey& sv);
// Sorts hCSRx and dRxStn by client station number and carries every curve's
// iCSRx along. Status 1 when there are no stations, else 0.
int mtd_sort_hcsrx(Survey& sv);

}  // namespace kestrel
