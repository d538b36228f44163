// One curve's header and the metadata group records, either way, key by key
// under the source-level rule: a value goes where its level reaches the level
// already held there.
#pragma once

#include "metadata/mdp_data.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The group records into the curve's header: the dipole length of the
// curve's Z type (the y dipole for Zyx and Zyy, else the x dipole) and the
// first two channels. An unset survey UTM zone is set from the curve's
// position when somebody gave it. Status 0, 1 when the curve has no Z type
// (nothing copied).
int mtd_from_md_records(MTDRecord& curve, MetadataRecords& md);
// The curve's header back into the group records. Status 0, 1 when the
// curve has no Z type (nothing copied).
int mtd_to_md_records(const MTDRecord& curve, GpsMDRecord& Gps_MD, StnMDRecord& Stn_MD, TxMDRecord& Tx_MD,
                      RxMDRecord& Rx_MD, ChMDRecord& Ch_MD);

}  // namespace kestrel
