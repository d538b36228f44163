/*
 * Writes the D+ curves and the curves of |Z| from phase through one shared path, with a Derived
 * value choosing labels, widths and source arrays. The file functions go through save_derived,
 * which checks that results exist before it opens anything, and then meet the stream functions in
 * write_derived. That writes the file header once and, for each curve with derived rows, the
 * transmitter and receiver headers, the label line and the rows.
 */
#include "avgfile/avg_dplus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "avgfile/avg_header.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

enum class Derived { DPlus, PS };

// Labels and widths match by position, and both must follow the order in which put_rows builds its
// texts.
struct DerivedKind {
    const char* who;
    const char* labels;
    std::array<int, 10> widths;  // of every column but the last
};

const DerivedKind& kind_of(Derived d) {
    static const DerivedKind dplus{"Avg_Write_DPlus",
                                   "Z.mwgt,Z.pwgt,Freq,Tx.Amp,Z.mag,Z.phz,ARes.mag,Z.%err,Z.perr,ARes.%err,Coher",
                                   {4, 4, 6, 7, 9, 9, 9, 7, 7, 10}};
    // One column fewer than D+, so the tenth is the last one here and its width is 0. For D+ the
    // eleventh gets 0 in put_rows.
    static const DerivedKind ps{"Avg_Write_PS",
                                "Z.mwgt,Z.pwgt,Freq,Tx.Amp,Z.mag,Z.phz,ARes.mag,Z.%err,Z.perr,ARes.%err",
                                {4, 4, 6, 7, 9, 9, 9, 7, 7, 0}};
    return d == Derived::DPlus ? dplus : ps;
}

// Error limits of the written rows: phase error in mrad, resistivity error
// in percent. A missing error takes the lower limit.
constexpr float MinPhaseErr = 1.0f, MaxPhaseErr = 5000.0f;
constexpr float MinAResErr = 0.1f, MaxAResErr = 500.0f;
constexpr float MaxCurrent = 10000.0f;

// |Z| = sqrt(5 f rho); missing when either value is missing or negative.
float zmag(float freq, float ares) {
    // By the formula above, 10 Hz and a resistivity of 100 give sqrt(5000), about 70.7. The sign
    // tests also keep a negative product away from sqrt.
    if (!is_present(freq) || !is_present(ares) || freq < 0.0f || ares < 0.0f) return MissingValue;
    return std::sqrt(CagniardFactor * freq * ares);
}

int derived_count(const MTDRecord& c, Derived d) { return d == Derived::DPlus ? c.DP_nFreq : c.PS_nFreq; }

void put_rows(std::ostream& out, const MTDRecord& c, Derived d, std::vector<AvgCell>& cells) {
    const DerivedKind& kind = kind_of(d);
    // D+ rows lie at their own frequencies, without a measured current for each, so one value
    // serves the whole curve. Rows from phase use the current measured at their index.
    const float tx_amp = avg_curve_tx_current(c);
    for (int p = 0; p < derived_count(c, d); ++p) {
        const auto k = static_cast<std::size_t>(p);
        const bool dp = d == Derived::DPlus;
        // Curves from phase share the index of the measured data: frequency, weights, current and
        // errors come from the measured arrays, only resistivity and phase from PS arrays.
        // PS_nFreq therefore must not go beyond the measured points.
        const float freq = dp ? c.DP_Freq[k] : c.Freq[k];
        const float ares = dp ? c.DP_ARes[k] : c.PS_ARes[k];
        // Limited before it is halved for the Z.%err column. Resistivity goes with the square of
        // |Z|, so an error of 20 percent there is written as 10 percent in |Z|; one of 800 becomes
        // 500 and 250.
        const float ares_err = std::clamp(dp ? c.DP_ARes_pcterr[k] : c.ARes_pcterr[k], MinAResErr, MaxAResErr);
        const float phz_err = std::clamp(dp ? c.DP_Zperr[k] : c.Z_perr[k], MinPhaseErr, MaxPhaseErr);
        std::array<std::string, 11> texts = {
            str_write_r4(dp ? 1.0f : c.Z_mwgt[k], "(F12.3)"),
            str_write_r4(dp ? 1.0f : c.Z_pwgt[k], "(F12.3)"),
            str_write_r4(freq, "(1P,G12.4E1)"),
            str_write_r4(dp ? tx_amp : c.Tx_Amp[k], "(F12.3)"),
            str_write_r4(zmag(freq, ares), "(1P,G12.5)"),
            str_write_r4(dp ? c.DP_ZPhz[k] : c.PS_ZPhz[k], "(F12.1)"),
            str_write_r4(ares, "(1P,G12.5)"),
            str_write_r4(0.5f * ares_err, "(F12.1)"),
            str_write_r4(phz_err, "(F12.1)"),
            str_write_r4(ares_err, "(F12.1)"),
            dp ? str_write_r4(c.DP_Coher[k], "(F12.2)") : std::string(),
        };
        cells.clear();
        // Leaves out the eleventh text, which is empty for curves from phase.
        const std::size_t n = dp ? texts.size() : texts.size() - 1;
        for (std::size_t col = 0; col < n; ++col)
            cells.push_back({std::move(texts[col]), col < kind.widths.size() ? kind.widths[col] : 0});
        avg_put_cells(out, cells);
    }
}

int write_derived(std::ostream& out, const Survey& sv, const MetadataRecords& md, std::string_view OutputTitle,
                  std::string_view date, Derived d) {
    const DerivedKind& kind = kind_of(d);
    avg_write_preamble(out, sv.AvgHeaderLines, avg_title_line(AvgTitleDPlus, date), OutputTitle);
    avg_write_csamt_lineheader(sv.CSLine, md, out);
    avg_write_notes(out, sv.AvgHeaderLines);
    int status = 0;
    // Shared by all curves and handed to both header writers, so it has to outlive each turn of
    // the loop.
    AvgBlockState state;
    std::vector<AvgCell> cells;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        // A curve without derived rows is normal and leaves the status at 0, unlike the bad
        // transmitter index below.
        if (derived_count(c, d) <= 0) continue;
        // Tested before anything of the curve is written, so a skipped curve leaves no header
        // behind and the others still follow. The message counts from 1: index 2 with two
        // transmitters is logged as 3.
        if (c.iCSTx < 0 || c.iCSTx >= sv.NCSTx) {
            logerr({std::string(kind.who) + ".ERROR: iCSTx=" + std::to_string(c.iCSTx + 1) +
                    " < 1 or > NCSTx=" + std::to_string(sv.NCSTx)});
            status = 1;
            continue;
        }
        avg_write_tx_change(out, sv, c, state);
        avg_write_csamt_rxheader(sv.CSLine, c, out, state);
        out << kind.labels << '\n';
        put_rows(out, c, d, cells);
    }
    return status;
}

int save_derived(const Survey& sv, const MetadataRecords& md, std::string_view path, std::string_view OutputTitle,
                 Derived d) {
    const DerivedKind& kind = kind_of(d);
    const std::string name = file_name_part(path);
    if (sv.NMTD < 1) {
        logerr({"ERROR: No valid data to write to", name});
        return 1;
    }
    const DPlusSettingsRecord& dps = sv.DPlusSettings;
    const char* missing = nullptr;
    if (d == Derived::DPlus && dps.DPlusDone != 1)
        missing = "no D+ results";
    else if (d == Derived::DPlus && dps.nDPlusFreq < 1)
        missing = "no D+ output frequencies";
    else if (d == Derived::PS && dps.PSDone != 1)
        missing = "no |Z| from phase results";
    // Nothing has been opened yet, so an existing file of that name is left as it was.
    if (missing != nullptr) {
        // The save sequence stops here; the log says why.
        logtext(std::string(kind.who) + ": " + missing + ", " + std::string(str_rtrim(name)) + " not written.");
        return 1;
    }
    logtext(" ");
    logtext("Updating file " + std::string(str_rtrim(name)));

    const std::string date = avg_title_date();
    int status = 0;
    // The lambda returns true even when a curve was left out; that result travels through status
    // instead. A failure of the save itself takes precedence over it.
    const int saved = avg_save_file(path, std::string(kind.who) + ".ERROR opening file", [&](std::ostream& out) {
        status = write_derived(out, sv, md, OutputTitle, date, d);
        return true;
    });
    return saved != 0 ? saved : status;
}

}  // namespace

float avg_curve_tx_current(const MTDRecord& c) {
    if (c.Tx_TrkStn <= 0.0) return -1.0f;
    std::vector<float> amps;
    for (int k = 0; k < c.nFreq; ++k) {
        const float a = c.Tx_Amp[static_cast<std::size_t>(k)];
        // Negative and oversized currents fail this test, and so does NaN, which must not reach
        // nth_element because it has no place in the ordering.
        if (a >= 0.0f && a <= MaxCurrent) amps.push_back(a);
    }
    // Must come before the median, since size() - 1 would wrap around for an empty list.
    if (amps.empty()) return 1.0f;
    // The lower middle for an even count, so the result is always a measured current: 8, 2, 6, 4
    // gives index 1 and the value 4, not 5.
    const auto mid = amps.begin() + static_cast<std::ptrdiff_t>((amps.size() - 1) / 2);
    std::nth_element(amps.begin(), mid, amps.end());
    return *mid;
}

int avg_write_dplus(std::ostream& out, const Survey& sv, const MetadataRecords& md, std::string_view OutputTitle,
                    std::string_view date) {
    return write_derived(out, sv, md, OutputTitle, date, Derived::DPlus);
}

int avg_write_ps(std::ostream& out, const Survey& sv, const MetadataRecords& md, std::string_view OutputTitle,
                 std::string_view date) {
    return write_derived(out, sv, md, OutputTitle, date, Derived::PS);
}

int Avg_Write_DPlus(const Survey& sv, const MetadataRecords& md, std::string_view path, std::string_view OutputTitle) {
    return save_derived(sv, md, path, OutputTitle, Derived::DPlus);
}

int Avg_Write_PS(const Survey& sv, const MetadataRecords& md, std::string_view path, std::string_view OutputTitle) {
    return save_derived(sv, md, path, OutputTitle, Derived::PS);
}

}  // namespace kestrel
