// A survey loaded from sounding-file text the way the load sequence loads
// one: metadata initialised, line survey, table sizing, partial metadata
// reset, then the reader for the chosen line.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "avgfile/avg_count.h"
#include "avgfile/avg_read.h"
#include "metadata/mdp_data.h"
#include "support/kit_fixture.h"
#include "survey/cs_line.h"
#include "survey/mtd_data.h"
#include "survey/mtd_setup.h"

namespace kestrel::testing {

class AvgFileTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        mdp_initialize(md);
        fresh_survey();
    }

    void fresh_survey() {
        csline_initialize(sv.CSLine);
        mtd_initialize_linelist(sv);
        mtd_initialize_hcstx(sv);
    }

    int count(const std::string& text) {
        std::istringstream in(text);
        return AVG_Count(sv, md, in, "test.avg");
    }

    // Line survey, then the read of line `iline` (0-based); the status of
    // the first step that fails.
    int load(const std::string& text, int iline = 0) {
        if (int st = count(text); st != 0) return st;
        sv.iLine = iline;
        if (int st = mtd_allocate_hmtd(sv); st != 0) return st;
        mdp_initialize_md(md, 0);
        std::istringstream in(text);
        return AVG_Read(sv, md, in, "test.avg", sv.LineList.sLineName[static_cast<std::size_t>(iline)]);
    }

    const MTDRecord& curve(int j) const { return sv.hMTD.at(static_cast<std::size_t>(j)); }

    Survey sv;
    MetadataRecords md;
};

}  // namespace kestrel::testing
