/*
 * Completes the two station numberings of the survey and stores them in the station group and the
 * line header. Distinct stations and the curves' dipole lengths give medians that stand in where
 * no usable increment is given. The order of the steps matters: the receiver values are filled
 * first, the client start and increment from them, and the ratio of the increments last, because
 * the receiver scale and the outer stations depend on it.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/enm_data.h"
#include "foundation/sort_util.h"
#include "survey/cs_line.h"

namespace kestrel {

namespace {

bool missing(double v) { return v < MissingTestR8; }

}  // namespace

int mtd_stnscale_update(Survey& sv, const UnitMDRecord& Unit_MD, StnMDRecord& Stn_MD) {
    if (sv.NMTD < 1 || sv.NCSRx < 1) return 1;
    const double f = LengthUnitFactorR8[std::clamp(Unit_MD.Length, 1, 2) - 1];

    double trk_beg = Stn_MD.TrkBeg;
    double trk_end = Stn_MD.TrkEnd;
    double trk_inc = Stn_MD.TrkInc;
    double trk_scale = Stn_MD.TrkUnitScale;
    double beg = Stn_MD.Beg;
    double inc = Stn_MD.Inc;
    double scale = Stn_MD.UnitScale;
    double left = Stn_MD.Left;
    double right = Stn_MD.Right;

    // Distinct receiver stations, ascending: a station measured from several
    // transmitters has several entries but is one station of the line.
    std::vector<double> S(sv.NCSRx);
    for (int i = 0; i < sv.NCSRx; ++i) S[i] = sv.hCSRx[i].Rx_TrkStn;
    int ns = sv.NCSRx;
    drop_duplicates_r8(ns, S);
    S.resize(ns);

    std::vector<float> lengths(sv.NMTD);
    for (int j = 0; j < sv.NMTD; ++j) lengths[j] = sv.hMTD[j].Rx_Length;
    // Index of the lower median, counted from 0: 1 for four curves, 2 for five.
    const int k_len = (sv.NMTD + 1) / 2 - 1;
    int status = 0;
    selectk_r4(k_len, sv.NMTD, lengths, status);
    StaticCorrectionRecord& sc = sv.StaticCorrection;
    sc.MedianDipoleLength = static_cast<float>(lengths[k_len] / f);

    double d = 1.0;
    if (ns > 1) {
        std::vector<double> diffs(ns - 1);
        for (int i = 0; i + 1 < ns; ++i) diffs[i] = S[i + 1] - S[i];
        // There is one gap fewer than stations: five stations have four gaps, and index 1 is the
        // lower of the two middle ones.
        const int k = ns / 2 - 1;
        selectk_r8(k, ns - 1, diffs, status);
        d = diffs[k];
        // A spacing below 0.01 is not used as an increment; 1 takes its place.
        if (d < 0.01) d = 1.0;
    } else {
        sc.MedianStnSpacing = sc.MedianDipoleLength;
    }

    if (missing(trk_beg)) trk_beg = missing(beg) ? S.front() : beg;
    if (missing(trk_end)) trk_end = S.back();
    if (missing(trk_inc) || std::abs(trk_inc) < 1.0E-6) {
        if (!missing(inc) && std::abs(inc) > 1.0E-6)
            trk_inc = inc;
        else if (ns > 1)
            trk_inc = d;
        else if (sc.MedianDipoleLength > 0.1f)
            trk_inc = sc.MedianDipoleLength;
        else
            trk_inc = 1.0;
    }
    if (missing(beg)) beg = trk_beg;
    if (missing(inc) || std::abs(inc) < 1.0E-6) inc = trk_inc;
    if (scale < 1.0E-6) scale = f;
    // trk_inc cannot be 0 here. With trk_inc 50, inc 25, trk_beg 1000 and beg 10, the ratio is 0.5
    // and a last station at 1100 gives a right end of 60.
    const double ratio = inc / trk_inc;
    // The scale drops the sign of the ratio, while the station ends keep it.
    trk_scale = std::abs(ratio) * scale;
    if (ns > 1) sc.MedianStnSpacing = static_cast<float>(d * ratio);
    if (missing(left)) left = beg + (S.front() - trk_beg) * ratio;
    if (missing(right)) right = beg + (S.back() - trk_beg) * ratio;

    Stn_MD.TrkBeg = trk_beg;
    Stn_MD.TrkEnd = trk_end;
    Stn_MD.TrkInc = trk_inc;
    Stn_MD.TrkUnitScale = trk_scale;
    Stn_MD.Beg = beg;
    Stn_MD.Inc = inc;
    Stn_MD.UnitScale = scale;
    Stn_MD.Left = left;
    Stn_MD.Right = right;

    CSLineRecord& c = sv.CSLine;
    c.Stn_TrkBeg = trk_beg;
    c.Stn_TrkInc = trk_inc;
    c.Stn_Beg = beg;
    c.Stn_Inc = inc;
    c.Stn_Left = left;
    c.Stn_Right = right;
    return 0;
}

}  // namespace kestrel
