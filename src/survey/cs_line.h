// The line header: its reset, its merge from the metadata group records, its
// (key, value) metadata records and those of a transmitter, the choice of
// the survey line, and the station-scale update.
#pragma once

#include <string>
#include <vector>

#include "metadata/job_mdata.h"
#include "metadata/line_mdata.h"
#include "metadata/rx_mdata.h"
#include "metadata/stn_mdata.h"
#include "metadata/survey_mdata.h"
#include "metadata/unit_mdata.h"
#include "survey/mtd_data.h"

namespace kestrel {

// (key, value) metadata record buffers of a fixed size; count entries in use.
struct MdRecordBuffers {
    std::vector<std::string> sName;   // keys, 32 characters
    std::vector<std::string> sValue;  // values, 256 characters
    int count = 0;

    explicit MdRecordBuffers(int size) : sName(size), sValue(size) {}
    int size() const { return static_cast<int>(sName.size()); }
    int free() const { return size() - count; }
    void append(std::string name, std::string value);
};

// Resets the line header. Status 0.
int csline_initialize(CSLineRecord& CSLine);
// Merges the group records into the line header by source level. Status 0.
int csline_from_md(CSLineRecord& CSLine, const JobMDRecord& Job_MD, const SurveyMDRecord& Survey_MD,
                   const LineMDRecord& Line_MD, const StnMDRecord& Stn_MD, const RxMDRecord& Rx_MD,
                   const UnitMDRecord& Unit_MD);
// Copies the line header back into the group records under the same level
// rule (a header field goes where its level reaches the group's). Status 0.
int csline_to_md(const CSLineRecord& CSLine, JobMDRecord& Job_MD, SurveyMDRecord& Survey_MD, LineMDRecord& Line_MD,
                 StnMDRecord& Stn_MD, RxMDRecord& Rx_MD, UnitMDRecord& Unit_MD);
// Completes missing values of the two station numberings (receiver start and
// increment, client start and increment; "missing" is at or below
// MissingTestR8): a missing start from the other numbering or both 0, a
// missing or near-zero increment from the other or both 1, then the
// receiver values into missing client values.
void mtd_stnscale_check(double& trk_beg, double& trk_inc, double& beg, double& inc);
// Appends the line header's pairs. Status 0, -1 when the buffers lack room
// for all the pairs that could be written (nothing written).
int CSLine_to_MdRecords(const CSLineRecord& CSLine, MdRecordBuffers& buf);
// Which of a transmitter's centre, azimuth and length the blocks written so
// far gave. A reader keeps a value until a line replaces it, so a block that
// lacks one of them writes it missing ("*").
struct TxKeysHeld {
    bool center = false, azimuth = false, length = false;
};
// Whether a key the transmitter has (`given`) or lacks is written missing,
// and the key held from now on when given.
bool tx_key_written_missing(bool given, bool* held);
// Appends a transmitter's pairs; u is the length unit (1 m, 2 ft). With
// `held`, a centre, azimuth or length it lacks that a block before gave is
// written missing. Status as CSLine_to_MdRecords.
int CSTx_to_MdRecords(const CSTxRecord& tx, int u, MdRecordBuffers& buf, TxKeysHeld* held = nullptr);
// Lets the user choose the survey line (dialog 132) when the file holds more
// than one; sets sv.iLine. Status 0 chosen, 1 no line, 2 Cancel (also the
// dialog's close box).
int MTD_Select_Line_Dialog(Survey& sv);
// Fills the station numbering of Stn_MD and the line header from the data
// and computes the median dipole length and station spacing. Status 0, 1
// when there are no curves or no stations.
int mtd_stnscale_update(Survey& sv, const UnitMDRecord& Unit_MD, StnMDRecord& Stn_MD);

}  // namespace kestrel
