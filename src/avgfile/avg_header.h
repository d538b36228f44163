// The metadata blocks of a sounding file: the line-header block near the top,
// a transmitter block before the first curve of each transmitter and a
// receiver block before every curve. The writers write into a stream their
// caller has opened; every line has no trailing blanks except the first line
// of each block, which holds one blank.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "metadata/mdp_data.h"
#include "survey/cs_line.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The label of an enumeration value (1-based row), limited to the list's
// rows first.
const std::string& avg_enum_label(const std::vector<std::string>& list, int value);
// The factor from the line header's length unit (1 m, 2 ft) to metres, and
// the unit's label.
float avg_length_factor(const CSLineRecord& CSLine);
const std::string& avg_length_label(const CSLineRecord& CSLine);

// The line header as metadata lines; the survey type and the
// capacitive-coupling flag come from the metadata records. Status 0.
int avg_write_csamt_lineheader(const CSLineRecord& CSLine, const MetadataRecords& md, std::ostream& out);
// The block of transmitter iCSTx (0-based position in hCSTx). Status 0, or 1
// for a position outside the transmitters in use (reported, nothing written).
// What the transmitter blocks written so far left in a reader's Tx group.
struct AvgTxKeys {
    int utm_points = 0;  // the corner points it holds, one bit each
    TxKeysHeld keys;     // whether it holds a centre, an azimuth, a length
};
// With `held` (what the Tx group of a reader holds from the blocks before)
// the points, centre, azimuth and length held that this transmitter lacks are
// written missing ("*"), the points in their places among its own, so that
// the transmitter reads back without its neighbour's values.
int AVG_Write_CSAMT_TxHeader(const Survey& sv, int iCSTx, std::ostream& out, AvgTxKeys* held = nullptr);
// What the blocks written so far left in a reader's metadata records. A
// reader keeps a value until a line replaces it, so a receiver block that
// carries no position or contact resistance clears the one an earlier block
// wrote ("*"), or the curve would read back with its neighbour's.
struct AvgBlockState {
    int prev_tx = -1;                               // transmitter of the last block written
    AvgTxKeys tx_keys;                              // what the Tx group holds
    bool gps = false;                               // the Gps group holds a position
    bool cntres = false;                            // the Rx group holds a contact resistance
    bool wire_cap_applied = false;                  // the KESTREL group holds a coupling time constant
    std::array<bool, MTDRecord::NSlots> rx_keys{};  // the receiver block before wrote the key of the slot
};

// The receiver block of one curve. Status 0.
int avg_write_csamt_rxheader(const CSLineRecord& CSLine, const MTDRecord& curve, std::ostream& out,
                             AvgBlockState& state);

}  // namespace kestrel
