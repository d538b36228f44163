// "Use OKAPI *ARS.csv File" from the main menu on a loaded line (stations 1000
// and 1050 in the client numbering).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

// Starts both tests from the same loaded survey of four curves, Zxy and Zyx at each of two
// stations. The cancelled side-file chooser has to be queued before get_data, which asks for it
// during the load.
class ArsCommand : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        no_side_file();
        p->run.DataFile = write_survey("survey.avg", testing::two_station_text());
        ASSERT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
    }
    // Throws when no curve matches, so a wrong station or type stops the test instead of comparing
    // some other record.
    const MTDRecord& curve(double stn, int zcmp) const {
        for (int i = 0; i < p->survey.NMTD; ++i) {
            const MTDRecord& c = p->survey.hMTD[i];
            if (c.Rx_Stn == stn && c.ZCmp == zcmp) return c;
        }
        throw std::logic_error("no curve of type " + std::to_string(zcmp));
    }
    std::unique_ptr<Program> p = std::make_unique<Program>();
    // Starts at a value neither test expects, so a command that never sets it fails the check.
    int ErrorFlag = -1;
};

TEST_F(ArsCommand, ShiftsTheListedStationAndMarksTheDataChanged) {
    write_text(dir() / "line1ARS.csv", "Station,ARes.Shift.TM,ARes.Shift.TE\n1050,4.0,0.5\n");
    // Held as float copies, because curve() returns references into the survey that the command
    // then changes.
    const float zxy1000 = curve(1000.0, Zxy).SRes[0];
    const float zxy1050 = curve(1050.0, Zxy).ARes_mag[0];
    const float zyx1050 = curve(1050.0, Zyx).ARes_mag[0];
    ui().answer_file(path("line1ARS.csv"));
    dispatch_command(*p, ID_ARS_CORRECTION, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 1);
    EXPECT_EQ(curve(1000.0, Zxy).SRes[0], zxy1000);
    EXPECT_FLOAT_EQ(curve(1050.0, Zxy).SRes[0], zxy1050 / 4.0f);
    // The shift divides: TM 4.0 leaves a quarter of Zxy, and TE 0.5 doubles Zyx.
    EXPECT_FLOAT_EQ(curve(1050.0, Zyx).SRes[0], zyx1050 * 2.0f);
}

TEST_F(ArsCommand, CancelLeavesTheCurves) {
    const float zxy1050 = curve(1050.0, Zxy).SRes[0];
    ui().answer_file(std::nullopt);
    dispatch_command(*p, ID_ARS_CORRECTION, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_EQ(curve(1050.0, Zxy).SRes[0], zxy1050);
}

}  // namespace
}  // namespace kestrel
