// A small survey line for the writer tests: two transmitters, two receiver
// stations, Z and tipper curves, E and B data, skipped points, a frequency
// of 0, missing values and kept header lines.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "metadata/mdp_data.h"
#include "survey/mtd_data.h"

namespace kestrel::testing {

// Given to the writers in place of today's date, which keeps their output repeatable. Expected
// title lines contain it, so a change here means changing them too.
inline constexpr const char* FixedDate = "05/03/24";

// The lines of a written text, without their line ends.
inline std::vector<std::string> text_lines(const std::string& text) {
    // A final line end adds no empty entry: "a\nb\n" gives two lines, while empty lines in between
    // are kept. Tests that compare line counts rely on this.
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// itx and irx are zero-based indexes into the transmitter and station tables, but zcmp counts from
// 1, because its slot in iMTD is zcmp - 1.
struct CurveSpec {
    int itx;
    int irx;
    const char* cmp;
    int zcmp;
};

// The transmitter and station records must be filled in first, as their numbers and names are
// copied into the curve. scale sets the magnitudes of one curve apart from another's, so mixed-up
// curves show in the output; phases and errors are not scaled.
inline void fill_curve(MTDRecord& c, const Survey& sv, const CurveSpec& s, float scale) {
    const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(s.irx)];
    const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(s.itx)];
    c.iCSTx = s.itx;
    c.iCSRx = s.irx;
    c.Tx_TrkStn = tx.Tx_TrkStn;
    c.Rx_TrkStn = rx.Rx_TrkStn;
    c.Rx_Stn = rx.Rx_Stn;
    c.Stn_Name = rx.Stn_Name;
    c.Rx_Cmp = s.cmp;
    c.ZCmp = s.zcmp;
    c.Rx_Length = 50.0f;
    c.KeyLevel[MTDRecord::LRxTrkStn] = 2;
    c.KeyLevel[MTDRecord::LRxStn] = 2;
    c.KeyLevel[MTDRecord::LStnName] = 2;
    // Sizes the arrays before the loop indexes them. Values the loop leaves alone, such as E and
    // B, stay missing, and the weights stay 1.
    c.set_nfreq(4);
    const float freqs[] = {0.5f, 8.0f, 1024.0f, 0.0f};
    for (std::size_t k = 0; k < 4; ++k) {
        c.Freq[k] = freqs[k];
        // A station number of 0 or below gets no current, as for a natural source. Both
        // transmitters of the small survey are above 0, so their currents run from 8.5 to 11.5.
        c.Tx_Amp[k] = tx.Tx_TrkStn > 0.0 ? 8.5f + static_cast<float>(k) : MissingValue;
        c.ARes_mag[k] = scale * (100.0f + 10.0f * static_cast<float>(k));
        c.Z_mag[k] = scale * (3.0f + static_cast<float>(k));
        c.Z_phz[k] = 785.4f - 12.5f * static_cast<float>(k);
        // For scale 4 and k = 2, ARes_mag is 480, Z_mag is 20 and SRes is 600.
        c.SRes[k] = c.ARes_mag[k] * 1.25f;
        c.Z_pcterr[k] = 2.5f;
        c.Z_perr[k] = 12.3f;
        c.ARes_pcterr[k] = 5.0f;
    }
    c.Z_mwgt[1] = 0.0f;  // a skipped point
    c.Z_pwgt[1] = 0.0f;
    c.Freq[3] = 0.0f;  // not written by the sounding-file writer
}

// Two transmitters (station 1 bipole, station 2 loop) and three station
// entries: 1000 under both transmitters and 1050 under the first.
inline Survey make_small_survey() {
    Survey sv;
    CSLineRecord& L = sv.CSLine;
    L.Job_Name = "Test Job";
    L.Job_By = "Crew 2";
    L.Line_Name = "12";
    L.Line_Number = 12.0;
    L.Line_Azimuth = 45.0f;
    L.Stn_TrkBeg = 1000.0;
    L.Stn_TrkInc = 50.0;
    L.Stn_Beg = 1000.0;
    L.Stn_Inc = 50.0;
    L.Stn_TrkUnitScale = 1.0;
    L.Stn_UnitScale = 1.0;
    L.Survey_Datum = "NAD83";
    L.KeyLevel[CSLineRecord::LSurveyDatum] = 1;
    L.Survey_UTMZone = -13;

    AvgHeaderRecord& h = sv.AvgHeaderLines;
    h.nAvgComment = 4;
    // The trailing blanks are there to be trimmed. The next line is an older title, which the
    // writer replaces with its own instead of keeping both.
    h.sAvgComment[0] = "\\ Field data from crew 2   ";
    h.sAvgComment[1] = "\\ KESTREL v0.9 updated data on 01/01/20";
    h.sAvgComment[2] = "\\ E in (4/pi)*nV/(m*amp)";
    h.sAvgComment[3] = "   ";
    h.nAvgNote = 2;
    h.sAvgNote[0] = "$ VELOX: contour=1";
    h.sAvgNote[1] = "$ KESTREL: old=1";

    sv.NCSTx = 2;
    CSTxRecord& t0 = sv.hCSTx[0];
    t0.Tx_TrkStn = 1.0;
    t0.Tx_Type = 2;
    t0.Tx_Center = {350000.0, 4100000.0, 1500.0};
    t0.Tx_Length = 1200.0f;
    t0.Tx_Azimuth = 90.0f;
    t0.KeyLevel[CSTxRecord::LTxCenter] = 2;
    t0.KeyLevel[CSTxRecord::LTxLength] = 2;
    t0.KeyLevel[CSTxRecord::LTxAzimuth] = 2;
    t0.nTxPoint = 2;
    // The corners agree with the centre and length above: 349400 and 350600 lie 1200 apart around
    // 350000. The second has no elevation, which gives a partly known point.
    t0.Tx_UTM[0] = {349400.0, 4100000.0, 1500.0};
    t0.Tx_UTM[1] = {350600.0, 4100000.0, MissingValueR8};
    t0.KeyLevel[CSTxRecord::LTxUTM1] = 2;
    t0.KeyLevel[CSTxRecord::LTxUTM2] = 2;
    // This transmitter has no geometry, so a block for it after the bipole's has to clear the
    // corner points that a reader would otherwise keep.
    CSTxRecord& t1 = sv.hCSTx[1];
    t1.Tx_TrkStn = 2.0;
    t1.Tx_Type = 3;

    sv.NCSRx = 3;
    sv.hCSRx.resize(3);
    sv.dRxStn.resize(3);
    const struct {
        int itx;
        double stn;
        const char* name;
    } stations[] = {{0, 1000.0, "1000"}, {1, 1000.0, "1000"}, {0, 1050.0, "1050"}};
    for (std::size_t j = 0; j < 3; ++j) {
        CSRxRecord& rx = sv.hCSRx[j];
        rx.iCSTx = stations[j].itx;
        rx.Rx_TrkStn = stations[j].stn;
        rx.Rx_Stn = stations[j].stn;
        rx.Stn_Name = stations[j].name;
        sv.dRxStn[j] = stations[j].stn;
    }

    // Curves in table order: the station's Zxx before its Zxy, as the
    // station files reorder them.
    const CurveSpec curves[] = {
        {0, 0, "ZXX", Zxx}, {0, 0, "ZXY", Zxy}, {0, 0, "TZX", Tzx}, {0, 2, "ZXY", Zxy}, {1, 1, "ZXY", Zxy},
    };
    sv.NMTD = 5;
    sv.hMTD.resize(5);
    for (std::size_t i = 0; i < 5; ++i) {
        fill_curve(sv.hMTD[i], sv, curves[i], 1.0f + static_cast<float>(i));
        // Links the station back to its curve. Entry 0 gets curves 0, 1 and 2, entry 1 gets curve
        // 4 and entry 2 gets curve 3.
        sv.hCSRx[static_cast<std::size_t>(curves[i].irx)].iMTD[static_cast<std::size_t>(curves[i].zcmp - 1)] =
            static_cast<int>(i);
    }
    // E and B data on one curve only switch their columns on for every curve.
    MTDRecord& zxy = sv.hMTD[1];
    zxy.E_mag[0] = 1.5e-3f;
    zxy.E_phz[0] = 100.0f;
    zxy.B_mag[0] = 2.25e-2f;
    zxy.B_phz[0] = -685.4f;
    zxy.E_pcterr[0] = 1.0f;
    zxy.E_perr[0] = 2.0f;
    zxy.B_pcterr[0] = 3.0f;
    zxy.B_perr[0] = 4.0f;
    zxy.Rx_CntRes = 1500.0f;
    zxy.KeyLevel[MTDRecord::LGpsLatLon] = 2;
    zxy.Gps_Lat = 35.12345678;
    zxy.Gps_Lon = -106.5;
    // No other curve has channels, so a receiver block that follows this one must clear them.
    zxy.Ch_Cmp = {1, 5};
    zxy.KeyLevel[MTDRecord::LChCmp] = 2;
    sv.StaticCorrection.MedianDipoleLength = 50.0f;
    return sv;
}

inline MetadataRecords make_metadata() {
    MetadataRecords md;
    md.Survey_MD.Type = 3;
    return md;
}

inline std::string read_file_text(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::filesystem::path golden_path(const std::string& name) {
    // The build has to define KESTREL_TEST_DATA_DIR as the folder that holds the golden files.
    return std::filesystem::path(KESTREL_TEST_DATA_DIR) / name;
}

}  // namespace kestrel::testing
