/*
 * Checks the correction of H readings for sensors that were not laid along the survey axes. The
 * first tests cover the pieces: the matrix that turns two sensor readings into axis components,
 * and the field of a grounded wire. The fixture then builds a one-station survey with a
 * transmitter, writes a station file with the sensor azimuths, and calls hazm_update on both. With
 * two sensors the field is solved from the pair; with one, it is scaled by the wire field or
 * flipped. Second runs on the same survey check that a correction is not applied twice.
 */
#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/h_azimuth.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::make_curve;
using testing::make_loaded_survey;

constexpr double Rad = 0.017453292519943295;

// A field (Fx, Fy) read by sensors at azimuths u and v comes back through
// the matrix, for orthogonal and skewed sensors alike.
TEST(HAzimuthMatrix, SensorReadingsGiveTheFieldBack) {
    const std::complex<double> fx(1.0, 0.5), fy(-0.3, 2.0);
    // Sensors 90, 70, 105 and 90 degrees apart; the third pair lies across north, and the last is
    // already on the axes.
    const double cases[][2] = {{10.0, 100.0}, {10.0, 80.0}, {350.0, 95.0}, {0.0, 90.0}};
    for (const auto& c : cases) {
        const double u = c[0], v = c[1];
        // A sensor reads the field's projection on its own azimuth. At 10 degrees that is 0.985 Fx
        // + 0.174 Fy.
        const auto read = [&](double a) { return fx * std::cos((a - 0.0) * Rad) + fy * std::cos((a - 90.0) * Rad); };
        std::array<std::array<double, 2>, 2> m{};
        ASSERT_EQ(fufv_to_fxfy_rotation_matrix(u, v, 0.0, 90.0, m), 0) << u << " " << v;
        const std::complex<double> hu = read(u), hv = read(v);
        // The program's degree factor 0.01745329 is good to 7 digits.
        EXPECT_NEAR(std::abs(m[0][0] * hu + m[0][1] * hv - fx), 0.0, 1e-5) << u << " " << v;
        EXPECT_NEAR(std::abs(m[1][0] * hu + m[1][1] * hv - fy), 0.0, 1e-5) << u << " " << v;
    }
    std::array<std::array<double, 2>, 2> m{};
    // Sensors 180 degrees apart measure the same component with opposite signs, so the pair cannot
    // be solved. The call returns 1, and the matrix, zeroed above, comes back with 1 in its first
    // element.
    EXPECT_EQ(fufv_to_fxfy_rotation_matrix(30.0, 210.0, 0.0, 90.0, m), 1);  // opposite sensors
    EXPECT_EQ(m[0][0], 1.0);
}

TEST(HAzimuthField, TheWireFieldIsSymmetricAboutItsBisector) {
    const WireField on = xhalf0(500.0, 100.0, 0.0, 2000.0);
    EXPECT_NEAR(on.H1, 0.0, 1e-12);
    EXPECT_NEAR(on.E2, 0.0, 1e-12);
    EXPECT_LT(on.E1, 0.0);
    // Mirrored points on either side of the bisector: H1 changes sign and H2 does not.
    const WireField a = xhalf0(500.0, 100.0, 700.0, 2000.0), b = xhalf0(500.0, 100.0, -700.0, 2000.0);
    EXPECT_NEAR(a.H1, -b.H1, 1e-12);
    EXPECT_NEAR(a.H2, b.H2, 1e-12);
    double x = 1.0, y = 0.0;
    // A quarter turn takes (1, 0) to (0, -1), which fixes the direction of rotation.
    rotatefxfy(90.0 * Rad, x, y);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, -1.0, 1e-12);
}

// One station of a bipole line with Zxy and Zyx, its H sensors skewed to
// 10 and 80 degrees while the axes are 0 and 90.
class HAzimuthTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        sv = make_loaded_survey({make_curve(Zxy, 100.0, {1.0f, 10.0f}), make_curve(Zyx, 100.0, {1.0f, 10.0f})});
        // The transmitter count and the index 0 stored in the receiver and curves below have to
        // agree, since they tie the station to this wire.
        sv.NCSTx = 1;
        sv.hCSTx[0].Tx_Type = 2;
        sv.hCSTx[0].Tx_Length = 1000.0f;
        sv.hCSTx[0].Tx_Azimuth = 90.0f;
        sv.hCSTx[0].Tx_Center = {0.0, -5000.0, 0.0};
        sv.hCSRx[0].iCSTx = 0;
        sv.CSLine.XAzimuth = 0.0f;
        sv.CSLine.ZPositive = 1;
        sv.CSLine.Line_Number = 1.0;
        for (auto& c : sv.hMTD) {
            c.iCSTx = 0;
            for (int k = 0; k < c.nFreq; ++k) {
                c.B_mag[k] = 2.0f;
                c.Z_mag[k] = 0.5f;
            }
        }
    }
    // Writes a single station whose number, 100, matches the curves; only the two H azimuths vary
    // between tests.
    void station_file(float hx, float hy) {
        write_text(dir() / "az.stn", "Station East North Elev Heading Roll Hx.Az Hy.Az\n100 0 0 10 0 180 " +
                                         std::to_string(hx) + " " + std::to_string(hy) + "\n");
    }
    // The file choice and keys are queued anew on each call, so a test can run the correction
    // twice.
    int run() {
        ui().answer_file((dir() / "az.stn").string());
        ui().key(' ');  // the station map waits for a key
        ui().key('.');
        return hazm_update(sv, stn, cft);
    }

    Survey sv;
    StationFile stn;
    ColourFillTable cft;
};

// The skewed pair is corrected back to the known field, and a second run
// changes nothing.
TEST_F(HAzimuthTest, ASkewedSensorPairIsCorrectedBackToTheKnownField) {
    const std::complex<float> fx(2.0f, 1.0f), fy(-1.0f, 3.0f);
    // Uses the shorter degree factor the program itself works with.
    const auto read = [&](float a) {
        return fx * std::cos(a * 0.01745329f) + fy * std::cos((a - 90.0f) * 0.01745329f);
    };
    // iMTD is indexed by component number less one and holds a position in hMTD. The references
    // stay in use across both runs.
    MTDRecord& zxy = sv.hMTD[sv.hCSRx[0].iMTD[Zxy - 1]];
    MTDRecord& zyx = sv.hMTD[sv.hCSRx[0].iMTD[Zyx - 1]];
    for (int k = 0; k < 2; ++k) {
        // Zyx carries the Hx sensor at 10 degrees and Zxy the Hy sensor at 80.
        zyx.B_mag[k] = std::abs(read(10.0f));
        zyx.B_phz[k] = 1000.0f * std::arg(read(10.0f));
        zxy.B_mag[k] = std::abs(read(80.0f));
        zxy.B_phz[k] = 1000.0f * std::arg(read(80.0f));
        for (MTDRecord* c : {&zxy, &zyx}) {
            // With E at 1 and phase 0, Z is simply 1 / |H|: for Fy = -1 + 3i that is 1 / 3.162 =
            // 0.316.
            c->E_mag[k] = 1.0f;
            c->E_phz[k] = 0.0f;
        }
    }
    station_file(10.0f, 80.0f);
    ASSERT_EQ(run(), 0);
    EXPECT_NEAR(zyx.B_mag[0], std::abs(fx), 1e-4f);
    EXPECT_NEAR(zyx.B_phz[0], 1000.0f * std::arg(fx), 0.1f);
    EXPECT_NEAR(zxy.B_mag[1], std::abs(fy), 1e-4f);
    EXPECT_NEAR(zxy.Z_mag[1], 1.0f / std::abs(fy), 1e-4f);
    // The curve now records the axis azimuth in place of the sensor's 80 degrees.
    EXPECT_EQ(zxy.Ch_Azimuth[1], 90.0f);
    EXPECT_EQ(zxy.KeyLevel[MTDRecord::LChAzimuth], 2);
    EXPECT_TRUE(log_has("Hx azimuth 10 => 0,  Hy azimuth 80 => 90"));

    const MTDRecord once = zxy;
    // The station file still says 10 and 80, so rotating again here would spoil values that are
    // already right.
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(zxy.B_mag, once.B_mag);
    EXPECT_EQ(zxy.B_phz, once.B_phz);
}

// A reversed Hx sensor turns the phases by pi, once.
TEST_F(HAzimuthTest, AReversedSensorIsFlippedOnce) {
    // An index of -1 means the station has no Zxy curve, which leaves the Hx sensor on its own.
    sv.hCSRx[0].iMTD[Zxy - 1] = -1;
    MTDRecord& zyx = sv.hMTD[sv.hCSRx[0].iMTD[Zyx - 1]];
    zyx.B_phz[0] = 500.0f;
    const float mag = zyx.B_mag[0];
    station_file(180.0f, 90.0f);
    ASSERT_EQ(run(), 0);
    // 500 less pi in milliradians is -2641.6; only the phase moves, and a second flip would bring
    // it back to 500 or beyond.
    EXPECT_NEAR(zyx.B_phz[0], 500.0f - 3141.5928f, 1e-2f);
    EXPECT_EQ(zyx.B_mag[0], mag);
    ASSERT_EQ(run(), 0);
    EXPECT_NEAR(zyx.B_phz[0], 500.0f - 3141.5928f, 1e-2f);
}

// A single skewed sensor is scaled by the wire field's ratio along the two
// azimuths; within a degree of its axis nothing changes.
TEST_F(HAzimuthTest, ASingleSkewedSensorIsScaledByTheWireField) {
    sv.hCSRx[0].iMTD[Zxy - 1] = -1;
    MTDRecord& zyx = sv.hMTD[sv.hCSRx[0].iMTD[Zyx - 1]];
    const MTDRecord before = zyx;
    station_file(30.0f, 90.0f);
    ASSERT_EQ(run(), 0);
    const WireField f = hed_half0({0.0, -5000.0}, 1000.0, 90.0, {0.0, 0.0}, 100.0);
    // The numerator is the field along the axis and the denominator the field along 30 degrees.
    // The station lies on the wire's bisector, where H1 vanishes, so the ratio is about 1 / cos 30
    // = 1.155.
    const double r = std::fabs(f.H2 / (f.H1 * std::sin(30.0 * Rad) + f.H2 * std::cos(30.0 * Rad)));
    EXPECT_NEAR(zyx.B_mag[0] / before.B_mag[0], r, 1e-4);
    // A larger H makes Z smaller by r, and apparent resistivity goes with Z squared, hence r * r.
    EXPECT_NEAR(zyx.ARes_mag[0] * r * r, before.ARes_mag[0], 1e-3 * before.ARes_mag[0]);
}

TEST_F(HAzimuthTest, ASensorWithinADegreeOfItsAxisIsLeftAlone) {
    sv.hCSRx[0].iMTD[Zxy - 1] = -1;
    MTDRecord& zyx = sv.hMTD[sv.hCSRx[0].iMTD[Zyx - 1]];
    const MTDRecord before = zyx;
    station_file(0.5f, 90.0f);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(zyx.B_mag, before.B_mag);
    EXPECT_EQ(zyx.ARes_mag, before.ARes_mag);
}

TEST_F(HAzimuthTest, CancellingTheChoiceChangesNothing) {
    // An empty answer stands for a cancelled file choice. The call is made directly because run()
    // would queue a file and keys.
    ui().answer_file(std::nullopt);
    EXPECT_EQ(hazm_update(sv, stn, cft), 1);
    EXPECT_TRUE(log_has("Stn file import canceled."));
}

}  // namespace
}  // namespace kestrel
