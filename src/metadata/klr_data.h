// The program's own metadata group "KESTREL": the flag WCC_Correction (the
// capacitive-coupling correction has been applied) and, per curve,
// WireCapApplied (the time constant its data were corrected for).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "metadata/md_keys.h"

namespace kestrel {

void klr_md_initialize(bool& WCC_Correction, float& WireCapApplied);
// A keyword holding "WCC_CORRECTION" sets the flag from the first field
// (Yes/No, True/False, 1/0; "*" gives false), one holding "WIRECAPAPPLIED"
// the time constant ("*" gives 0); any other keyword is ignored. There is
// no source level: the last line read wins. Status 0.
int klr_md_read(const MetadataLine& ln, bool& WCC_Correction, float& WireCapApplied);
// The flag's (key, value) texts for a keyword holding "WCC_CORRECTION".
int klr_md_write(std::string_view keyword, bool WCC_Correction, std::string& name, std::string& value);
// Appends ("KESTREL.WCC_Correction", Yes/No) to the record buffers when at
// least two entries are free; else reports it and returns -1.
int KLR_to_MdRecords(bool WCC_Correction, int& count, std::vector<std::string>& sName,
                     std::vector<std::string>& sValue);

}  // namespace kestrel
