/*
 * Copies values between one curve's header and the metadata groups, in either direction, through a
 * single template that pairs the fields. Each pair is decided by comparing source levels, and the
 * level travels with the value. The two public functions choose the direction and refuse a curve
 * without a Z type; the one that fills the curve then also derives a missing UTM zone.
 */
#include "survey/mtd_md_records.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "survey/mtd_txrx.h"

namespace kestrel {

namespace {

using M = MTDRecord;
using RX = RxMDRecord;
using CH = ChMDRecord;

// One link between a header field and its group key; with ToMd the value goes
// from the curve into the group.
template <bool ToMd, class T, class U>
void link(T& field, U& value, int& field_level, int& group_level) {
    if constexpr (ToMd) {
        // Equal levels copy too, so on a tie the side being read from wins: level 1 against 1
        // replaces the value, level 0 against 1 leaves it.
        if (field_level >= group_level) {
            value = field;
            group_level = field_level;
        }
    } else if (group_level >= field_level) {
        field = value;
        field_level = group_level;
    }
}

bool y_dipole(int ZCmp) { return ZCmp == Zyx || ZCmp == Zyy; }

// One list of links serves both directions, so a key added here is carried both ways.
template <bool ToMd, class Curve>
void exchange(Curve& curve, GpsMDRecord& gps, StnMDRecord& stn, TxMDRecord& tx, RxMDRecord& rx, ChMDRecord& ch) {
    // The curve is only read when ToMd.
    auto& c = const_cast<MTDRecord&>(curve);
    auto& kl = c.KeyLevel;
    link<ToMd>(c.Tx_TrkStn, tx.TrkStn, kl[M::LTxTrkStn], tx.KeyLevel[TxMDRecord::LTrkStn]);
    link<ToMd>(c.Rx_TrkStn, rx.TrkStn, kl[M::LRxTrkStn], rx.KeyLevel[RX::LTrkStn]);
    link<ToMd>(c.Rx_Stn, rx.Stn, kl[M::LRxStn], rx.KeyLevel[RX::LStn]);
    link<ToMd>(c.Stn_Name, stn.Name, kl[M::LStnName], stn.KeyLevel[StnMDRecord::LName]);
    // Latitude and longitude share one level word in the curve: the lower of
    // the group's two.
    int& lat_level = gps.KeyLevel[GpsMDRecord::LLat];
    int& lon_level = gps.KeyLevel[GpsMDRecord::LLon];
    // Taking the lower level keeps the pair from claiming more than its weaker half: with latitude
    // at 2 and longitude at 1 this is 1, and a curve at level 2 keeps its position.
    int position_level = std::min(lat_level, lon_level);
    if constexpr (ToMd) {
        // Both coordinates are replaced together, so the curve must reach the higher of the two
        // levels: with 2 and 1 in the group, a curve at level 1 copies neither.
        if (kl[M::LGpsLatLon] >= std::max(lat_level, lon_level)) {
            gps.Lat = c.Gps_Lat;
            gps.Lon = c.Gps_Lon;
            lat_level = lon_level = kl[M::LGpsLatLon];
        }
    } else if (position_level >= kl[M::LGpsLatLon]) {
        c.Gps_Lat = gps.Lat;
        c.Gps_Lon = gps.Lon;
        kl[M::LGpsLatLon] = position_level;
    }
    link<ToMd>(c.Rx_Center, rx.Center, kl[M::LRxCenter], rx.KeyLevel[RX::LCenter]);
    link<ToMd>(c.Rx_HPR, rx.HPR, kl[M::LRxHPR], rx.KeyLevel[RX::LHPR]);
    // Zyx and Zyy use Length[1] and its level, the others Length[0], so the length of the other
    // dipole is left as it was.
    const int dipole = y_dipole(c.ZCmp) ? 1 : 0;
    link<ToMd>(c.Rx_Length, rx.Length[dipole], kl[M::LRxLength], rx.KeyLevel[dipole ? RX::LLength2 : RX::LLength1]);
    link<ToMd>(c.Rx_CntRes, rx.CntRes, kl[M::LRxCntRes], rx.KeyLevel[RX::LCntRes]);
    link<ToMd>(c.Rx_SetupStn, rx.SetupStn, kl[M::LRxSetupStn], rx.KeyLevel[RX::LSetupStn]);
    link<ToMd>(c.Rx_SetupLength, rx.SetupLength, kl[M::LRxSetupLength], rx.KeyLevel[RX::LSetupLength]);
    link<ToMd>(c.Rx_WireCap, rx.WireCap, kl[M::LRxWireCap], rx.KeyLevel[RX::LWireCap]);
    link<ToMd>(c.Rx_Cmp, rx.Cmp, kl[M::LRxCmp], rx.KeyLevel[RX::LCmp]);

    // The first two channels, each key with one level word for both.
    auto channels = [&](auto& pair, auto& per_channel, int slot, int group_slot) {
        // Each channel is compared using fresh copies of the same two levels, and the result is
        // stored after the second. So both channels are copied or neither is.
        for (int i = 0; i < 2; ++i) {
            int field_level = kl[slot];
            int group_level = ch.KeyLevel[group_slot];
            link<ToMd>(pair[i], per_channel[i], field_level, group_level);
            if (i == 1) {
                kl[slot] = field_level;
                ch.KeyLevel[group_slot] = group_level;
            }
        }
    };
    channels(c.Ch_Cmp, ch.CmpCode, M::LChCmp, CH::LCmp);
    channels(c.Ch_Number, ch.Number, M::LChNumber, CH::LNumber);
    channels(c.Ch_Stn, ch.Stn, M::LChStn, CH::LStn);
    channels(c.Ch_Box, ch.TrkBox, M::LChBox, CH::LTrkBox);
    channels(c.Ch_ADCardSN, ch.ADCardSN, M::LChADCardSN, CH::LADCardSN);
    channels(c.Ch_Azimuth, ch.Azimuth, M::LChAzimuth, CH::LAzimuth);
    channels(c.Ch_Incl, ch.Incl, M::LChIncl, CH::LIncl);

    for (int n = 0; n < M::NRxSets; ++n) {
        // The curve has one count for both point sets while the group has two. Toward the curve
        // the larger is used, so the longer set is not cut: counts of 2 and 4 give 4, if NRxPoints
        // allows it.
        const int points = ToMd ? c.nRxPoint[n] : std::min(std::max(rx.nXYZPoint[n], rx.nUTMPoint[n]), M::NRxPoints);
        for (int set = 0; set < 2; ++set) {
            // The level of set n lies n slots behind that of set 0, so these slots must stay
            // consecutive in both level tables.
            int& field_level = kl[(set == 0 ? M::LRxXYZ0 : M::LRxUTM0) + n];
            int& group_level = rx.KeyLevel[(set == 0 ? RX::LXYZ0 : RX::LUTM0) + n];
            // The XYZ and UTM points are judged separately, so one of them may be copied while the
            // other keeps its values, count and level.
            const bool take = ToMd ? field_level >= group_level : group_level >= field_level;
            if (!take) continue;
            auto& curve_sets = set == 0 ? c.Rx_XYZ : c.Rx_UTM;
            auto& group_points = set == 0 ? rx.XYZ[n] : rx.UTM[n];
            for (int p = 0; p < points; ++p) {
                if constexpr (ToMd)
                    group_points[p] = std::as_const(curve_sets)[n][p];
                else
                    curve_sets[n][p] = group_points[p];
            }
            if constexpr (ToMd) {
                (set == 0 ? rx.nXYZPoint[n] : rx.nUTMPoint[n]) = points;
                group_level = field_level;
            } else {
                c.nRxPoint[n] = points;
                field_level = group_level;
            }
        }
    }
}

}  // namespace

int mtd_from_md_records(MTDRecord& curve, MetadataRecords& md) {
    if (curve.ZCmp < 1) return 1;
    exchange<false>(curve, md.Gps_MD, md.Stn_MD, md.Tx_MD, md.Rx_MD, md.Ch_MD);
    auto& sur = md.Survey_MD;
    // Judged after the exchange, so a position just taken from the GPS group counts. Level 0, a
    // latitude beyond 90 degrees, a longitude beyond 180 or a NaN gives no zone.
    const bool given =
        curve.KeyLevel[M::LGpsLatLon] >= 1 && std::abs(curve.Gps_Lat) <= 90.0 && std::abs(curve.Gps_Lon) <= 180.0;
    // A derived zone gets level 1, so when several curves are passed with the same md, the first
    // one with a usable position decides and later ones leave the zone alone.
    if (given && sur.KeyLevel[SurveyMDRecord::LUTMZone] < 1) {
        sur.UTMZone = mtd_utm_zone(curve.Gps_Lat, curve.Gps_Lon);
        sur.KeyLevel[SurveyMDRecord::LUTMZone] = 1;
    }
    return 0;
}

int mtd_to_md_records(const MTDRecord& curve, GpsMDRecord& Gps_MD, StnMDRecord& Stn_MD, TxMDRecord& Tx_MD,
                      RxMDRecord& Rx_MD, ChMDRecord& Ch_MD) {
    if (curve.ZCmp < 1) return 1;
    exchange<true>(curve, Gps_MD, Stn_MD, Tx_MD, Rx_MD, Ch_MD);
    return 0;
}

}  // namespace kestrel
