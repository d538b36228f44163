/*
 * Runs EDI_Write from its header dialog to the files on disk, with the user's part played by a
 * script. Each export test queues its keys, field edits, button presses and box answers on ui()
 * first and calls export_edi() afterwards, because the dialogs use up the script while the call
 * runs. The results are then looked for in three places: the dialogs and log that the kit
 * recorded, the survey and settings held by the fixture, and the EDI files in the test's
 * directory. The text of several of those files goes through read_edi, which checks the layout as
 * a whole, while single lines are searched for directly.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edi_reader.h"
#include "export/edi_export.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

// Each blank, slash, colon or star in a line or station name becomes one underscore, so "x:y*"
// turns into "x_y_", while the directory in front keeps its separators. An empty station name
// still gives a file name, ending in "_S.edi".
TEST(EdiStationFiles, NamesHoldNoSeparatorsOrBlanks) {
    const std::string d = (fs::path("out") / "").string();
    EXPECT_EQ(edi_station_file_name(d, "100", "1020"), d + "L100_S1020.edi");
    EXPECT_EQ(edi_station_file_name(d, "10N", "A/7"), d + "L10N_SA_7.edi");
    EXPECT_EQ(edi_station_file_name(d, "a b", "x:y*"), d + "La_b_Sx_y_.edi");
    EXPECT_EQ(edi_station_file_name(d, "0", ""), d + "L0_S.edi");
}

// Two located stations of Zxy and Zyx curves with latitudes, in UTM zone 12.
class EdiExport : public testing::KitTest {
protected:
    // Gives every curve a latitude and longitude and every station a UTM position, so the plain
    // case needs neither a station file nor a conversion. Tests for the other cases take parts of
    // this away again.
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        std::vector<MTDRecord> curves;
        for (double stn : {100.0, 101.0})
            for (int z : {Zxy, Zyx}) {
                MTDRecord c = make_curve(z, stn, log_freqs(1.0, 1000.0, 4));
                c.Gps_Lat = 32.5;
                c.Gps_Lon = -111.0;
                c.KeyLevel[MTDRecord::LGpsLatLon] = 1;
                curves.push_back(c);
            }
        sv = make_loaded_survey(curves);
        for (int j = 0; j < sv.NCSRx; ++j) {
            sv.hCSRx[j].Stn_Name = std::to_string(100 + j);
            // East, north and elevation in metres. 500000 E is the central meridian of a UTM zone,
            // which lets a later test expect a longitude of exactly -111; the second station lies
            // 50 m further east.
            sv.hCSRx[j].Rx_Center = {500000.0 + 50.0 * j, 3600000.0, 700.0};
        }
        sv.CSLine.Line_Name = "10N";
        sv.CSLine.Job_Date = "2019-03-07";
        sv.CSLine.Survey_UTMZone = 12;
        sv.CSLine.KeyLevel[CSLineRecord::LSurveyUTMZone] = 2;
        // This name decides both where the output goes and what the dialog proposes: line10.avg
        // leads to line10.edi in the same directory.
        file = (dir() / "line10.avg").string();
    }
    // The tests expect 0 when files were written, 1 when the export could not go ahead and 2 when
    // the user cancelled.
    int export_edi() { return EDI_Write(sv, s, datums, stn, cft, file); }
    // Both the curves and the stations can carry a latitude, so both are cleared; one left over
    // would keep the UTM conversion from being tested.
    void without_latitudes() {
        for (auto& c : sv.hMTD) c.KeyLevel[MTDRecord::LGpsLatLon] = 0;
        for (int j = 0; j < sv.NCSRx; ++j) {
            sv.hCSRx[j].Gps_Lat = sv.hCSRx[j].Gps_Lon = MissingValueR8;
            sv.hCSRx[j].KeyLevel[CSRxRecord::LGpsLatLon] = 0;
        }
    }
    // Returns the first header dialog recorded. A test in which the dialog comes back has to go
    // through dialogs_shown() itself.
    const kit::ShownDialog& header() {
        for (const auto& d : ui().dialogs_shown())
            if (d.id == IDD_EDI_HEADER) return d;
        ADD_FAILURE() << "dialog 104 was not shown";
        return ui().dialogs_shown().front();
    }

    Survey sv;
    // Passed to EDI_Write by the fixture, so choices made in the dialog can be read here after the
    // call.
    EdiSettings s;
    DatumList datums;
    StationFile stn;
    ColourFillTable cft;
    std::string file;
};

TEST_F(EdiExport, TheDialogStartsFromTheSurveysDateAndWritesAFileAStation) {
    ui().key('.');
    ui().push(IDF_EDI_CONTINUE);
    ASSERT_EQ(export_edi(), 0);
    const auto& d = header();
    EXPECT_EQ(d.mode, kit::Show::Modeless);
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(d.y, 24);
    // The survey's date starts as 2019-03-07 and is split into month 3, day 7 and a two-digit
    // year, without leading zeros.
    EXPECT_EQ(d.fields.at(IDF_EDI_MONTH), "3");
    EXPECT_EQ(d.fields.at(IDF_EDI_DAY), "7");
    EXPECT_EQ(d.fields.at(IDF_EDI_YEAR), "19");
    EXPECT_EQ(d.fields.at(IDF_EDI_LINE), "10N");
    EXPECT_EQ(d.fields.at(IDF_EDI_FILE_NAME), "line10.edi");
    // Continue writes the date back to the survey in month/day/year form with two digits each, and
    // raises its key level to 3.
    EXPECT_EQ(sv.CSLine.Job_Date, "03/07/19");
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LJobDate], 3);
    for (const char* name : {"L10N_S100.edi", "L10N_S101.edi"}) {
        SCOPED_TRACE(name);
        const std::string text = read_text(dir() / name);
        ASSERT_FALSE(text.empty());
        // Each station file has to be a complete EDI file by itself, with its own >HEAD and >END.
        const testing::EdiRead r = testing::read_edi(text);
        for (const auto& e : r.errors) ADD_FAILURE() << e;
        EXPECT_NE(text.find("  ACQDATE=03/07/19"), std::string::npos);
        // The 32.5 degrees set in SetUp, as degrees, minutes and seconds: half a degree is 30
        // minutes.
        EXPECT_NE(text.find("  LAT= 32:30:0.000"), std::string::npos);
    }
}

// Edits taken over by field changes stay after Cancel, but the date only
// changes on Continue.
TEST_F(EdiExport, CancelKeepsTheEditsButNotTheDateAndWritesNothing) {
    ui().key('.');
    ui().field(IDF_EDI_PROJECT, "Hill");
    ui().field(IDF_EDI_MONTH, "11");
    ui().push(IDF_EDI_CANCEL);
    // Status 2 sets a cancelled dialog apart from a failed export.
    EXPECT_EQ(export_edi(), 2);
    EXPECT_EQ(sv.CSLine.Job_Name, "Hill");
    EXPECT_EQ(sv.CSLine.Job_Date, "2019-03-07");
    EXPECT_FALSE(fs::exists(dir() / "L10N_S100.edi"));
}

TEST_F(EdiExport, OneFileForTheLineUnderTheNameTyped) {
    ui().key('.');
    // One file a station is the starting choice, so it has to be switched off for the typed file
    // name to be used.
    ui().check(IDF_EDI_ONE_FILE_PER_STN, false);
    ui().field(IDF_EDI_FILE_NAME, "whole.edi");
    ui().push(IDF_EDI_CONTINUE);
    ASSERT_EQ(export_edi(), 0);
    const std::string text = read_text(dir() / "whole.edi");
    EXPECT_TRUE(testing::read_edi(text).errors.empty());
    // Both stations are now sections of the same file, and its DATAID names the line instead of a
    // station.
    EXPECT_EQ(testing::read_edi(text).nsections, 2);
    EXPECT_NE(text.find("  DATAID=\"Line 10N\""), std::string::npos);
    EXPECT_EQ(s.iOneFilePerStn, 0);
}

// Two stations of one name (two transmitters) get two files.
TEST_F(EdiExport, StationsThatShareANameGetFilesOfTheirOwn) {
    // With equal names both stations would map to L10N_S100.edi and the second would replace the
    // first; the suffix _2 keeps them apart.
    sv.hCSRx[1].Stn_Name = "100";
    ui().key('.');
    ui().push(IDF_EDI_CONTINUE);
    ASSERT_EQ(export_edi(), 0);
    EXPECT_TRUE(fs::exists(dir() / "L10N_S100.edi"));
    EXPECT_TRUE(fs::exists(dir() / "L10N_S100_2.edi"));
}

// A zone of the south: the dialog shows its magnitude, South, and the
// reference northing of the south.
TEST_F(EdiExport, ASouthernZoneIsShownAsItsMagnitudeAndSouth) {
    // The sign of the zone number carries the hemisphere: negative is south.
    sv.CSLine.Survey_UTMZone = -19;
    ui().key('.');
    ui().push(IDF_EDI_CANCEL);
    export_edi();
    const auto& d = header();
    // The field holds more text after the number, so just the number and the blank behind it are
    // compared.
    EXPECT_EQ(d.fields.at(IDF_EDI_ZONE).substr(0, 3), "19 ");
    EXPECT_EQ(d.fields.at(IDF_EDI_HEMISPHERE), "South");
}

TEST_F(EdiExport, WithoutPositionsAndWithoutAStationFileNothingIsWritten) {
    // One missing elevation at one station is enough to make the export ask for a station file.
    sv.hCSRx[0].Rx_Center[2] = MissingValueR8;
    ui().key('.');
    // An empty answer stands for a cancelled file chooser; the OK after it closes the error box
    // that follows. The header dialog is not reached.
    ui().answer_file(std::nullopt);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(export_edi(), 1);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_TRUE(log_has("Stn file import canceled."));
    EXPECT_TRUE(err_has("A valid *.stn file is required for writing EDI files."));
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

// A double quote typed into the header would end EDI's quoted value early.
TEST_F(EdiExport, ADoubleQuoteTypedIntoTheHeaderBecomesASingleOne) {
    ui().key('.');
    ui().field(IDF_EDI_PROJECT, "The \"Hill\" grid");
    ui().field(IDF_EDI_BY, "Crew \"2\"");
    ui().check(IDF_EDI_ONE_FILE_PER_STN, false);
    ui().push(IDF_EDI_CONTINUE);
    ASSERT_EQ(export_edi(), 0);
    // The replacement is made in the survey record as well as in the file, so the stored job name
    // and the exported text agree.
    EXPECT_EQ(sv.CSLine.Job_Name, "The 'Hill' grid");
    const std::string text = read_text(dir() / "line10.edi");
    EXPECT_NE(text.find("  PROSPECT=\"The 'Hill' grid\"\n"), std::string::npos);
    EXPECT_NE(text.find("  ACQBY=\"Crew '2'\"\n"), std::string::npos);
    EXPECT_TRUE(testing::read_edi(text).errors.empty());
}

// Stations with UTM positions but no latitude and longitude: the files get
// the positions the UTM button would give, the survey is left as it was.
TEST_F(EdiExport, StationsWithoutLatitudesGetThoseOfTheirUtmPositionsInTheFile) {
    without_latitudes();
    ui().key('.');
    // The script is used in order, so the zone's Continue must be queued ahead of the header
    // dialog's.
    ui().push(IDF_VERIFY_UTM_CONTINUE);  // the zone, asked before the dialog
    ui().push(IDF_EDI_CONTINUE);
    ASSERT_EQ(export_edi(), 0);
    // 500000 E, 3600000 N in zone 12 lies on its central meridian, -111.
    const std::string text = read_text(dir() / "L10N_S100.edi");
    // The latitude is 32.5373552362 degrees: 0.5373552362 x 60 is 32.2413 minutes, and the
    // remaining 0.2413 x 60 gives 14.479 seconds.
    EXPECT_NE(text.find("  LAT= 32:32:14.479\n"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("  LONG=-111:0:0.000\n"), std::string::npos);
    EXPECT_TRUE(
        log_has("EDI: lat,lon of 2 stations derived from their UTM Zone 12 North eastings,northings in WGS84."));
    // The derived latitude goes to the file alone; the station's own value stays missing and its
    // key level stays 0.
    EXPECT_FALSE(is_present(sv.hCSRx[0].Gps_Lat));
    EXPECT_EQ(sv.hCSRx[0].KeyLevel[CSRxRecord::LGpsLatLon], 0);
}

// Positions that are not UTM cannot give a latitude: the log names the
// stations that go without one.
TEST_F(EdiExport, StationsThatCannotBePlacedAreNamedInTheLog) {
    without_latitudes();
    // Station 101 gets its own position back, so the log may name just station 100.
    sv.hCSRx[1].KeyLevel[CSRxRecord::LGpsLatLon] = 1;  // its own latitude
    sv.hCSRx[1].Gps_Lat = 32.5;
    sv.hCSRx[1].Gps_Lon = -111.0;
    ui().key('.');
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    // With the UTM box off, the eastings and northings may not be converted, even though a zone
    // was confirmed before.
    ui().check(IDF_EDI_UTM, false);
    ui().push(IDF_EDI_CONTINUE);
    ASSERT_EQ(export_edi(), 0);
    EXPECT_TRUE(log_has("EDI: no lat,lon for stations 100"));
    EXPECT_NE(read_text(dir() / "L10N_S101.edi").find("  LAT= 32:30:0.000\n"), std::string::npos);
}

// The button sets every station's latitude and longitude, and the dialog
// comes back.
TEST_F(EdiExport, TheUtmButtonSetsTheStationsLatitudes) {
    for (auto& c : sv.hMTD) c.KeyLevel[MTDRecord::LGpsLatLon] = 0;
    for (int j = 0; j < sv.NCSRx; ++j) sv.hCSRx[j].Gps_Lat = sv.hCSRx[j].Gps_Lon = MissingValueR8;
    ui().key('.');
    ui().push(IDF_VERIFY_UTM_CONTINUE);  // the zone, asked before the dialog: no curve position
    // The button asks for the zone a second time, hence the second zone Continue; the key and
    // Continue after that belong to the header dialog when it returns.
    ui().push(IDF_EDI_LATLON_FROM_UTM);
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    ui().key('.');
    ui().push(IDF_EDI_CONTINUE);
    ASSERT_EQ(export_edi(), 0);
    // Unlike the conversion done for the file alone, the button stores the result in the survey.
    // The tolerance of 1e-8 degrees is about a millimetre on the ground.
    EXPECT_NEAR(sv.hCSRx[0].Gps_Lat, 32.5373552362, 1e-8);
    int shown = 0;
    // The comparison adds 1 for each header dialog: one before the button and one after it.
    for (const auto& d : ui().dialogs_shown()) shown += d.id == IDD_EDI_HEADER;
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace kestrel
