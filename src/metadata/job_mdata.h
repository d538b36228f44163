// The Job group: who ran the survey, where and for whom.
#pragma once

#include <array>
#include <string>

#include "metadata/md_keys.h"

namespace kestrel {

struct JobMDRecord {
    enum Slot { LName, LArea, LFor, LBy, LNumber, LDate, LComment, NSlots };

    std::string Name;     // 128 characters
    std::string Area;     // 128
    std::string For;      // 128
    std::string By;       // 128
    std::string Number;   // 16
    std::string Date;     // 16
    std::string Comment;  // 128
    std::array<int, NSlots> KeyLevel{};
    std::array<int, 0> nWarn{};  // the group raises no warnings
};

void job_md_initialize(JobMDRecord& rec, int mode);
// Status 0, or 3 for a keyword the group does not know.
int Job_MD_Read(const MetadataLine& ln, int level, JobMDRecord& rec);

}  // namespace kestrel
