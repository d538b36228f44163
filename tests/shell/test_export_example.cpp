// The example survey exported as a user would: loaded with its side file,
// its first line chosen, saved with the UBC and contour-plot files ticked.
// Its stations have no positions in the sounding file, so the UBC export
// takes them from the station file beside it.
#include <array>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = fs::path(KESTREL_SHARED_DATA_DIR).parent_path() / "examples";

class ExportExample : public testing::ShellTest {
protected:
    // The example's files of the given extensions copied beside each other,
    // the main window open and the first line loaded.
    std::unique_ptr<Program> load_example(std::initializer_list<const char*> extensions) {
        for (const char* ext : extensions)
            fs::copy_file(Examples / (std::string("example") + ext), dir() / (std::string("example") + ext));
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        auto p = std::make_unique<Program>();
        p->run.DataFile = path("example.avg");
        ui().choose(IDF_SELECT_LINE_LIST, 1);
        ui().push(IDF_SELECT_LINE_CONTINUE);
        EXPECT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
        return p;
    }
};

TEST_F(ExportExample, UbcAndContourFilesOfTheExampleSurvey) {
    auto p = load_example({".avg", ".mde", ".stn"});
    ASSERT_FALSE(HasFailure());

    barrier();
    ui().check(IDF_SAVE_UBC, true);
    ui().check(IDF_SAVE_ZCR_ZSR, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    ui().push(IDF_UBC_CONTINUE);
    ASSERT_EQ(put_data(*p), 0) << err_text();

    // Every data row of the UBC file holds nineteen numbers, the block count is N_TRX.
    // The stations run along a line at 90 degrees, so each is turned by a
    // quarter turn, which this scalar survey's Zxy and Zyx allow: one block
    // a frequency, one row a station.
    std::istringstream ubc(read_text(dir() / "example.ubc"));
    std::string line;
    std::getline(ubc, line);
    const int ntrx = std::stoi(line.substr(6));
    EXPECT_EQ(ntrx, 12);
    EXPECT_TRUE(ui().boxes().empty());
    int blocks = 0, rows = 0;
    while (std::getline(ubc, line)) {
        if (line == "DATATYPE MTZ") ++blocks;
        if (line.rfind("  ", 0) != 0) continue;
        std::istringstream fields(line);
        int n = 0;
        for (std::string f; fields >> f; ++n) {
            std::size_t used = 0;
            std::stod(f, &used);
            EXPECT_EQ(used, f.size()) << line;
        }
        EXPECT_EQ(n, 19) << line;
        ++rows;
    }
    EXPECT_EQ(blocks, ntrx);
    EXPECT_EQ(rows, ntrx * 8);  // eight stations

    const std::string zcr = read_text(dir() / "example.zcr");
    EXPECT_EQ(zcr.rfind("$ VELOX: DATA = FLOG\n", 0), 0u);
    EXPECT_NE(zcr.find("$ JOBLINE = 10N\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir() / "example.zsr"));
    EXPECT_EQ(p->run.DataChanged, 0);
}

// The example gives no orientation and its Zxy phases lie in the first
// quadrant: z is down, for the stations and the curves as for the line. The
// save writes no orientation, and the UBC file (x north, y east, z down,
// e^-iwt) keeps the signs of z down.
TEST_F(ExportExample, AnOrientationNobodyGaveIsTheLinesZDown) {
    auto p = load_example({".avg", ".mde", ".stn"});
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(p->survey.CSLine.ZPositive, 2);
    for (int j = 0; j < p->survey.NCSRx; ++j)
        EXPECT_EQ(p->survey.hCSRx[j].Rx_HPR, (std::array<float, 3>{90.0f, 0.0f, 180.0f})) << j;
    for (int i = 0; i < p->survey.NMTD; ++i) EXPECT_EQ(p->survey.hMTD[i].Rx_HPR[2], 180.0f) << i;

    barrier();
    ui().check(IDF_SAVE_UBC, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    ui().push(IDF_UBC_CONTINUE);
    ASSERT_EQ(put_data(*p), 0) << err_text();
    EXPECT_EQ(read_text(dir() / "example.avg").find("Rx.HPR"), std::string::npos);
    EXPECT_EQ(read_text(dir() / "example.mde").find("Rx.HPR"), std::string::npos);

    // 1 Hz, station 1000: ZRxy, its error, ZIxy.
    std::istringstream ubc(read_text(dir() / "example.ubc"));
    std::string line;
    while (std::getline(ubc, line) && line.rfind("  512400.21", 0) != 0) {
    }
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string x; fields >> x;) f.push_back(x);
    ASSERT_EQ(f.size(), 19u) << line;
    EXPECT_EQ(f[7], "2.1040E-02");
    EXPECT_EQ(f[9], "-6.7441E-03");
}

// Without the station file beside the data, one save with EDI, MARE2DEM,
// UBC and EM.csv asks for it once; the EDI files carry the stations'
// latitudes and longitudes from their UTM positions.
TEST_F(ExportExample, OneSaveAsksForTheStationFileOnce) {
    auto p = load_example({".avg", ".mde"});
    ASSERT_FALSE(HasFailure());

    barrier();
    for (int format : {IDF_SAVE_EDI, IDF_SAVE_UBC, IDF_SAVE_MARE2DEM, IDF_SAVE_EM_CSV}) ui().check(format, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    ui().answer_file((Examples / "example.stn").string());
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    ui().push(IDF_EDI_CONTINUE);
    ui().push(IDF_UBC_CONTINUE);
    ui().key('.');  // the windows that wait for a key before dialog 128,
    ui().key('.');  // the station map of the MARE2DEM export among them
    ui().push(IDF_MARE_CONTINUE);
    ASSERT_EQ(put_data(*p), 0) << err_text();
    EXPECT_EQ(ui().choosers().size(), 1u);
    EXPECT_TRUE(fs::exists(dir() / "exampleEM.csv"));
    const std::string edi = read_text(dir() / "L10N_S1000.edi");
    // 512400 E, 4008250 N in zone 13 North: 36.22 N, 104.86 W.
    EXPECT_NE(edi.find("  LAT= 36:13:"), std::string::npos) << edi.substr(0, 500);
    EXPECT_NE(edi.find("  LONG=-104:51:"), std::string::npos);

    // The next save asks again.
    barrier();
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    ui().answer_file(std::nullopt);
    ui().answer(kit::AnswerOK);
    p->survey.hCSRx[0].Rx_Center[0] = MissingValueR8;
    EXPECT_NE(put_data(*p), 0);
    EXPECT_EQ(ui().choosers().size(), 2u);
}

}  // namespace
}  // namespace kestrel
