#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "test_avg_read_support.h"

namespace kestrel {
namespace {

class AvgRead : public testing::AvgFileTest {
protected:
    // One line "A" with the given label line and rows.
    int load_rows(const std::string& labels, const std::string& rows, const std::string& meta = "") {
        return load("$Line.Name = A\n" + meta + labels + "\n" + rows);
    }
};

const std::string Basic = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz";

TEST_F(AvgRead, BasicRowsMakeOneCurve) {
    ASSERT_EQ(load_rows(Basic, "100, 8, Zxy, 10, 785\n100, 16, Zxy, 20, 700\n"), 0);
    ASSERT_EQ(sv.NMTD, 1);
    const auto& c = curve(0);
    EXPECT_EQ(c.nFreq, 2);
    EXPECT_EQ(c.ZCmp, Zxy);
    EXPECT_EQ(c.Rx_Cmp, "Zxy");
    EXPECT_DOUBLE_EQ(c.Rx_TrkStn, 100.0);
    EXPECT_FLOAT_EQ(c.Freq[1], 16.0f);
    EXPECT_FLOAT_EQ(c.ARes_mag[0], 10.0f);
    EXPECT_FLOAT_EQ(c.SRes[0], 10.0f);
    EXPECT_FLOAT_EQ(c.Z_mag[0], 20.0f);  // sqrt(5 x 8 x 10)
    EXPECT_FLOAT_EQ(c.Z_phz[1], 700.0f);
    EXPECT_FLOAT_EQ(c.Z_mwgt[0], 1.0f);
    EXPECT_EQ(c.Ch_Cmp, (std::array<int, 2>{1, 5}));  // Ex, Hy from the Z type
    EXPECT_EQ(c.KeyLevel[MTDRecord::LChCmp], 1);
    EXPECT_EQ(c.KeyLevel[MTDRecord::LZCmp], 2);
    EXPECT_EQ(c.KeyLevel[MTDRecord::LRxTrkStn], 2);
    EXPECT_EQ(sv.NCSRx, 1);
    EXPECT_EQ(sv.hCSRx[0].iMTD[Zxy - 1], 0);
    EXPECT_EQ(c.iCSRx, 0);
    EXPECT_DOUBLE_EQ(c.Tx_TrkStn, 0.0);  // no TX.AMP column: natural source
    EXPECT_DOUBLE_EQ(sv.hCSTx[static_cast<std::size_t>(c.iCSTx)].Tx_TrkStn, 0.0);
    EXPECT_NE(log_text().find("1 Line A sounding curves have been read from avg file"), std::string::npos);
}

TEST_F(AvgRead, TransmitterOfARow) {
    const std::string labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Tx.Amp";
    ASSERT_EQ(load_rows(labels, "100, 8, Zxy, 10, 785, \n101, 8, Zxy, 10, 785, 0\n102, 8, Zxy, 10, 785, 20000\n",
                        "$Tx.TrkStn = 0\n"),
              0);
    ASSERT_EQ(sv.NMTD, 3);
    EXPECT_DOUBLE_EQ(curve(0).Tx_TrkStn, 0.0);  // blank current: natural source
    EXPECT_DOUBLE_EQ(curve(1).Tx_TrkStn, 1.0);  // current 0, station 0: station 1
    EXPECT_DOUBLE_EQ(curve(2).Tx_TrkStn, 0.0);  // current out of range: missing
    EXPECT_NE(curve(0).iCSTx, curve(1).iCSTx);
}

// A natural-source row ahead of the rows of transmitter 2 leaves them with
// transmitter 2: the count and the read agree on every row's transmitter,
// so that no curve is lost.
TEST_F(AvgRead, ANaturalRowDoesNotMoveTheTransmitterOfTheRowsAfterIt) {
    const std::string labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Tx.Amp";
    ASSERT_EQ(load_rows(labels, "100, 8, Zxy, 10, 785, -1\n101, 8, Zxy, 10, 785, 5\n102, 8, Zxy, 10, 785, 5\n",
                        "$Tx.TrkStn = 2\n"),
              0);
    ASSERT_EQ(sv.NMTD, 3);
    EXPECT_DOUBLE_EQ(curve(0).Tx_TrkStn, 0.0);
    EXPECT_DOUBLE_EQ(curve(1).Tx_TrkStn, 2.0);
    EXPECT_DOUBLE_EQ(curve(2).Tx_TrkStn, 2.0);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(AvgRead, SkipCodes) {
    const std::string labels = "Skp, Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz";
    ASSERT_EQ(load_rows(labels,
                        "1, 100, 8, Zxy, 10, 785\n3, 100, 4, Zxy, 10, 785\n0, 100, 2, Zxy, 10, 785\n"
                        "2, 100, 1, Zxy, 10, 785\n"),
              0);
    ASSERT_EQ(sv.NMTD, 1);
    const auto& c = curve(0);
    ASSERT_EQ(c.nFreq, 3);
    EXPECT_FLOAT_EQ(c.Z_mwgt[0], 0.0f);
    EXPECT_FLOAT_EQ(c.Z_pwgt[0], 0.0f);
    EXPECT_FLOAT_EQ(c.Freq[1], 2.0f);
    EXPECT_FLOAT_EQ(c.Z_mwgt[2], 1.0f);
    EXPECT_EQ(err_text().find("Dropping"), std::string::npos);  // code 3 goes without a message
}

TEST_F(AvgRead, DerivedValues) {
    const std::string text =
        "$Line.Name = A\n"
        "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, ARes.%err, Z.phz, E.phz, B.phz\n"
        "100, 8, Zxy, 10, 8, , 100, -685.4\n"
        "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Z.mag\n"
        "100, 8, Zyx, *, 700, 20\n"
        "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, E.mag, B.mag\n"
        "100, 8, Zxx, *, 700, 30, 3\n";
    ASSERT_EQ(load(text), 0);
    ASSERT_EQ(sv.NMTD, 3);
    EXPECT_NEAR(curve(0).Z_phz[0], 785.4f, 1.0E-3f);  // E.phz - B.phz
    EXPECT_FLOAT_EQ(curve(0).Z_mag[0], 20.0f);
    EXPECT_FLOAT_EQ(curve(0).Z_pcterr[0], 4.0f);  // half the resistivity error
    EXPECT_FLOAT_EQ(curve(0).ARes_pcterr[0], 8.0f);
    EXPECT_FLOAT_EQ(curve(1).ARes_mag[0], 10.0f);  // 0.2 |Z|^2 / f
    EXPECT_FLOAT_EQ(curve(1).SRes[0], 10.0f);
    EXPECT_FLOAT_EQ(curve(2).Z_mag[0], 10.0f);  // E / B
    EXPECT_FLOAT_EQ(curve(2).ARes_mag[0], 2.5f);
}

TEST_F(AvgRead, DefaultsAndLimits) {
    const std::string labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Z.perr, E.%err, Z.mwgt, Coher, Trk.Chn, E.SP";
    ASSERT_EQ(load_rows(labels, "100, 8, Zxy, 10, 785, , -20000, 1.5, -0.5, 2.0E6, *\n"), 0);
    const auto& c = curve(0);
    EXPECT_FLOAT_EQ(c.Z_perr[0], 50.0f);
    EXPECT_FLOAT_EQ(c.E_pcterr[0], 9999.0f);
    EXPECT_FLOAT_EQ(c.Z_mwgt[0], 1.0f);
    EXPECT_FLOAT_EQ(c.Coher[0], MissingValue);
    EXPECT_FLOAT_EQ(c.Trk_Chn[0], MissingValue);
    EXPECT_FLOAT_EQ(c.E_SP[0], MissingValue);
    // No column: the error a "*" would give, so that a written "*" reads back the same.
    EXPECT_FLOAT_EQ(c.B_pcterr[0], 5.0f);
    EXPECT_FLOAT_EQ(c.B_perr[0], 50.0f);
}

TEST_F(AvgRead, ReceiverBlocks) {
    const std::string labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Trk.Blk, Trk.Time";
    ASSERT_EQ(load_rows(labels,
                        "100, 8, Zxy, 10, 785, 7, 12:00:00\n100, 4, Zxy, 10, 785, 3:4, \n"
                        "100, 2, Zxy, 10, 785, 5.6, \n100, 1, Zxy, 10, 785, , \n"),
              0);
    const auto& c = curve(0);
    EXPECT_EQ(c.Trk_Blk[0], 7);
    EXPECT_EQ(c.Trk_Blk2[0], 7);
    EXPECT_EQ(c.Trk_Blk[1], 3);
    EXPECT_EQ(c.Trk_Blk2[1], 4);
    EXPECT_EQ(c.Trk_Blk[2], 5);
    EXPECT_EQ(c.Trk_Blk2[2], 6);
    EXPECT_EQ(c.Trk_Blk[3], 0);
    EXPECT_EQ(c.Trk_Blk2[3], 0);
    EXPECT_EQ(c.Trk_Time[0], "12:00:00");
}

// A missing SRes is written "*" and must come back missing, not 0; a negative
// one drops its row.
TEST_F(AvgRead, StaticCorrectedResistivity) {
    const std::string labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, SRes";
    ASSERT_EQ(load_rows(labels,
                        "100, 8, Zxy, 10, 785, *\n100, 4, Zxy, 10, 785, \n100, 2, Zxy, 10, 785, 12\n"
                        "100, 1, Zxy, 10, 785, -3\n"),
              0);
    const auto& c = curve(0);
    ASSERT_EQ(c.nFreq, 3);
    EXPECT_FLOAT_EQ(c.SRes[0], MissingValue);
    EXPECT_FLOAT_EQ(c.SRes[1], MissingValue);
    EXPECT_FLOAT_EQ(c.SRes[2], 12.0f);
    EXPECT_NE(err_text().find("AVG_File_Input.ERROR: SRes < 0.0 on record 6"), std::string::npos);
}

// The writers label tipper weights T.mwgt and T.pwgt.
TEST_F(AvgRead, TipperWeights) {
    const std::string labels = "T.mwgt, T.pwgt, Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, T.phz, B1.WGT";
    ASSERT_EQ(load_rows(labels, "0, 0.5, 100, 8, Tzx, 10, 785, 0\n"), 0);
    EXPECT_EQ(curve(0).ZCmp, Tzx);
    EXPECT_FLOAT_EQ(curve(0).Z_mwgt[0], 0.0f);
    EXPECT_FLOAT_EQ(curve(0).Z_pwgt[0], 0.5f);
}

TEST_F(AvgRead, RowChecks) {
    const std::string labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz";
    ui().answer(kit::AnswerOK);  // the unreadable frequency's report, line survey
    ui().answer(kit::AnswerOK);  // and reader
    ASSERT_EQ(load_rows(labels,
                        "100, 0, Zxy, 10, 785\n100, 8, Zxy, -1, 785\n100, 8, Zxy, 10, 4000\n"
                        "100, 8, Zxy, 10, \n100, x, Zxy, 10, 785\n100, 8, Zxy, 10, 785\n"),
              0);
    EXPECT_EQ(sv.NMTD, 1);
    EXPECT_EQ(curve(0).nFreq, 1);
    const std::string err = err_text();
    for (const char* want :
         {"AVG_File_Input.ERROR: Freq < 1.0E-6 on record 3", "AVG_File_Input.ERROR: ARes.mag < 0.0 on record 4",
          "AVG_File_Input.ERROR: Z.phz < -3141.6 or > 3141.6 on record 5",
          "AVG_File_Input.ERROR: Z.phz < -3141.6 or > 3141.6 on record 6",
          "AVG_File_Input.ERROR: Freq < 1.0E-6 on record 7", "Dropping this data record."})
        EXPECT_NE(err.find(want), std::string::npos) << want;
    EXPECT_NE(err.find("ERROR reading real*4 Freq value from x"), std::string::npos);
}

TEST_F(AvgRead, StationNumbering) {
    const std::string meta = "$Stn.TrkBeg = 10\n$Stn.TrkInc = 2\n$Stn.Beg = 500\n$Stn.Inc = 50\n";
    ASSERT_EQ(load("$Line.Name = A\n" + meta + "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz\n12, 8, Zxy, 10, 785\n" +
                   "Rx.Stn, Freq, Rx.Cmp, ARes.mag, Z.phz\n600, 8, Zxy, 10, 785\n"),
              0);
    ASSERT_EQ(sv.NMTD, 2);
    EXPECT_DOUBLE_EQ(curve(0).Rx_Stn, 550.0);
    EXPECT_DOUBLE_EQ(curve(1).Rx_TrkStn, 14.0);
    EXPECT_DOUBLE_EQ(sv.dRxStn[1], 600.0);
}

TEST_F(AvgRead, StationFromMetadataAndInterruptedCurves) {
    const std::string labels = "Freq, Rx.Cmp, ARes.mag, Z.phz\n";
    const std::string text = "$Line.Name = A\n$Rx.TrkStn = 100\n" + labels + "8, Zxy, 10, 785\n" +
                             "$Rx.TrkStn = 101\n" + labels + "8, Zxy, 10, 785\n" + "$Rx.TrkStn = 100\n" + labels +
                             "4, Zxy, 10, 785\n";
    ASSERT_EQ(load(text), 0);
    ASSERT_EQ(sv.NMTD, 3);  // the second visit of station 100 is a curve of its own
    EXPECT_DOUBLE_EQ(curve(2).Rx_TrkStn, 100.0);
    EXPECT_EQ(sv.NCSRx, 2);
    EXPECT_EQ(curve(2).iCSRx, curve(0).iCSRx);
}

TEST_F(AvgRead, HeaderLinesBeforeTheFirstLabelLine) {
    const std::string text = "\\ first comment\n$ VELOX: Key = 1\n$Line.Name = A\n" + Basic +
                             "\n\\ later comment\n$ VELOX: Other = 2\n100, 8, Zxy, 10, 785\n";
    ASSERT_EQ(load(text), 0);
    const auto& h = sv.AvgHeaderLines;
    ASSERT_EQ(h.nAvgComment, 1);
    EXPECT_EQ(h.sAvgComment[0], "\\ first comment");
    ASSERT_EQ(h.nAvgNote, 1);
    EXPECT_EQ(h.sAvgNote[0], "$ VELOX: Key = 1");
}

TEST_F(AvgRead, MissingRequiredColumnsAreNamed) {
    for (int i = 0; i < 4; ++i) ui().answer(kit::AnswerOK);  // two label lines, in both passes
    // The label line without columns after the data does not fail the read.
    ASSERT_EQ(load("$Line.Name = A\nRx.TrkStn, ARes.mag, Rx.Cmp\n100, 10, Zxy\n" + Basic +
                   "\n100, 8, Zxy, 10, 785\nRx.Cmp\n"),
              0);
    ASSERT_EQ(ui().boxes().size(), 4u);
    ASSERT_GE(ui().boxes().size(), 2u);
    const std::string& box = ui().boxes()[2].text;
    EXPECT_NE(box.find("Could not find required column RX.FREQ"), std::string::npos);
    EXPECT_NE(box.find("Could not find required column Z.PHZ"), std::string::npos);
    EXPECT_NE(box.find("In: Rx.TrkStn, ARes.mag, Rx.Cmp"), std::string::npos);
}

TEST_F(AvgRead, AtMostTwoMissingColumnsAreNamed) {
    AvgLabelMap map;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(AVG_Read_Labels("Rx.TrkStn, Rx.Cmp", AvgNumLabels, map), 1);
    const std::string& box = ui().boxes().at(0).text;
    EXPECT_NE(box.find("RX.FREQ"), std::string::npos);
    EXPECT_NE(box.find("ARES.MAG"), std::string::npos);
    EXPECT_EQ(box.find("Z.PHZ"), std::string::npos);
}

TEST_F(AvgRead, ALabelLineMatchedAgainGivesItsOwnColumns) {
    AvgLabelMap map;
    const char* const a = "Rx.TrkStn, Rx.Freq, Rx.Cmp, ARes.mag, Z.phz";
    const char* const b = "Z.phz, Rx.Cmp, ARes.mag, Rx.TrkStn, Freq, Coher";
    struct Step {
        const char* line;
        int nlabels, freq, phase, coher;
    };
    const Step steps[] = {
        {a, AvgNumLabels, 2, 5, 0}, {a, AvgNumLabels, 2, 5, 0}, {b, AvgNumLabels, 5, 1, 6},
        {a, AvgNumLabels, 2, 5, 0}, {b, AvgNumLabels, 5, 1, 6}, {b, AvgCountLabels, 5, 1, 0},
        {b, AvgNumLabels, 5, 1, 6},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(AVG_Read_Labels(s.line, s.nlabels, map), 0) << s.line;
        EXPECT_EQ(map.pos(ColRxFreq), s.freq) << s.line;
        EXPECT_EQ(map.pos(ColZPhz), s.phase) << s.line;
        EXPECT_EQ(map.pos(ColCoher), s.coher) << s.line << " " << s.nlabels;
    }
    // A line without its required columns is reported each time it comes.
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(AVG_Read_Labels("Rx.TrkStn, Rx.Cmp", AvgNumLabels, map), 1);
    EXPECT_EQ(AVG_Read_Labels("Rx.TrkStn, Rx.Cmp", AvgNumLabels, map), 1);
    EXPECT_EQ(ui().boxes().size(), 2u);
}

TEST_F(AvgRead, FirstOfTwoAliasedColumnsIsRead) {
    ASSERT_EQ(load_rows("Rx.TrkStn, Freq, Rx.Freq, Rx.Cmp, ARes.mag, Z.phz", "100, 8, 99, Zxy, 10, 785\n"), 0);
    EXPECT_FLOAT_EQ(curve(0).Freq[0], 8.0f);
}

TEST_F(AvgRead, UnknownComponentAsksOnce) {
    ui().close_dialog();  // the only question: the text is refused for the rest of the run
    ASSERT_EQ(load_rows(Basic, "100, 8, QQ, 10, 785\n100, 4, QQ, 10, 785\n"), 0);
    EXPECT_EQ(ui().dialogs_shown().size(), 1u);
    ASSERT_EQ(sv.NMTD, 1);
    EXPECT_EQ(curve(0).ZCmp, Zxy);  // the Z type held before
    EXPECT_EQ(curve(0).nFreq, 2);
}

TEST_F(AvgRead, OnlyTheChosenLineIsRead) {
    const std::string text = "$Line.Name = A\n$Line.Number = 1\n$Line.Azimuth = 10\n" + Basic +
                             "\n100, 8, Zxy, 10, 785\n$Line.Name = B\n$Line.Number = 2\n$Line.Azimuth = 20\n" +
                             "101, 8, Zxy, 10, 785\n102, 8, Zxy, 10, 785\n";
    ASSERT_EQ(load(text, 1), 0);
    ASSERT_EQ(sv.NMTD, 2);
    EXPECT_DOUBLE_EQ(curve(0).Rx_TrkStn, 101.0);
    // The header holds line B's own values.
    EXPECT_EQ(sv.CSLine.Line_Name, "B");
    EXPECT_DOUBLE_EQ(sv.CSLine.Line_Number, 2.0);
    EXPECT_FLOAT_EQ(sv.CSLine.Line_Azimuth, 20.0f);
    EXPECT_NE(log_text().find("Reading CSAMT/MT data for Line B from test.avg"), std::string::npos);
}

TEST_F(AvgRead, NoCurveRead) {
    ASSERT_EQ(count("$Line.Name = A\n" + Basic + "\n100, 8, Zxy, 10, 785\n"), 0);
    mtd_allocate_hmtd(sv);
    std::istringstream in("$Line.Name = A\n" + Basic + "\n100, 8, Zxy, 10, 785\n");
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(AVG_Read(sv, md, in, "test.avg", "B"), 1);
    EXPECT_NE(ui().boxes().at(0).text.find("Found no valid Line B data in"), std::string::npos);
}

TEST_F(AvgRead, AFifthTransmitterIsLeftOutAndTheReadGoesOn) {
    std::string text = "$Line.Name = A\n";
    for (int t : {1, 2, 3, 4, 5, 1, 5})
        text += "$Tx.TrkStn = " + std::to_string(t) + "\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Tx.Amp\n" +
                std::to_string(100 + t) + ", 8, Zxy, 10, 785, 1\n";
    text += "$Tx.TrkStn = 1\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Tx.Amp\n107, 8, Zxy, 10, 785, 1\n";
    ui().answer(kit::AnswerOK);  // the reader's one report
    ASSERT_EQ(load(text), 0);
    // The curves of transmitter 1 after transmitter 5 stay; only 5's go.
    ASSERT_EQ(sv.NMTD, 6);
    EXPECT_EQ(sv.NCSTx, 4);
    EXPECT_DOUBLE_EQ(curve(4).Rx_TrkStn, 101.0);
    EXPECT_DOUBLE_EQ(curve(5).Rx_TrkStn, 107.0);
    for (int i = 0; i < sv.NMTD; ++i) EXPECT_NE(curve(i).Tx_TrkStn, 5.0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text,
              "AVG_Read.WARNING: Data for more than 4 Tx in file.\nWill skip the data of Tx.TrkStn=5 beginning at "
              "record # 16");
}

TEST_F(AvgRead, CurveTableFull) {
    const std::string text = "$Line.Name = A\n" + Basic + "\n100, 8, Zxy, 10, 785\n";
    ASSERT_EQ(count(text), 0);
    mtd_allocate_hmtd(sv);  // one curve
    std::istringstream in(text + "100, 8, Zyx, 10, 785\n100, 4, Zyx, 10, 785\n");
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(AVG_Read(sv, md, in, "test.avg", "A"), 0);
    ASSERT_EQ(sv.NMTD, 1);
    EXPECT_EQ(curve(0).nFreq, 1);  // the rows of the curve that found no room do not join it
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("More than 1 sounding data blocks in test.avg."), std::string::npos);
    EXPECT_NE(ui().boxes()[0].text.find("2 data rows of 1 soundings were left out, the first at avg file record 4."),
              std::string::npos);
}

TEST_F(AvgRead, FrequenciesPerCurveLimit) {
    std::string rows;
    for (int k = 1; k <= MaxFreq + 1; ++k) rows += "100, " + std::to_string(k) + ", Zxy, 10, 785\n";
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(load_rows(Basic, rows), 0);
    EXPECT_EQ(curve(0).nFreq, MaxFreq);
    EXPECT_NE(ui().boxes().at(0).text.find("More than 256 frequencies/sounding"), std::string::npos);
    EXPECT_NE(
        ui().boxes().at(0).text.find("1 data rows of 1 soundings were left out, the first at avg file record 259"),
        std::string::npos);
}

// Rows past the limit are said once, however many there are.
TEST_F(AvgRead, ManyRowsPastTheLimitGiveOneMessage) {
    std::string rows;
    for (int k = 1; k <= 300; ++k) rows += "100, " + std::to_string(k) + ", Zxy, 10, 785\n";
    for (int k = 1; k <= 300; ++k) rows += "101, " + std::to_string(k) + ", Zxy, 10, 785\n";
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(load_rows(Basic, rows), 0);
    ASSERT_EQ(sv.NMTD, 2);
    EXPECT_EQ(curve(1).nFreq, MaxFreq);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("88 data rows of 2 soundings were left out, the first at avg file record 259"),
              std::string::npos);
}

// Two reads in a row start afresh: the second file's first row starts a
// curve of its own.
TEST_F(AvgRead, EveryReadStartsAfresh) {
    const std::string text = "$Line.Name = A\n" + Basic + "\n100, 8, Zxy, 10, 785\n";
    ASSERT_EQ(load(text), 0);
    fresh_survey();
    mdp_initialize_md(md, 1);
    ASSERT_EQ(load(text), 0);
    ASSERT_EQ(sv.NMTD, 1);
    EXPECT_EQ(curve(0).nFreq, 1);
}

// Rows repeat their texts and the reader converts a repeated text once, but
// an unreadable text is reported on every row that holds it, in both passes,
// also where a column holds the text of its neighbour (SRes after ARes).
TEST_F(AvgRead, RepeatedUnreadableTextIsReportedOnEveryRow) {
    const std::string labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Tx.Amp, SRes";
    for (int i = 0; i < 12; ++i) ui().answer(kit::AnswerOK);
    ASSERT_EQ(load_rows(labels,
                        "100, 8, Zxy, 10, 785, x, q\n100, 4, Zxy, 10, 785, x, q\n"
                        "100, 2, Zxy, q, 785, x, q\n100, 1, Zxy, 10, 785, -1, 10\n"),
              0);
    int amp = 0;
    int sres = 0;
    int ares = 0;
    for (const auto& box : ui().boxes()) {
        amp += box.text.find("ERROR reading real*4 Tx.Amp value from x") != std::string::npos;
        sres += box.text.find("ERROR reading real*4 SRes value from q") != std::string::npos;
        ares += box.text.find("ERROR reading real*4 ARes.mag value from q") != std::string::npos;
    }
    EXPECT_EQ(amp, 6);   // three rows, line survey and reader
    EXPECT_EQ(sres, 3);  // the reader only
    EXPECT_EQ(ares, 2);
    ASSERT_EQ(sv.NMTD, 1);
    ASSERT_EQ(curve(0).nFreq, 3);  // the row without a resistivity is dropped
    EXPECT_FLOAT_EQ(curve(0).SRes[0], MissingValue);
    EXPECT_FLOAT_EQ(curve(0).SRes[2], 10.0f);
}

// Frequencies are remembered from curve to curve; more distinct texts than
// the memory holds must still read as written.
TEST_F(AvgRead, ManyDistinctFrequencies) {
    std::string rows;
    for (int stn = 0; stn < 4; ++stn)
        for (int k = 0; k < 200; ++k)
            rows += std::to_string(100 + stn) + ", " + std::to_string(stn % 2 == 0 ? k + 1 : 1000 + 3 * k) +
                    ".5, Zxy, 10, 785\n";
    ASSERT_EQ(load_rows(Basic, rows), 0);
    ASSERT_EQ(sv.NMTD, 4);
    for (int j = 0; j < 4; ++j) {
        ASSERT_EQ(curve(j).nFreq, 200);
        for (int k = 0; k < 200; ++k)
            ASSERT_FLOAT_EQ(curve(j).Freq[static_cast<std::size_t>(k)], (j % 2 == 0 ? k + 1 : 1000 + 3 * k) + 0.5f)
                << j << " " << k;
    }
}

TEST_F(AvgRead, MissingFileCancelled) {
    ui().answer_file(std::nullopt);
    std::string path = (dir() / "none.avg").string();
    EXPECT_EQ(AVG_Read(sv, md, path, "A"), 1);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_EQ(ui().choosers()[0].title, "Open CSAMT/MT *.avg file");
}

// The read of a line goes through the text the line survey counted, not the
// file as it is by then: a file written again while the user picks a line
// cannot give the read curves the survey has no room for.
TEST_F(AvgRead, TheReadGoesThroughTheTextTheLineSurveyKept) {
    const auto path = dir() / "kept.avg";
    write_text(path,
               "$Line.Name = A\n$Tx.TrkStn = 0\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz\n"
               "100, 1, ZXY, 10, 785\n100, 2, ZXY, 11, 786\n");
    AvgFileText text;
    ASSERT_EQ(AVG_Count(sv, md, path.string(), text), 0);
    write_text(path,
               "$Line.Name = A\n$Tx.TrkStn = 0\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz\n"
               "100, 1, ZXY, 10, 785\n101, 1, ZXY, 20, 785\n102, 1, ZXY, 30, 785\n");
    sv.iLine = 0;
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    mdp_initialize_md(md, 0);
    ASSERT_EQ(AVG_Read(sv, md, std::move(text), path.string(), "A"), 0);
    ASSERT_EQ(sv.NMTD, 1);
    EXPECT_EQ(curve(0).nFreq, 2);
    EXPECT_FLOAT_EQ(curve(0).ARes_mag[1], 11.0f);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(AvgRead, HalfSpaceFixture) {
    // tools/synth_survey.py --rho 100 --thick "" --noise 0 --static 0: a
    // 100 ohm-m half-space has an apparent resistivity of 100 ohm-m and a
    // phase of pi/4 at every frequency.
    std::string path = std::string(KESTREL_TEST_DATA_DIR) + "/halfspace.avg";
    for (int iline : {0, 1}) {
        mdp_initialize(md);
        fresh_survey();
        ASSERT_EQ(AVG_Count(sv, md, path), 0);
        sv.iLine = iline;
        ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
        mdp_initialize_md(md, 0);
        ASSERT_EQ(AVG_Read(sv, md, path, sv.LineList.sLineName[static_cast<std::size_t>(iline)]), 0);
        ASSERT_EQ(sv.NMTD, 12);  // 3 stations, 2 Z types, 2 transmitters
        EXPECT_EQ(sv.NCSTx, 2);
        EXPECT_EQ(sv.NCSRx, 6);
        for (int j = 0; j < sv.NMTD; ++j) {
            const auto& c = curve(j);
            ASSERT_EQ(c.nFreq, 5);
            for (int k = 0; k < c.nFreq; ++k) {
                EXPECT_FLOAT_EQ(c.ARes_mag[static_cast<std::size_t>(k)], 100.0f);
                const float phase = c.ZCmp == Zxy ? 785.4f : 785.4f - 3141.6f;
                EXPECT_NEAR(c.Z_phz[static_cast<std::size_t>(k)], phase, 0.1f);
            }
        }
        EXPECT_DOUBLE_EQ(sv.CSLine.Line_Number, 10.0 * (iline + 1));
        EXPECT_FLOAT_EQ(sv.CSLine.Line_Azimuth, 90.0f + 5.0f * iline);
        const auto& bipole = sv.hCSTx[1];
        EXPECT_EQ(bipole.Tx_Type, 2);
        EXPECT_DOUBLE_EQ(bipole.Tx_Center[1], 4000000.0 + 20000.0 * iline);
        EXPECT_FLOAT_EQ(bipole.Tx_Length, 1500.0f);
    }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// tools/synth_survey.py --stations 4 --freqs 6 --seed 7: line 10N labels its
// columns with aliases (Skp, Amps, Resistivity, %Rho, Phase, SPhz) and gives
// each curve's station in a receiver block.
TEST_F(AvgRead, SyntheticSurveyWithAliases) {
    std::string path = std::string(KESTREL_TEST_DATA_DIR) + "/synthetic.avg";
    ASSERT_EQ(AVG_Count(sv, md, path), 0);
    sv.iLine = 0;
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    mdp_initialize_md(md, 0);
    ASSERT_EQ(AVG_Read(sv, md, path, "10N"), 0);
    ASSERT_EQ(sv.NMTD, 16);
    EXPECT_EQ(sv.NCSRx, 8);  // 4 stations of 2 transmitters
    int skipped = 0;
    for (int j = 0; j < sv.NMTD; ++j) {
        const auto& c = curve(j);
        EXPECT_EQ(c.nFreq, 6);
        EXPECT_TRUE(c.ZCmp == Zxy || c.ZCmp == Zyx);
        EXPECT_DOUBLE_EQ(c.Rx_Stn, 1000.0 + 50.0 * (c.Rx_TrkStn - 100.0));
        EXPECT_EQ(c.Tx_TrkStn, j < 8 ? 0.0 : 1.0);
        for (int k = 0; k < c.nFreq; ++k) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_GT(c.ARes_mag[i], 0.0f);
            EXPECT_GT(c.Coher[i], 0.5f);
            EXPECT_FLOAT_EQ(c.ARes_pcterr[i], 3.0f);
            EXPECT_FLOAT_EQ(c.Z_perr[i], 15.0f);
            if (c.Z_mwgt[i] == 0.0f) ++skipped;
        }
    }
    EXPECT_GT(skipped, 0);
    EXPECT_EQ(sv.hCSTx[static_cast<std::size_t>(curve(8).iCSTx)].Tx_Type, 2);
    EXPECT_EQ(sv.AvgHeaderLines.nAvgComment, 2);
    EXPECT_EQ(sv.CSLine.Job_Name, "Synthetic layered earth");
}

// A file cut inside its last row: that row is reported and dropped, while a
// whole last row without a line end, or a short row that has its line end,
// is read as ever.
TEST_F(AvgRead, ALastRowCutShortIsDropped) {
    struct Case {
        std::string last;
        int nfreq;
        bool box;
    };
    const Case cases[] = {
        {"100, 1", 1, true},                          // cut inside the frequency
        {"100, 16, Zxy, 20, 1092.3", 1, true},        // cut before the coherency
        {"100, 16, Zxy, 20, 1092.3, 0.9", 2, false},  // whole, no line end
        {"100, 16, Zxy, 20, 1092.3\n", 2, false},     // short, but it ends its line
    };
    for (const Case& c : cases) {
        sv = Survey{};
        if (c.box) ui().answer(kit::AnswerOK);
        const std::size_t boxes = ui().boxes().size();
        ASSERT_EQ(load_rows(Basic + ", Coher", "100, 8, Zxy, 10, 785, 0.8\n" + c.last), 0) << c.last;
        EXPECT_EQ(curve(0).nFreq, c.nfreq) << c.last;
        ASSERT_EQ(ui().boxes().size(), boxes + (c.box ? 1u : 0u)) << c.last;
        if (c.box) {
            const std::string& text = ui().boxes().back().text;
            EXPECT_NE(text.find("record # 4 of test.avg"), std::string::npos) << text;
            EXPECT_NE(text.find("of the 6 fields"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace kestrel
