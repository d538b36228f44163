/*
 * Corrects controlled-source H readings for sensor azimuths that differ from the survey axes,
 * using a station file the user picks. hazm_update merges that file, then visits the receivers,
 * updates position and orientation, derives the nominal X and Y azimuths and looks up the sensor
 * azimuths. A station with both Zxy and Zyx curves goes to tensor, which solves for two field
 * components; one with a single curve goes to single_sensor, which scales by a modelled wire
 * field. Both record the outcome in Ch_Azimuth with key level 2 and test that record, so a curve
 * is not corrected twice.
 */
#include "corrections/h_azimuth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <string>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "kit/kit.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

constexpr double Degree = 0.01745329;
constexpr double ToDegrees = 57.29578;
constexpr float SameAzimuth = 1.0f;  // degrees

// The 7-point Gauss-Legendre rule on -1..1.
constexpr std::array<double, 7> Nodes = {-0.9491079123427585, -0.7415311855993945, -0.4058451513773972, 0.0,
                                         0.4058451513773972,  0.7415311855993945,  0.9491079123427585};
constexpr std::array<double, 7> Weights = {0.1294849661688697, 0.2797053914892767, 0.3818300505051189,
                                           0.4179591836734694, 0.3818300505051189, 0.2797053914892767,
                                           0.1294849661688697};

// The second fmod matters for negative input: -90 stays -90, then becomes 270, while 370 gives 10,
// then 370, then 10 again. Results run from 0 up to, but not including, 360.
float azimuth360(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }

// Angle between two azimuths, 0..180 degrees.
float apart(float a, float b) {
    const float d = azimuth360(a - b);
    return std::min(d, 360.0f - d);
}

std::string whole(float v) { return std::to_string(std::lround(v)); }

MTDRecord* usable(Survey& sv, int c) { return c >= 0 && c < sv.NMTD ? &sv.hMTD[static_cast<std::size_t>(c)] : nullptr; }

// One sensor: scale the curve's B (and Z, resistivities) by the ratio of
// the wire's field along the nominal and the sensor azimuth.
void single_sensor(Survey& sv, const CSRxRecord& rx, MTDRecord& c, float sensor, float nominal, float other,
                   const char* name, const std::string& station) {
    // Already brought to its axis by an earlier run, or laid along it.
    if (apart(sensor, nominal) < SameAzimuth) return;
    // Without this test another run would multiply B by r again, since the stored magnitudes do
    // not tell whether they were scaled.
    if (c.KeyLevel[MTDRecord::LChAzimuth] >= 2 && apart(c.Ch_Azimuth[1], nominal) < SameAzimuth) return;
    // Sensor 270 against nominal 90 lands here. Only the direction is reversed, so magnitudes stay
    // and no wire field is needed.
    if (apart(sensor + 180.0f, nominal) < SameAzimuth) {
        // A reversed sensor: its phases turn by half a turn, once.
        for (int k = 0; k < c.nFreq; ++k) {
            zphz_flip(c.B_phz[static_cast<std::size_t>(k)]);
            zphz_flip(c.Z_phz[static_cast<std::size_t>(k)]);
        }
        c.Ch_Azimuth = {other, nominal};
        c.KeyLevel[MTDRecord::LChAzimuth] = 2;
        return;
    }
    const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(rx.iCSTx)];
    const double metres = LengthUnitFactorR8[static_cast<std::size_t>(std::clamp(sv.CSLine.Unit_Length, 1, 2) - 1)];
    const WireField f = hed_half0({tx.Tx_Center[0] * metres, tx.Tx_Center[1] * metres}, tx.Tx_Length, tx.Tx_Azimuth,
                                  {rx.Rx_Center[0] * metres, rx.Rx_Center[1] * metres}, 100.0);
    // H1 points east and H2 north, so azimuth 90 picks out H1 and azimuth 0 picks out H2.
    const auto along = [&](double a) { return f.H1 * std::sin(a * Degree) + f.H2 * std::cos(a * Degree); };
    const double denominator = along(sensor);
    // No ratio can be formed when the modelled field has nothing along the sensor. Leaving before
    // Ch_Azimuth is set keeps the curve unmarked as well as unscaled.
    if (std::fabs(denominator) < 1.0E-30) return;
    const float r = static_cast<float>(std::fabs(along(nominal) / denominator));
    logtext("Stn " + station + "H_vector_azimuth=" + whole(static_cast<float>(std::atan2(f.H1, f.H2) * ToDegrees)) +
            ",  " + name + " azimuth = " + whole(sensor) + " => " + whole(nominal) + ",  |" + name + "Saved/" + name +
            "Field|=" + std::string(str_trim(str_write_r4(r, "(F10.3)"))));
    c.Ch_Azimuth = {other, nominal};
    c.KeyLevel[MTDRecord::LChAzimuth] = 2;
    // E is unchanged, so Z = E / B falls as B rises, and resistivity goes with Z squared: r = 2
    // doubles B, halves Z and quarters both resistivities. Missing values are skipped so that they
    // keep their marker.
    for (int k = 0; k < c.nFreq; ++k) {
        const auto q = static_cast<std::size_t>(k);
        if (is_present(c.B_mag[q])) c.B_mag[q] *= r;
        if (is_present(c.Z_mag[q])) c.Z_mag[q] /= r;
        if (is_present(c.ARes_mag[q])) c.ARes_mag[q] /= r * r;
        if (is_present(c.SRes[q])) c.SRes[q] /= r * r;
    }
}

void rebuild_from(MTDRecord& c, std::size_t k, std::complex<float> F) {
    // Returning here leaves the whole point as it was: a vanishing field cannot divide E, and
    // without E there is no impedance to rebuild.
    if (std::abs(F) <= 1.0E-7f || !is_present(c.E_mag[k]) || !is_present(c.E_phz[k])) return;
    c.B_mag[k] = std::abs(F);
    c.B_phz[k] = 1000.0f * std::arg(F);
    const std::complex<float> E = std::polar(c.E_mag[k], c.E_phz[k] * 0.001f);
    const std::complex<float> Z = E / F;
    c.Z_mag[k] = c.E_mag[k] / std::abs(F);
    c.Z_phz[k] = 1000.0f * std::arg(Z);
    c.ZPfld[k] = c.Z_phz[k];
    zphz_fold(c.ZPfld[k]);
    // With |E| = 10, |F| = 2 and 5 Hz, |Z| is 5 and the resistivity 0.2 / 5 * 25 = 1. Any shift or
    // smoothing held in SRes is replaced.
    c.ARes_mag[k] = c.SRes[k] = 0.2f / c.Freq[k] * c.Z_mag[k] * c.Z_mag[k];
}

// Two sensors: the field along X and Y from both readings.
void tensor(MTDRecord& zxy, MTDRecord& zyx, float hx, float hy, float X, float Y, const std::string& station) {
    // Brought to the axes by an earlier run: nothing more to do.
    if (zxy.KeyLevel[MTDRecord::LChAzimuth] >= 2 && zyx.KeyLevel[MTDRecord::LChAzimuth] >= 2 &&
        apart(zxy.Ch_Azimuth[1], Y) < SameAzimuth && apart(zyx.Ch_Azimuth[1], X) < SameAzimuth)
        return;
    std::array<std::array<double, 2>, 2> m{};
    // zyx holds the Hx sensor's reading and zxy the Hy sensor's, which is why hx comes first here
    // and the readings below enter in the order hu, hv.
    fufv_to_fxfy_rotation_matrix(hx, hy, X, Y, m);
    zxy.Ch_Azimuth = {X, Y};
    zyx.Ch_Azimuth = {Y, X};
    zxy.KeyLevel[MTDRecord::LChAzimuth] = zyx.KeyLevel[MTDRecord::LChAzimuth] = 2;
    for (int k = 0; k < zxy.nFreq; ++k) {
        const auto q = static_cast<std::size_t>(k);
        const float f = zxy.Freq[q];
        std::optional<std::size_t> k2;
        // The two curves may list frequencies differently, so partners are found by value, within
        // 100 float steps: about 1.2E-5 at 1 Hz. A frequency without a partner keeps its old
        // values.
        for (int j = 0; j < zyx.nFreq && !k2; ++j)
            if (std::fabs(zyx.Freq[static_cast<std::size_t>(j)] - f) <= 100.0f * (std::nextafter(f, 1.0E38f) - f))
                k2 = static_cast<std::size_t>(j);
        if (!k2) continue;
        if (!is_present(zyx.B_mag[*k2]) || !is_present(zyx.B_phz[*k2]) || !is_present(zxy.B_mag[q]) ||
            !is_present(zxy.B_phz[q]))
            continue;
        const std::complex<double> hu = std::polar<double>(zyx.B_mag[*k2], zyx.B_phz[*k2] * 0.001);
        const std::complex<double> hv = std::polar<double>(zxy.B_mag[q], zxy.B_phz[q] * 0.001);
        // Both components are worked out before either curve is rewritten, because each needs both
        // original readings.
        const std::complex<double> fx = m[0][0] * hu + m[0][1] * hv;
        const std::complex<double> fy = m[1][0] * hu + m[1][1] * hv;
        rebuild_from(zyx, *k2, std::complex<float>(fx));
        rebuild_from(zxy, q, std::complex<float>(fy));
    }
    logtext("Stn " + station + "Hx azimuth " + whole(hx) + " => " + whole(X) + ",  Hy azimuth " + whole(hy) + " => " +
            whole(Y));
}

}  // namespace

// Sums point contributions along the wire. A node t stands for the element at a * t from the
// centre, and m is the receiver's offset from it along the wire. The weights add up to 2, so the
// factor a in G and g scales the rule to the full length 2a. The receiver must not coincide with a
// node, where R2 would be 0.
WireField xhalf0(double a, double I, double u, double v) {
    const double G = a * I / 6.283185, g = a / 6.283185;
    WireField w;
    for (std::size_t j = 0; j < Nodes.size(); ++j) {
        const double m = u - a * Nodes[j];
        const double R2 = m * m + v * v, R = std::sqrt(R2);
        const double D = m * m / R2, c0 = v * m / R2, c1 = v / R, c2 = v * v / R2;
        w.E1 += Weights[j] * G * (3.0 * D - 1.0) / (R2 * R);
        w.E2 += Weights[j] * G * 3.0 * c0 / (R2 * R);
        w.H1 += Weights[j] * g * c0 / R2;
        w.H2 += Weights[j] * g * (c2 - 0.5) / R2;
        w.H3 += 0.5 * Weights[j] * g * c1 / R2;
    }
    return w;
}

void rotatefxfy(double t, double& x, double& y) {
    const double xr = x * std::cos(t) + y * std::sin(t);
    const double yr = y * std::cos(t) - x * std::sin(t);
    x = xr;
    y = yr;
}

WireField hed_half0(const std::array<double, 2>& tx, double length, double azimuth, const std::array<double, 2>& rx,
                    double strength) {
    const double a = 0.5 * length, c = std::cos(azimuth * Degree), s = std::sin(azimuth * Degree);
    const double dx = rx[0] - tx[0], dy = rx[1] - tx[1];
    // Receiver offset in wire axes. For azimuth 90, u = dx and v = dy; for azimuth 0, u = dy and v
    // = -dx, so v points to the left of the wire.
    WireField w = xhalf0(a, strength, dx * s + dy * c, dy * s - dx * c);
    // Turns wire axes back to east and north. Azimuth 90 needs no turn; azimuth 0 turns by -90
    // degrees, making the along-wire part the north component. H3 is vertical and unaffected.
    rotatefxfy((azimuth - 90.0) * Degree, w.E1, w.E2);
    rotatefxfy((azimuth - 90.0) * Degree, w.H1, w.H2);
    return w;
}

int fufv_to_fxfy_rotation_matrix(double u, double v, double x, double y, std::array<std::array<double, 2>, 2>& m) {
    m = {{{1.0, 0.0}, {0.0, 1.0}}};
    if (std::fabs(u - x) < 0.1 && std::fabs(v - y) < 0.1) return 0;
    const float uv = apart(static_cast<float>(u), static_cast<float>(v));
    if (uv < 1.0f || uv > 179.0f) return 1;
    // Readings along u and v of a field (Fx, Fy): A (Fx, Fy); its inverse
    // gives the field back, for orthogonal and skewed sensors alike.
    const double a11 = std::cos((u - x) * Degree), a12 = std::cos((u - y) * Degree);
    const double a21 = std::cos((v - x) * Degree), a22 = std::cos((v - y) * Degree);
    const double det = a11 * a22 - a12 * a21;
    if (std::fabs(det) < 1.0E-12) return 1;
    m = {{{a22 / det, -a12 / det}, {-a21 / det, a11 / det}}};
    return 0;
}

int hazm_update(Survey& sv, StationFile& stn, const ColourFillTable& cft) {
    const auto chosen = kit::select_file(kit::FileMode::Open, "Select required stn file |*.stn|",
                                         "Select stn file with Ex.Azm,Ey.Azm,Hx.Azm,Hy.Azm", "");
    if (!chosen) {
        logtext("Stn file import canceled.");
        return 1;
    }
    CSLineRecord& h = sv.CSLine;
    std::string file = *chosen;
    const std::array<float, 3> hpr = {h.XAzimuth, 0.0f, h.ZPositive == 1 ? 0.0f : 180.0f};
    if (const int status = Stn_Read(stn, cft, file, h.Line_Number, hpr, 1, 0); status != 0) return status;
    stn_offer_projection(stn, h);
    if (const int status = MTD_Stn_Merge(sv, stn); status != 0) return status;
    logtext(" ");
    logtext("Correct for skewed H-component azimuths");
    for (int j = 0; j < sv.NCSRx; ++j) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        // The index tests must come before the hCSTx access, and single_sensor relies on them when
        // it looks up the same transmitter.
        if (rx.iCSTx < 0 || rx.iCSTx >= sv.NCSTx || sv.hCSTx[static_cast<std::size_t>(rx.iCSTx)].Tx_Type != 2) continue;
        const std::string station(str_trim(str_write_xyzr8(rx.Rx_Stn)));
        std::array<int, 2> info{};
        std::array<double, 3> xyz{};
        if (stn_get_dxyz(stn, rx.Rx_Stn, h.Line_Number, xyz, info) != 0) continue;
        rx.Rx_Center = xyz;
        rx.KeyLevel[CSRxRecord::LRxCenter] = 2;
        std::array<float, 3> o = hpr;
        if (stn_get_fhpr(stn, rx.Rx_Stn, h.Line_Number, o, info) != 0) continue;
        if (stn.iColHeading != 0 || stn.iColRoll != 0) {
            rx.Rx_HPR = o;
            rx.KeyLevel[CSRxRecord::LRxHPR] = 2;
        }
        const float X = azimuth360(o[0]);
        // Y lies 90 degrees to one side of X or the other depending on roll: X = 90 gives Y = 0 at
        // roll 0 and Y = 180 at roll 180.
        const float Y = azimuth360(std::fabs(o[2]) >= 90.0f ? X + 90.0f : X - 90.0f);
        for (int c : rx.iMTD) {
            if (c < 0 || c >= sv.NMTD) continue;
            MTDRecord& curve = sv.hMTD[static_cast<std::size_t>(c)];
            // A curve follows its receiver unless its own value has a higher key level; equal
            // levels are overwritten.
            if (rx.KeyLevel[CSRxRecord::LRxCenter] >= curve.KeyLevel[MTDRecord::LRxCenter]) {
                curve.Rx_Center = rx.Rx_Center;
                curve.KeyLevel[MTDRecord::LRxCenter] = rx.KeyLevel[CSRxRecord::LRxCenter];
            }
            if (rx.KeyLevel[CSRxRecord::LRxHPR] >= curve.KeyLevel[MTDRecord::LRxHPR]) {
                curve.Rx_HPR = rx.Rx_HPR;
                curve.KeyLevel[MTDRecord::LRxHPR] = rx.KeyLevel[CSRxRecord::LRxHPR];
            }
        }
        float ex = X, ey = Y, hx = X, hy = Y;
        if (stn_get_cmpazm(stn, rx.Rx_Stn, h.Line_Number, ex, ey, hx, hy, info) != 0) continue;
        hx = azimuth360(hx);
        hy = azimuth360(hy);
        MTDRecord* zxy = usable(sv, rx.iMTD[Zxy - 1]);
        MTDRecord* zyx = usable(sv, rx.iMTD[Zyx - 1]);
        if (zxy != nullptr && zyx != nullptr)
            tensor(*zxy, *zyx, hx, hy, X, Y, station);
        else if (zyx != nullptr)
            single_sensor(sv, rx, *zyx, hx, X, ey, "Hx", station);
        else if (zxy != nullptr)
            single_sensor(sv, rx, *zxy, hy, Y, ex, "Hy", station);
    }
    return 0;
}

}  // namespace kestrel
