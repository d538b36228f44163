/*
 * Reads the program's own flag and time constant from metadata lines, and writes the flag back as
 * a key and value. There is no record, key table or source level: the caller owns both variables,
 * and a search within the keyword picks the one to set.
 */
#include "metadata/klr_data.h"

#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

constexpr std::string_view FlagKey = "KESTREL.WCC_Correction";

}  // namespace

void klr_md_initialize(bool& WCC_Correction, float& WireCapApplied) {
    WCC_Correction = false;
    WireCapApplied = 0.0f;
}

int klr_md_read(const MetadataLine& ln, bool& WCC_Correction, float& WireCapApplied) {
    int status = 0;
    // The search text is upper case, so this relies on sKeyword being upper case already;
    // klr_md_write converts its keyword itself.
    if (ln.sKeyword.find("WCC_CORRECTION") != std::string_view::npos)
        fld_to_l4(ln.nline, ln.line, ln.fld(0), ln.key(), false, WCC_Correction, status);
    else if (ln.sKeyword.find("WIRECAPAPPLIED") != std::string_view::npos)
        fld_to_r4(ln.nline, ln.line, ln.fld(0), ln.key(), 0.0f, WireCapApplied, status);
    // Turns a missing time constant into 0, also on lines that did not set it.
    if (!is_present(WireCapApplied)) WireCapApplied = 0.0f;
    return 0;
}

int klr_md_write(std::string_view keyword, bool WCC_Correction, std::string& name, std::string& value) {
    if (str_upcase(keyword).find("WCC_CORRECTION") != std::string::npos) {
        name = FlagKey;
        value = str_write_l4(WCC_Correction);
    }
    return 0;
}

int KLR_to_MdRecords(bool WCC_Correction, int& count, std::vector<std::string>& sName,
                     std::vector<std::string>& sValue) {
    const std::size_t capacity = std::min(sName.size(), sValue.size());
    // The negative test must come before the cast, which would turn -1 into a huge number. With 10
    // entries a count of 8 passes and 9 is refused.
    if (count < 0 || static_cast<std::size_t>(count) + 2 > capacity) {
        logerr({"KLR_to_MdRecords.ERROR: Not enough room left in sName(:) & sValue(:) buffers."});
        return -1;
    }
    sName[count] = FlagKey;
    sValue[count] = str_write_l4(WCC_Correction);
    ++count;
    return 0;
}

}  // namespace kestrel
