#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/ubc_file.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/golden.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

TEST(UbcRotate, TurningBackGivesTheTensorAgainAndKeepsTheDeterminant) {
    const ZTensor z = {std::complex<float>(0.1f, 0.2f), std::complex<float>(1.5f, -0.7f),
                       std::complex<float>(-1.2f, 0.9f), std::complex<float>(-0.3f, 0.05f)};
    for (float h : {10.0f, 45.0f, -73.0f, 180.0f}) {
        const ZTensor r = ubc_rotate(z, h);
        const ZTensor back = ubc_rotate(r, -h);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(back[i].real(), z[i].real(), 1e-5f) << h << " " << i;
            EXPECT_NEAR(back[i].imag(), z[i].imag(), 1e-5f) << h << " " << i;
        }
        const auto det = [](const ZTensor& t) { return t[0] * t[3] - t[1] * t[2]; };
        EXPECT_NEAR(std::abs(det(r) - det(z)), 0.0f, 1e-5f) << h;
    }
    // A quarter turn: xx <- yy, xy <- -yx.
    const ZTensor q = ubc_rotate(z, 90.0f);
    EXPECT_NEAR(q[0].real(), z[3].real(), 1e-6f);
    EXPECT_NEAR(q[1].real(), -z[2].real(), 1e-6f);
}

// Three stations: one with all four components and roll 180 (Z down), one
// with roll 0 and only Zxy and Zyx, one turned by 10 degrees without Zyy.
Survey stations() {
    Survey sv;
    const struct {
        double stn;
        std::vector<int> types;
        float heading, roll;
    } spec[] = {{1000.0, {Zxx, Zxy, Zyx, Zyy}, 0.0f, 180.0f},
                {1050.0, {Zxy, Zyx}, 0.5f, 0.0f},
                {1100.0, {Zxx, Zxy, Zyx}, 10.0f, 180.0f}};
    for (const auto& s : spec) {
        CSRxRecord rx;
        rx.Rx_Stn = s.stn;
        rx.Rx_Center = {500000.0 + s.stn, 4100000.0, 1500.0};
        rx.Rx_HPR = {s.heading, 0.0f, s.roll};
        sv.hCSRx.push_back(rx);
        for (int z : s.types) {
            MTDRecord c;
            c.ZCmp = z;
            c.Rx_Stn = s.stn;
            c.iCSRx = static_cast<int>(sv.hCSRx.size()) - 1;
            c.set_nfreq(2);
            for (std::size_t k = 0; k < 2; ++k) {
                c.Freq[k] = k == 0 ? 8.0f : 64.0f;
                c.ARes_mag[k] = 100.0f;
                c.Z_mag[k] = 10.0f;
                c.Z_phz[k] = z == Zyx ? -2356.2f : 785.4f;
                c.Z_pcterr[k] = 0.5f;
            }
            sv.hMTD.push_back(c);
        }
    }
    sv.NMTD = static_cast<int>(sv.hMTD.size());
    sv.NCSRx = static_cast<int>(sv.hCSRx.size());
    return sv;
}

std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A strict reading of the observation file: the block count, each block's
// header and rows of nineteen numbers; returns the rows of every block.
std::vector<std::vector<std::vector<double>>> parse(const std::string& text, double& ignore) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const auto first = split(line);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], "N_TRX");
    const int ntrx = std::stoi(first[1]);
    std::getline(in, line);
    const auto ign = split(line);
    EXPECT_EQ(ign.at(0), "!IGNORE");
    ignore = std::stod(ign.at(1));
    std::vector<std::vector<std::vector<double>>> blocks;
    for (int b = 0; b < ntrx; ++b) {
        std::getline(in, line);
        EXPECT_EQ(line, "DATATYPE MTZ");
        std::getline(in, line);
        EXPECT_EQ(line, " ");
        std::getline(in, line);
        EXPECT_EQ(line.rfind("FREQUENCY ", 0), 0u) << line;
        std::getline(in, line);
        const auto nrecv = split(line);
        EXPECT_EQ(nrecv.at(0), "N_RECV");
        std::getline(in, line);
        EXPECT_EQ(line.rfind("! X", 0), 0u);
        std::vector<std::vector<double>> rows;
        for (int r = 0; r < std::stoi(nrecv.at(1)); ++r) {
            std::getline(in, line);
            EXPECT_EQ(line.rfind("  ", 0), 0u);
            const auto f = split(line);
            EXPECT_EQ(f.size(), 19u) << line;
            std::vector<double> v;
            for (const auto& w : f) {
                std::size_t used = 0;
                v.push_back(std::stod(w, &used));
                EXPECT_EQ(used, w.size()) << w;
            }
            rows.push_back(v);
        }
        blocks.push_back(rows);
    }
    EXPECT_FALSE(std::getline(in, line)) << line;
    return blocks;
}

// Apparent resistivity rho = |Z|^2 / (omega mu0) and the phase of Z: 100
// ohm-m at 1 Hz is |Z| = sqrt(100 x 2 pi x 4 pi 1.0E-7) = 0.0280993 ohm (the
// values checked with Python in double precision).
TEST(UbcImpedance, ResistivityAndPhaseToImpedanceAndBack) {
    struct Case {
        float ares, zphz, freq, re, im;
    };
    const Case cases[] = {
        {100.0f, 785.398f, 1.0f, 0.0198692f, 0.0198692f},
        {100.0f, -2356.194f, 1.0f, -0.0198692f, -0.0198692f},  // third quadrant
        {2.5f, 0.0f, 1024.0f, 0.1421723f, 0.0f},
        {1.0e4f, 1570.796f, 0.01f, 0.0f, 0.0280993f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zphz);
        const ZWithBounds zb = areszphz_to_z(c.ares, c.zphz, 0.0f, c.freq);
        const float tol = 2.0e-6f * std::abs(zb.z);
        EXPECT_NEAR(zb.z.real(), c.re, tol);
        EXPECT_NEAR(zb.z.imag(), c.im, tol);
        EXPECT_FLOAT_EQ(zb.low, std::abs(zb.z));
        EXPECT_FLOAT_EQ(zb.high, std::abs(zb.z));
        float ares = 0.0f, zphz = 0.0f;
        z_to_areszphz(zb.z, c.freq, ares, zphz);
        EXPECT_NEAR(ares, c.ares, 2.0e-5f * c.ares);
        EXPECT_NEAR(zphz, c.zphz, 0.01f);
    }
}

TEST(UbcImpedance, TheResistivityErrorBoundsTheMagnitude) {
    // 10 % of 100 ohm-m: |Z| of 90 and of 110 ohm-m.
    const ZWithBounds zb = areszphz_to_z(100.0f, 785.398f, 10.0f, 1.0f);
    EXPECT_NEAR(zb.low, 0.0266573f, 1e-7f);
    EXPECT_NEAR(zb.high, 0.0294708f, 1e-7f);
    EXPECT_EQ(areszphz_to_z(100.0f, 785.398f, 150.0f, 1.0f).low, 0.0f);
    // No resistivity, no phase.
    float ares = 1.0f, zphz = 1.0f;
    z_to_areszphz({0.0f, 0.0f}, 8.0f, ares, zphz);
    EXPECT_EQ(ares, 0.0f);
    EXPECT_EQ(zphz, 0.0f);
    z_to_areszphz({-1.0e-14f, 1.0e-14f}, 8.0f, ares, zphz);
    EXPECT_EQ(zphz, 0.0f);
}

TEST(UbcFile, BlocksStationsSignsAndMissingComponents) {
    const Survey sv = stations();
    UbcSettings s;
    s.frequencies = {8.0f, 64.0f, 2.0f};  // no data at 2 Hz: no block
    std::ostringstream out;
    const UbcWritten w = ubc_write_stream(out, sv, s);
    EXPECT_EQ(w.blocks, 2);
    EXPECT_EQ(w.incomplete, 2);  // the turned station without Zyy, at both frequencies
    double ignore = 0.0;
    const auto parsed = parse(out.str(), ignore);
    ASSERT_EQ(parsed.size(), 2u);
    // The turned station without Zyy is left out.
    ASSERT_EQ(parsed[0].size(), 2u);
    const auto& a = parsed[0][0];
    const auto& b = parsed[0][1];
    EXPECT_DOUBLE_EQ(a[0], 501000.0);
    // |Z| = pi x 10 x 4e-4, phase pi/4: real and imaginary 0.0088858; exp(-iwt) flips the imaginary part.
    const double m = 3.1415927 * 10 * 4.0e-4 / std::sqrt(2.0);
    EXPECT_NEAR(a[7], m, 1e-6);   // ZRxy, roll 180: sign kept
    EXPECT_NEAR(a[9], -m, 1e-6);  // ZIxy
    EXPECT_NEAR(b[7], -m, 1e-6);  // roll 0: Zxy changes sign
    EXPECT_NEAR(b[9], m, 1e-6);
    EXPECT_DOUBLE_EQ(b[3], ignore);  // no Zxx at station 1050
    EXPECT_DOUBLE_EQ(b[18], ignore);
    // Errors: 0.5 % of |Z| is below the 1 % floor of R = |Z| (four equal
    // components) or sqrt(2/4) |Z| (two).
    const double z = 3.1415927 * 10 * 4.0e-4;
    EXPECT_NEAR(a[8], 0.01 * z, 1e-6);
    EXPECT_NEAR(b[8], 0.01 * z * std::sqrt(0.5), 1e-6);
}

TEST(UbcFile, GoldenFile) {
    UbcSettings s;
    s.frequencies = {8.0f, 64.0f};
    std::ostringstream out;
    ubc_write_stream(out, stations(), s);
    testing::expect_golden_file(std::filesystem::path(KESTREL_TEST_DATA_DIR) / "stations.ubc", out.str());
}

TEST(UbcFile, SkippedPointsGetAThousandTimesTheMeanMagnitude) {
    Survey sv = stations();
    sv.hMTD[1].Z_mwgt[0] = 0.0f;  // Zxy of station 1000 at 8 Hz
    UbcSettings s;
    s.frequencies = {8.0f};
    s.error_scale = 2.0f;
    std::ostringstream out;
    ubc_write_stream(out, sv, s);
    double ignore = 0.0;
    const auto parsed = parse(out.str(), ignore);
    const double z = 3.1415927 * 10 * 4.0e-4;
    EXPECT_NEAR(parsed[0][0][8], 25.0, 1e-9);  // 2 x 1000 x 0.012566, written G12.2
    EXPECT_NEAR(parsed[0][0][4], 2.0 * 0.01 * z, 1e-6);
}

// Errors turn with the values. At 45 degrees every squared coefficient of
// the turn is 1/4, so each turned error is half the root of the sum of the
// four squared errors; at 90 degrees the errors trade places as the values do.
TEST(UbcFile, ErrorsAreTurnedWithTheImpedances) {
    Survey sv = stations();
    sv.hCSRx[0].Rx_HPR[0] = 45.0f;
    const std::array<float, 4> pct = {1.0f, 10.0f, 20.0f, 2.0f};  // Zxx, Zxy, Zyx, Zyy of station 1000
    for (std::size_t t = 0; t < 4; ++t) sv.hMTD[t].Z_pcterr[0] = pct[t];
    UbcSettings s;
    s.frequencies = {8.0f};
    s.error_floor = 0.0f;
    const double z = 3.1415927 * 10 * 4.0e-4;
    const auto row = [&] {
        std::ostringstream out;
        ubc_write_stream(out, sv, s);
        double ignore = 0.0;
        return parse(out.str(), ignore).at(0).at(0);
    };
    // Errors are written with two digits (G12.2).
    const auto two_digits = [](double v) { return 0.005 * v; };
    const auto turned = row();
    double sum = 0.0;
    for (float p : pct) sum += (0.01 * p * z) * (0.01 * p * z);
    for (int column : {4, 8, 12, 16})
        EXPECT_NEAR(turned[column], 0.5 * std::sqrt(sum), two_digits(0.5 * std::sqrt(sum))) << column;

    sv.hCSRx[0].Rx_HPR[0] = 90.0f;
    const auto quarter = row();
    EXPECT_NEAR(quarter[4], 0.01 * pct[3] * z, two_digits(0.01 * pct[3] * z));   // Zxx' = Zyy
    EXPECT_NEAR(quarter[8], 0.01 * pct[2] * z, two_digits(0.01 * pct[2] * z));   // Zxy' = -Zyx
    EXPECT_NEAR(quarter[12], 0.01 * pct[1] * z, two_digits(0.01 * pct[1] * z));  // Zyx' = -Zxy
    EXPECT_NEAR(quarter[16], 0.01 * pct[0] * z, two_digits(0.01 * pct[0] * z));  // Zyy' = Zxx
}

// Errors of |Z| near the largest float square beyond it: the turn keeps
// them finite, and no value is written as a word the format lacks.
TEST(UbcFile, HugeImpedancesTurnWithoutOverflow) {
    Survey sv = stations();
    sv.hCSRx[0].Rx_HPR[0] = 30.0f;
    for (std::size_t t = 0; t < 4; ++t) sv.hMTD[t].Z_mag[0] = 1.0E37f;
    UbcSettings s;
    s.frequencies = {8.0f};
    std::ostringstream out;
    ubc_write_stream(out, sv, s);
    for (const char* word : {"Inf", "inf", "NaN", "nan", "*"})
        EXPECT_EQ(out.str().find(word), std::string::npos) << word;
    double ignore = 0.0;
    const auto row = parse(out.str(), ignore).at(0).at(0);
    EXPECT_GT(row[4], 1.0E30);  // ZRxxErr
    EXPECT_NE(row[4], ignore);
}

// Stations placed but without a heading (the example survey's case): they
// take the line's X azimuth. A quarter turn maps Zxy and Zyx onto each other
// and needs no Zxx or Zyy, so a scalar survey along an east-west line keeps
// its stations; without an X azimuth nothing is turned.
TEST(UbcFile, AStationWithoutHeadingTakesTheLineXAzimuth) {
    Survey sv = stations();
    for (CSRxRecord& rx : sv.hCSRx) rx.Rx_HPR = MissingTripleR4;
    sv.CSLine.XAzimuth = 90.0f;
    UbcSettings s;
    s.frequencies = {8.0f};
    std::ostringstream out;
    const UbcWritten w = ubc_write_stream(out, sv, s);
    EXPECT_EQ(w.incomplete, 0);
    double ignore = 0.0;
    const auto parsed = parse(out.str(), ignore);
    ASSERT_EQ(parsed.size(), 1u);
    ASSERT_EQ(parsed[0].size(), 3u);
    // Station 1050 (Zxy and Zyx only), Z up: the sign change of the roll,
    // then Zxy' = -Zyx and Zyx' = -Zxy.
    const auto& b = parsed[0][1];
    const double m = 3.1415927 * 10 * 4.0e-4 / std::sqrt(2.0);
    // Zxy (1 + i) m and Zyx -(1 + i) m become -(1 + i) m and (1 + i) m, then
    // Zxy' = -(1 + i) m and Zyx' = (1 + i) m, conjugated for exp(-iwt).
    EXPECT_NEAR(b[7], -m, 1e-6);
    EXPECT_NEAR(b[9], m, 1e-6);
    EXPECT_NEAR(b[11], m, 1e-6);
    EXPECT_NEAR(b[13], -m, 1e-6);
    EXPECT_DOUBLE_EQ(b[3], ignore);  // no Zxx: Zxx' = Zyy, which it lacks
    EXPECT_DOUBLE_EQ(b[15], ignore);

    // At 30 degrees the quarter-turn rule does not hold: stations without
    // all four components are left out, and said so.
    sv.CSLine.XAzimuth = 30.0f;
    std::ostringstream at30;
    EXPECT_EQ(ubc_write_stream(at30, sv, s).incomplete, 2);

    sv.CSLine.XAzimuth = MissingValue;
    std::ostringstream unknown;
    EXPECT_EQ(ubc_write_stream(unknown, sv, s).incomplete, 0);
    EXPECT_EQ(parse(unknown.str(), ignore).at(0).size(), 3u);
}

class UbcDialog : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", 100, 50, 800, 600});
        s.frequencies = {8.0f, 64.0f};
    }
    UbcSettings s;
    std::string path = "/data/line1.ubc";
};

TEST_F(UbcDialog, ContinueTakesTheSettingsTheFrequenciesAndTheName) {
    ui().field(IDF_UBC_ERROR_FLOOR, "5");
    ui().field(IDF_UBC_ERROR_SCALE, "0.5");
    ui().grid_cell(IDF_UBC_FREQUENCIES, 1, 1, "0");
    ui().field(IDF_UBC_FILE_NAME, "line1 rot");
    ui().push(IDF_UBC_CONTINUE);
    EXPECT_EQ(ubc_verify(path, s), 0);
    EXPECT_FLOAT_EQ(s.error_floor, 5.0f);
    EXPECT_FLOAT_EQ(s.error_scale, 0.5f);
    EXPECT_EQ(s.frequencies, std::vector<float>{64.0f});
    EXPECT_EQ(path, "/data/line1 rot.ubc");
    const auto& shown = ui().dialogs_shown().at(0);
    EXPECT_EQ(shown.id, IDD_VERIFY_UBC);
    EXPECT_EQ(shown.y, 54);
}

TEST_F(UbcDialog, ANameThatLeavesTheFolderIsRefusedAndCancelIsTwo) {
    ui().field(IDF_UBC_FILE_NAME, "../elsewhere");
    ui().push(IDF_UBC_CONTINUE);
    ui().answer(kit::AnswerOK);
    ui().push(IDF_UBC_CANCEL);
    EXPECT_EQ(ubc_verify(path, s), 2);
    EXPECT_EQ(path, "/data/line1.ubc");
    EXPECT_EQ(ui().boxes().size(), 1u);
    UbcSettings none;
    EXPECT_EQ(ubc_verify(path, none), 1);
}

}  // namespace
}  // namespace kestrel
