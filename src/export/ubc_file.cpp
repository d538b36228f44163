#include "export/ubc_file.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "base/atomic_save.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/sort_util.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/dialog_fields.h"
#include "kit/kit.h"
#include "survey/mtd_zps.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float ZToOhm = 4.0e-4f;
constexpr float PhaseBound = 6283.2f;  // mrad
constexpr float GoodWeight = 0.1f;
constexpr float SkippedErrorFactor = 1000.0f;
constexpr float RotationThreshold = 1.0f;  // degrees of heading
constexpr float RollUp = 90.0f;
constexpr float DegreesToRadians = 0.017453292f;

struct Column {
    const char* label;
    std::size_t width;
};
constexpr std::array<Column, 19> Columns = {{
    {"X", 11},      {"Y", 11},      {"Z", 9},       {"ZRxx", 12},   {"ZRxxErr", 9}, {"ZIxx", 12},   {"ZIxxErr", 9},
    {"ZRxy", 12},   {"ZRxyErr", 9}, {"ZIxy", 12},   {"ZIxyErr", 9}, {"ZRyx", 12},   {"ZRyxErr", 9}, {"ZIyx", 12},
    {"ZIyxErr", 9}, {"ZRyy", 12},   {"ZRyyErr", 9}, {"ZIyy", 12},   {"ZIyyErr", 9},
}};

// One station of one frequency: its receiver-station entry and, for each of
// Zxx, Zxy, Zyx and Zyy, the curve and point (-1: none).
struct Entry {
    double stn = 0.0;
    int rx = -1;
    std::array<int, 4> curve{-1, -1, -1, -1};
    std::array<int, 4> point{-1, -1, -1, -1};
    bool all() const {
        return std::all_of(curve.begin(), curve.end(), [](int c) { return c >= 0; });
    }
};

std::string left(std::string text, std::size_t width) {
    const std::size_t w = std::max(text.size() + 1, width);
    text.resize(w, ' ');
    return text;
}

// A missing value is written as the IGNORE line says, whatever the column.
std::string value_text(float v, std::string_view format) {
    return is_present(v) ? std::string(str_trim(str_write_r4(v, format))) : std::string(UbcIgnoreText);
}

// The curves by station number, Z type, transmitter and table position.
std::vector<int> station_order(const Survey& sv) {
    std::vector<int> order(static_cast<std::size_t>(sv.NMTD));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const MTDRecord& x = sv.hMTD[static_cast<std::size_t>(a)];
        const MTDRecord& y = sv.hMTD[static_cast<std::size_t>(b)];
        if (x.Rx_Stn != y.Rx_Stn) return x.Rx_Stn < y.Rx_Stn;
        if (x.ZCmp != y.ZCmp) return x.ZCmp < y.ZCmp;
        return x.Tx_TrkStn < y.Tx_TrkStn;
    });
    return order;
}

int point_at(const MTDRecord& c, float f) {
    const float tolerance = 100.0f * float_spacing(f);
    for (int k = 0; k < c.nFreq; ++k)
        if (std::fabs(c.Freq[static_cast<std::size_t>(k)] - f) < tolerance) return k;
    return -1;
}

std::vector<Entry> entries_at(const Survey& sv, const std::vector<int>& order, float f) {
    std::vector<Entry> entries;
    for (int j : order) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        if (c.ZCmp < Zxx || c.ZCmp > Zyy) continue;
        const int k = point_at(c, f);
        if (k < 0) continue;
        // One entry a station, whatever the transmitter of its curves.
        if (entries.empty() || c.Rx_Stn != entries.back().stn) {
            entries.emplace_back();
            entries.back().stn = c.Rx_Stn;
            entries.back().rx = c.iCSRx;
        }
        Entry& e = entries.back();
        const auto t = static_cast<std::size_t>(c.ZCmp - Zxx);
        if (e.curve[t] >= 0) continue;  // the first curve of the type
        e.curve[t] = j;
        e.point[t] = k;
    }
    return entries;
}

bool rotated(const CSRxRecord& rx) { return std::fabs(rx.Rx_HPR[0]) > RotationThreshold; }

// The station's data line, or nothing when it has no coordinates.
bool data_line(const Survey& sv, const Entry& e, const UbcSettings& s, std::string& line) {
    const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(e.rx)];
    if (!std::all_of(rx.Rx_Center.begin(), rx.Rx_Center.end(), [](double v) { return is_present(v); })) return false;
    ZTensor z{};
    std::array<float, 4> err{};
    std::array<bool, 4> present{};
    float sum = 0.0f;
    for (std::size_t t = 0; t < 4; ++t) {
        present[t] = false;
        if (e.curve[t] < 0) continue;
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(e.curve[t])];
        const auto k = static_cast<std::size_t>(e.point[t]);
        if (!(c.ARes_mag[k] >= 0.0f && c.Z_mag[k] >= 0.0f && c.Z_phz[k] >= -PhaseBound && c.Z_phz[k] <= PhaseBound))
            continue;
        const float mag = Pi * c.Z_mag[k] * ZToOhm;
        const float phase = c.Z_phz[k] * 1.0e-3f;
        z[t] = {mag * std::cos(phase), mag * std::sin(phase)};
        err[t] = c.Z_pcterr[k] * mag * 0.01f;
        present[t] = true;
        sum += mag * mag;
    }
    const float r = std::sqrt(sum / 4.0f);
    const float floor = r * s.error_floor * 0.01f;
    for (std::size_t t = 0; t < 4; ++t) {
        if (!present[t]) continue;
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(e.curve[t])];
        const auto k = static_cast<std::size_t>(e.point[t]);
        const bool good = c.Z_mwgt[k] > GoodWeight && c.Z_pwgt[k] > GoodWeight;
        err[t] = (good ? std::max(err[t], floor) : SkippedErrorFactor * r) * s.error_scale;
    }
    if (std::fabs(rx.Rx_HPR[2]) < RollUp) {
        z[1] = -z[1];
        z[2] = -z[2];
    }
    if (rotated(rx)) {
        // A component missing from a turned tensor leaves none of them known.
        if (std::all_of(present.begin(), present.end(), [](bool p) { return p; }))
            z = ubc_rotate(z, rx.Rx_HPR[0]);
        else
            present.fill(false);
    }
    for (auto& v : z) v = std::conj(v);  // exp(-iwt)

    std::vector<std::string> fields = {str_write_xyzr8(rx.Rx_Center[0]), str_write_xyzr8(rx.Rx_Center[1]),
                                       str_write_xyzr8(rx.Rx_Center[2])};
    for (std::size_t t = 0; t < 4; ++t) {
        const float re = present[t] ? z[t].real() : MissingValue;
        const float im = present[t] ? z[t].imag() : MissingValue;
        const float er = present[t] ? err[t] : MissingValue;
        fields.push_back(value_text(re, "(1P,G14.4)"));
        fields.push_back(value_text(er, "(1P,G12.2)"));
        fields.push_back(value_text(im, "(1P,G12.4)"));
        fields.push_back(value_text(er, "(1P,G12.2)"));
    }
    line = "  ";
    for (std::size_t i = 0; i < fields.size(); ++i) line += left(std::string(str_trim(fields[i])), Columns[i].width);
    line = std::string(str_rtrim(line));
    return true;
}

std::string header_line() {
    std::string line = "! ";
    for (const Column& c : Columns) {
        std::string label = c.label;
        label.resize(std::max(label.size(), c.width), ' ');
        line += label;
    }
    return std::string(str_rtrim(line));
}

}  // namespace

ZTensor ubc_rotate(const ZTensor& z, float degrees) {
    const float a = degrees * DegreesToRadians;
    const float c = std::cos(a), s = std::sin(a);
    const auto& [xx, xy, yx, yy] = z;
    return {c * c * xx + s * s * yy - c * s * (xy + yx), c * c * xy - s * s * yx + c * s * (xx - yy),
            c * c * yx - s * s * xy + c * s * (xx - yy), s * s * xx + c * c * yy + c * s * (xy + yx)};
}

UbcWritten ubc_write_stream(std::ostream& out, const Survey& sv, const UbcSettings& settings) {
    const std::vector<int> order = station_order(sv);
    std::ostringstream body;
    UbcWritten written;
    int& blocks = written.blocks;
    for (const float f : settings.frequencies) {
        std::vector<Entry> entries = entries_at(sv, order, f);
        std::erase_if(entries, [&](const Entry& e) {
            if (e.rx < 0 || e.rx >= sv.NCSRx) return true;
            const bool incomplete = rotated(sv.hCSRx[static_cast<std::size_t>(e.rx)]) && !e.all();
            if (incomplete) ++written.incomplete;
            return incomplete;
        });
        std::vector<std::string> lines;
        for (const Entry& e : entries) {
            std::string line;
            if (data_line(sv, e, settings, line))
                lines.push_back(line);
            else
                logtext("Station " + std::string(str_trim(str_write_r8(e.stn, "(F12.3)"))) +
                        " has no coordinates: not written to the UBC file.");
        }
        if (lines.empty()) continue;
        ++blocks;
        body << "DATATYPE MTZ\n \n";
        body << "FREQUENCY " << str_trim(str_write_r4(f, "(1P,G14.4)")) << '\n';
        body << "N_RECV " << lines.size() << '\n';
        body << header_line() << '\n';
        for (const std::string& line : lines) body << line << '\n';
    }
    out << "N_TRX " << blocks << '\n';
    out << "!IGNORE " << UbcIgnoreText << '\n';
    out << body.str();
    return written;
}

int ubc_verify(std::string& path, UbcSettings& s) {
    if (s.frequencies.empty()) return 1;
    s.error_floor = std::clamp(s.error_floor, 0.1f, 100.0f);
    s.error_scale = std::clamp(s.error_scale, 0.01f, 100.0f);
    const auto name_begin = static_cast<std::size_t>(index_fname(path));
    const auto name_end = static_cast<std::size_t>(index_fext(path));
    std::string base = path.substr(name_begin, name_end - name_begin);

    kit::dialog_load(IDD_VERIFY_UBC);
    inqwinterror("UBC_Verify 428");
    kit::put_real(IDF_UBC_ERROR_FLOOR, s.error_floor);
    kit::put_real(IDF_UBC_ERROR_SCALE, s.error_scale);
    const int rows = static_cast<int>(s.frequencies.size());
    kit::grid_set_rows(IDF_UBC_FREQUENCIES, rows);
    for (int r = 1; r <= rows; ++r) {
        kit::grid_put_checkbox(IDF_UBC_FREQUENCIES, 1, r, true);
        kit::grid_put_real(IDF_UBC_FREQUENCIES, 2, r, s.frequencies[static_cast<std::size_t>(r - 1)]);
    }
    kit::put_string(IDF_UBC_FILE_NAME, base);
    inqwinterror("UBC_Verify 449");
    const kit::Frame main = kit::window_frame(0);
    const int x = std::max(main.x + main.width - kit::dialog_size_pixels().width - 4, 0);

    int status = 2;
    for (;;) {
        const int button = kit::dialog_show(kit::Show::Modal, x, main.y + 4);
        inqwinterror("UBC_Verify 460");
        if (button != IDF_UBC_CONTINUE) break;
        const std::string typed(str_trim(kit::get_string(IDF_UBC_FILE_NAME)));
        if (const std::string problem = output_base_name_problem(typed); !problem.empty()) {
            kit::message_box(kit::OK, kit::ExclamationIcon, 1, problem, "Output File Name");
            continue;
        }
        read_real_field(IDF_UBC_ERROR_FLOOR, s.error_floor);
        read_real_field(IDF_UBC_ERROR_SCALE, s.error_scale);
        std::vector<float> chosen;
        for (int r = 1; r <= rows; ++r)
            if (kit::grid_get_checkbox(IDF_UBC_FREQUENCIES, 1, r))
                chosen.push_back(s.frequencies[static_cast<std::size_t>(r - 1)]);
        s.frequencies = std::move(chosen);
        path = path.substr(0, name_begin) + typed + ".ubc";
        status = 0;
        break;
    }
    kit::dialog_unload();
    inqwinterror("UBC_Verify 504");
    return status;
}

int ubc_write(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile) {
    logtext_reset();
    CSLineRecord& line = sv.CSLine;
    if (sv.NCSRx < 1 || sv.NMTD < 1) return 1;
    UbcSettings settings;
    const std::string base = DataFile.substr(0, static_cast<std::size_t>(index_fext(DataFile)));

    // Stations without a position take it from the station file.
    const bool unplaced = std::any_of(sv.hCSRx.begin(), sv.hCSRx.begin() + sv.NCSRx, [](const CSRxRecord& rx) {
        return std::any_of(rx.Rx_Center.begin(), rx.Rx_Center.end(), [](double v) { return !is_present(v); });
    });
    if (unplaced) {
        std::string stn_file = base + ".stn";
        const std::array<float, 3> hpr = {line.Line_Azimuth, 0.0f, line.ZPositive == 1 ? 0.0f : 180.0f};
        if (const int status = Stn_Read(stn, cft, stn_file, line.Line_Number, hpr, 1, 1); status != 0) {
            logerr({"A valid *.stn file is required for writing UBC files.", "\"Write UBC File\" is aborted."});
            return status;
        }
        stn_offer_projection(stn, line);
        stn_refresh_receivers(sv, stn);
    }
    logtext("Getting (RxStn,ZCmp,TxStn) data sort order.");
    std::vector<float> list(MaxFreq);
    int count = 0;
    if (const int status = MTD_FrqList(sv, list, count); status != 0) return status;
    settings.frequencies.assign(list.begin(), list.begin() + count);

    std::string path = base + ".ubc";
    if (const int status = ubc_verify(path, settings); status != 0) return status;
    logtext("Writing data to " + path);
    UbcWritten written;
    std::string error;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                written = ubc_write_stream(out, sv, settings);
                return true;
            },
            error) != 0) {
        logerr({"Write UBC File.ERROR", error});
        return 1;
    }
    logtext("Data for  " + std::to_string(written.blocks) + " frequencies written to " + file_name_part(path));
    // Said once; in a box when nothing could be written at all.
    if (written.incomplete > 0) {
        const std::vector<std::string> lines = {"Write UBC File.WARNING: " + std::to_string(written.incomplete) +
                                                    " station records were left out of " + file_name_part(path) + ":",
                                                "turned by more than 1 degree, they lack Zxx, Zxy, Zyx or Zyy."};
        if (written.blocks == 0)
            logerr(lines);
        else
            logerr_file(lines);
    }
    return 0;
}

}  // namespace kestrel
