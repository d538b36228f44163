#include "export/em_csv.h"

#include <cmath>
#include <complex>
#include <vector>

#include "base/atomic_save.h"
#include "foundation/list_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

constexpr const char* Letters = "ExEyBxByBz";
constexpr float Degrees = 0.0572958f;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr int NaturalSource = 1;  // Tx.Type

std::string t(std::string s) { return std::string(str_trim(s)); }

// A value in its format; empty when it is missing or not finite, and in a
// wider form when the format cannot hold it.
std::string number(float v, std::string_view format) {
    if (!is_present(v) || !std::isfinite(v)) return "";
    const std::string text = t(str_write_r4(v, format));
    return text.find('*') == std::string::npos ? text : t(str_write_r4(v, "(1P,G15.4)"));
}

// Turns components m1 and m2 of frequency i.
void rotate_pair(EMComponentTable& tab, std::size_t i, std::size_t m1, std::size_t m2, double c, double s) {
    auto& mag = tab.mag[i];
    auto& phz = tab.phz[i];
    auto& pct = tab.pcterr[i];
    auto& perr = tab.perr[i];
    const auto missing = [&] {
        for (std::size_t m : {m1, m2}) mag[m] = phz[m] = pct[m] = perr[m] = MissingValue;
    };
    if (!is_present(mag[m1]) || !is_present(phz[m1]) || !is_present(mag[m2]) || !is_present(phz[m2])) return missing();
    const std::complex<double> a1 = std::polar(static_cast<double>(mag[m1]), phz[m1] / 1000.0);
    const std::complex<double> a2 = std::polar(static_cast<double>(mag[m2]), phz[m2] / 1000.0);
    const std::complex<double> b1 = c * a1 - s * a2;
    const std::complex<double> b2 = s * a1 + c * a2;
    const bool errors = is_present(pct[m1]) && is_present(perr[m1]) && is_present(pct[m2]) && is_present(perr[m2]);
    const auto variance = [&](std::size_t m) {
        const double e = (pct[m] + 0.1 * perr[m]) * 0.01 * mag[m];
        return e * e;
    };
    const double v1 = errors ? variance(m1) : 0.0, v2 = errors ? variance(m2) : 0.0;
    const auto put = [&](std::size_t m, std::complex<double> b, double v) {
        mag[m] = static_cast<float>(std::abs(b));
        phz[m] = static_cast<float>(1000.0 * std::arg(b));
        if (!errors || std::abs(b) <= 0.0) {
            pct[m] = perr[m] = MissingValue;
            return;
        }
        pct[m] = static_cast<float>(100.0 * std::sqrt(v) / std::abs(b));
        perr[m] = 10.0f * pct[m];
    };
    put(m1, b1, v2 * s * s + v1 * c * c);
    put(m2, b2, v2 * c * c + v1 * s * s);
}

void reset(EMComponentTable& t) {
    t.nf = 0;
    t.freq.fill(0.0f);
    t.current.fill(0.0f);
    for (auto* v : {&t.mag, &t.pcterr, &t.phz, &t.perr})
        for (auto& row : *v) row.fill(MissingValue);
}

}  // namespace

int csem_load_data(const Survey& sv, int j, EMComponentTable& tab) {
    reset(tab);
    if (j < 0 || j >= sv.NCSRx) return 1;
    const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
    const auto curve = [&](int type) -> const MTDRecord* {
        const int c = rx.iMTD[static_cast<std::size_t>(type - 1)];
        return c >= 0 && c < sv.NMTD ? &sv.hMTD[static_cast<std::size_t>(c)] : nullptr;
    };
    const MTDRecord* zxy = curve(Zxy);
    const MTDRecord* zyx = curve(Zyx);
    const MTDRecord* tzx = curve(Tzx);
    std::span<float> list(tab.freq);
    int status = 0;
    for (const MTDRecord* c : {zxy, zyx, tzx}) {
        if (c == nullptr) continue;
        for (int k = 0; k < c->nFreq; ++k) list_insert_r4(c->Freq[static_cast<std::size_t>(k)], tab.nf, list, status);
    }
    // Each curve fills its components at its frequencies.
    const auto fill = [&](const MTDRecord* c, int from_e, int from_b) {
        if (c == nullptr) return;
        for (int k = 0; k < c->nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            int pos = -1;
            list_search_r4(c->Freq[q], tab.nf, list, pos);
            if (pos < 0) continue;
            const auto i = static_cast<std::size_t>(pos);
            tab.current[i] = c->Tx_Amp[q];
            const auto put = [&](int component, float mag, float pct, float phz, float perr) {
                if (component < 0) return;
                const auto m = static_cast<std::size_t>(component);
                tab.mag[i][m] = mag;
                tab.pcterr[i][m] = pct;
                tab.phz[i][m] = phz;
                tab.perr[i][m] = perr;
            };
            put(from_e, c->E_mag[q], c->E_pcterr[q], c->E_phz[q], c->E_perr[q]);
            put(from_b, c->B_mag[q], c->B_pcterr[q], c->B_phz[q], c->B_perr[q]);
        }
    };
    fill(zxy, 0, 3);
    fill(zyx, 1, 2);
    fill(tzx, 4, -1);
    return 0;
}

int csem_rotate_data(float degrees, EMComponentTable& tab) {
    const double a = degrees * DegreesToRadians;
    const double c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < tab.nf; ++i) {
        const auto q = static_cast<std::size_t>(i);
        rotate_pair(tab, q, 0, 1, c, s);  // Ex, Ey
        rotate_pair(tab, q, 2, 3, c, s);  // Bx, By
    }
    return 0;
}

void csem_write_csv_stream(std::ostream& out, const Survey& sv) {
    std::vector<std::string> header = {"Tx.ID",  "Tx.East",  "Tx.North",  "Tx.Amp",   "Tx.Azm",   "Tx.Length",
                                       "Stn.ID", "Stn.East", "Stn.North", "Stn.Elev", "Frequency"};
    for (int c = 0; c < EMComponents; ++c)
        for (const char* what : {".Mag", ".MagErr", ".Phase", ".PhaseErr"})
            header.push_back(std::string(Letters + 2 * c, 2) + what);
    const auto row = [&](const std::vector<std::string>& fields) {
        // Every field keeps its comma, however long it is.
        for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "," : "") << fields[i];
        out << '\n';
    };
    row(header);
    EMComponentTable tab;
    for (int j = 0; j < sv.NCSRx; ++j) {
        if (csem_load_data(sv, j, tab) != 0) continue;
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        double tx_id = 0.0, tx_e = MissingValueR8, tx_n = MissingValueR8;
        float azimuth = 0.0f, length = 1.0f;
        if (rx.iCSTx >= 0 && rx.iCSTx < sv.NCSTx) {
            const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(rx.iCSTx)];
            tx_id = tx.Tx_TrkStn;
            tx_e = tx.Tx_Center[0];
            tx_n = tx.Tx_Center[1];
            azimuth = tx.Tx_Azimuth;
            // A natural source has no wire to normalise by.
            length = tx.Tx_Type == NaturalSource ? 1.0f : tx.Tx_Length;
        }
        for (int i = 0; i < tab.nf; ++i) {
            const auto q = static_cast<std::size_t>(i);
            std::vector<std::string> f = {t(str_write_xyzr8(tx_id)),
                                          t(str_write_xyzr8(tx_e)),
                                          t(str_write_xyzr8(tx_n)),
                                          number(tab.current[q], "(1P,G15.4)"),
                                          number(azimuth, "(F10.1)"),
                                          number(length, "(F15.2)"),
                                          t(str_write_xyzr8(rx.Rx_Stn)),
                                          t(str_write_xyzr8(rx.Rx_Center[0])),
                                          t(str_write_xyzr8(rx.Rx_Center[1])),
                                          t(str_write_xyzr8(rx.Rx_Center[2])),
                                          number(tab.freq[q], "(1P,G15.5E1)")};
            for (int c = 0; c < EMComponents; ++c) {
                const auto m = static_cast<std::size_t>(c);
                const float mag = tab.mag[q][m];
                if (!is_present(mag)) {
                    f.insert(f.end(), 4, "");
                    continue;
                }
                // A length of 0 cannot normalise: those two fields stay empty,
                // as does any field whose value is missing.
                const auto degrees = [](float mrad) { return is_present(mrad) ? mrad * Degrees : MissingValue; };
                const float pct = tab.pcterr[q][m];
                if (length != 0.0f) {
                    const float scaled = mag * (c < 2 ? 1.0E-9f : 1.0E-12f) / length;
                    f.push_back(number(scaled, "(1P,G15.4)"));
                    f.push_back(is_present(pct) ? number(scaled * pct / 100.0f, "(1P,G15.4)") : "");
                } else {
                    f.insert(f.end(), 2, "");
                }
                f.push_back(number(degrees(tab.phz[q][m]), "(F10.2)"));
                f.push_back(number(degrees(tab.perr[q][m]), "(F10.2)"));
            }
            row(f);
        }
    }
}

int csem_write_csv(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile,
                   const std::string& path) {
    logtext_reset();
    if (sv.NCSRx < 1) return 1;
    if (const int status = stn_place_receivers(sv, stn, cft, DataFile,
                                               {"Scripts EMData files", "Write Scripts EMData File", 0, false});
        status != 0)
        return 1;
    logtext(" ");
    logtext("Writing data to Scripts EM csv format");
    logtext(path);
    std::string error;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                csem_write_csv_stream(out, sv);
                return true;
            },
            error) != 0) {
        logerr({"csem_write_csv.ERROR", error});
        return 1;
    }
    logtext("Scripts EM csv output is complete");
    return 0;
}

}  // namespace kestrel
