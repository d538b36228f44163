// The ".stc" of a save after a moving-average filter and a merge of the
// natural-source and controlled-source data: the merge halves the station
// table, and every line of the file still holds its own station's values.
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

// Five stations (1000 to 1200), each measured from a natural source and from
// the transmitter at station 50, with static shifts that differ from station
// to station.
std::string five_stations_two_sources() {
    using testing::CurveSpec;
    const std::vector<double> rho = {100.0, 160.0, 70.0, 100.0, 130.0};
    std::vector<CurveSpec> curves;
    for (int j = 0; j < 5; ++j) curves.push_back({100.0 + j, "ZXY", 0.0, {1.0, 4.0, 16.0, 64.0, 256.0}, rho[j]});
    for (int j = 0; j < 5; ++j) curves.push_back({100.0 + j, "ZXY", 50.0, {64.0, 256.0, 1024.0, 4096.0}, rho[j]});
    return testing::avg_text({{"L1", curves}});
}

// Station -> SRes of the station lines of a ".stc" text.
std::map<double, double> stc_values(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < 3; ++i) std::getline(in, line);
    std::map<double, double> values;
    while (std::getline(in, line)) {
        const auto a = line.find(','), b = line.rfind(',');
        values[std::stod(line.substr(0, a))] = std::stod(line.substr(b + 1));
    }
    return values;
}

class StcAfterMerge : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"test", -1, -1, 800, 600});
        no_side_file();
        p->run.DataFile = write_survey("survey.avg", five_stations_two_sources());
        ASSERT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
        ASSERT_EQ(p->survey.NCSRx, 10);

        ui().field(IDF_FILTER_FREQ, "64");
        ui().push(IDF_FILTER_CONTINUE);
        dispatch_command(*p, ID_FIXED_LENGTH_MOVING_AVERAGE, ErrorFlag);
        ASSERT_EQ(ErrorFlag, 0);
        const Survey& sv = p->survey;
        for (int j = 0; j < sv.NCSRx; ++j) filtered.emplace(sv.dRxStn[j], sv.StaticCorrection.StnSResN[j]);
        ASSERT_EQ(filtered.size(), 5u);

        ui().check(IDF_NSCS_FREEZE, false);
        ui().push(IDF_NSCS_CONTINUE);
        barrier();
        dispatch_command(*p, ID_MERGE_NS_CS, ErrorFlag);
        ASSERT_EQ(ErrorFlag, 0);
        ASSERT_EQ(p->survey.NCSRx, 5);
    }
    std::unique_ptr<Program> p = std::make_unique<Program>();
    int ErrorFlag = -1;
    std::map<double, double> filtered;  // station -> SRes the filter gave it
};

TEST_F(StcAfterMerge, EveryStationKeepsTheValueTheFilterGaveIt) {
    continue_save();
    ASSERT_EQ(put_data(*p), 0);
    const std::map<double, double> written = stc_values(read_text(dir() / "survey.stc"));
    ASSERT_EQ(written.size(), 5u);
    for (const auto& [station, value] : filtered) {
        ASSERT_EQ(written.count(station), 1u) << station;
        EXPECT_NEAR(written.at(station), value, 1e-5 * value) << station;
    }
    // The stations' values differ, so a list paired with the wrong stations
    // would show.
    EXPECT_NE(filtered.at(1000.0), filtered.at(1050.0));
}

TEST_F(StcAfterMerge, ListsWithoutAValueOfTheirOwnAreNotWritten) {
    p->survey.StaticCorrection.Stale = true;
    continue_save();
    ASSERT_EQ(put_data(*p), 0);
    EXPECT_FALSE(std::filesystem::exists(dir() / "survey.stc"));
    EXPECT_TRUE(std::filesystem::exists(dir() / "survey.avg"));
    EXPECT_TRUE(log_has("Static-correction file not written: a station of the line has no single"));
    EXPECT_EQ(p->run.StaticsChanged, 1);
}

}  // namespace
}  // namespace kestrel
