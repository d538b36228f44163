/*
 * Reads a Job line into a JobMDRecord through the key table alone, as each key is a text cut to
 * the width in its row.
 */
#include "metadata/job_mdata.h"

namespace kestrel {

namespace {

using R = JobMDRecord;

const MdKey<R> JobKeys[] = {
    text_key<R>("NAME", R::LName, &R::Name, 128),
    text_key<R>("AREA", R::LArea, &R::Area, 128),
    text_key<R>("FOR", R::LFor, &R::For, 128),
    text_key<R>("BY", R::LBy, &R::By, 128),
    text_key<R>("NUMBER", R::LNumber, &R::Number, 16),
    text_key<R>("DATE", R::LDate, &R::Date, 16),
    text_key<R>("COMMENT", R::LComment, &R::Comment, 128),
};

}  // namespace

// There are no counters to carry over, so the mode makes no difference.
void job_md_initialize(JobMDRecord& rec, int /*mode*/) { rec = JobMDRecord{}; }

int Job_MD_Read(const MetadataLine& ln, int level, JobMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(JobKeys, ln.sKeyword);
    if (!row) return 3;
    // Text rows keep the default warn of -1, so read_plain_key does not index the empty nWarn.
    return read_plain_key(*row, "Job_MD_Read.WARNING:", ln, level, rec, rec.KeyLevel, rec.nWarn);
}

}  // namespace kestrel
