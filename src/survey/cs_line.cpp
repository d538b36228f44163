/*
 * Moves the line header's values between the header record, the metadata group records and (key,
 * value) text pairs. Header and groups are merged in either direction by one table of links, where
 * values carry source levels and a lower level does not replace a higher one. The pair writers
 * gather their keys in a local list and copy it to the caller's fixed-size buffers at the end.
 * Transmitter blocks also share the caller's record of keys already given, which has to be passed
 * from block to block in writing order.
 */
#include "survey/cs_line.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "metadata/mdp_data.h"
#include "survey/mtd_orientation.h"

namespace kestrel {

namespace {

using L = CSLineRecord;

// Takes a value of a group record into the line header when the group's
// level reaches the stored one (or passes it, with `strict`).
template <class T, class U>
void take_by_level(T& field, const U& value, int& stored_level, int group_level, bool strict = false) {
    // At equal levels the later source wins, unless strict: with 2 stored and 2 in the group the
    // value is replaced, with strict it stays. The level moves along with the value, so a later
    // merge compares against the source that supplied it.
    if (strict ? group_level > stored_level : group_level >= stored_level) {
        field = value;
        stored_level = group_level;
    }
}

bool blank(std::string_view s) { return str_trim(s).empty(); }

const std::string& label(const std::vector<std::string>& labels, int index) {
    // Label numbers count from 1 and are held in range: in a list of three, 0 gives the first and
    // 7 the third. The list must not be empty.
    return labels[std::clamp(index, 1, static_cast<int>(labels.size())) - 1];
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Appends all pairs, or none with the message and status -1 when the
// buffers cannot hold them all.
int append_all(const Pairs& pairs, MdRecordBuffers& buf, std::string_view proc) {
    if (buf.free() < static_cast<int>(pairs.size())) {
        logerr({std::string(proc) + ".ERROR: Not enough room left in sName(:) & sValue(:) buffers."});
        return -1;
    }
    for (const auto& [name, value] : pairs) buf.append(name, value);
    return 0;
}

}  // namespace

// The caller must see to it that free() is above 0, since count is used as the index without a
// check.
void MdRecordBuffers::append(std::string name, std::string value) {
    sName[count] = std::move(name);
    sValue[count] = std::move(value);
    ++count;
}

int csline_initialize(CSLineRecord& CSLine) {
    // A fresh record puts the source levels back to their initial state along with the values; old
    // levels left behind could block later merges.
    CSLine = CSLineRecord{};
    return 0;
}

namespace {

// One link between a line-header field and its group key: the value goes
// from the group into the header (or, with ToMd, back) when the source's
// level reaches the target's (or passes it, with `strict`).
template <bool ToMd, class T, class U>
void link(T& field, U& value, int& field_level, int& group_level, bool strict = false) {
    // The choice has to be made at compile time: when the groups are const, the branch that
    // assigns to them would not compile.
    if constexpr (ToMd)
        take_by_level(value, field, group_level, field_level, strict);
    else
        take_by_level(field, value, field_level, group_level, strict);
}

// Every link of the line header with the group records, in one direction;
// the group records are const when they are only read.
template <bool ToMd, class Job, class Sur, class Line, class Stn, class Rx, class Unit>
void exchange(CSLineRecord& c, Job& Job_MD, Sur& Survey_MD, Line& Line_MD, Stn& Stn_MD, Rx& Rx_MD, Unit& Unit_MD) {
    auto& kl = c.KeyLevel;
    // A level word of a record that is only read: the direction never writes it.
    auto lv = [](auto& rec, int slot) -> int& { return const_cast<int&>(rec.KeyLevel[slot]); };
    auto& job = Job_MD;
    link<ToMd>(c.Job_Name, job.Name, kl[L::LJobName], lv(job, JobMDRecord::LName));
    link<ToMd>(c.Job_Area, job.Area, kl[L::LJobArea], lv(job, JobMDRecord::LArea));
    link<ToMd>(c.Job_For, job.For, kl[L::LJobFor], lv(job, JobMDRecord::LFor));
    link<ToMd>(c.Job_By, job.By, kl[L::LJobBy], lv(job, JobMDRecord::LBy));
    link<ToMd>(c.Job_Number, job.Number, kl[L::LJobNumber], lv(job, JobMDRecord::LNumber));
    link<ToMd>(c.Job_Date, job.Date, kl[L::LJobDate], lv(job, JobMDRecord::LDate));

    auto& sur = Survey_MD;
    // A rank of 0 or below is not taken into the header, whatever its level; towards the groups
    // the header's value passes under the level rule alone.
    if (ToMd || Survey_MD.Rank > 0)
        link<ToMd>(c.Survey_Array, sur.Rank, kl[L::LSurveyArray], lv(sur, SurveyMDRecord::LArray));
    link<ToMd>(c.Survey_Datum, sur.Datum, kl[L::LSurveyDatum], lv(sur, SurveyMDRecord::LDatum));
    link<ToMd>(c.Survey_Proj, sur.Proj, kl[L::LSurveyProj], lv(sur, SurveyMDRecord::LProj));
    // A strict link leaves the target alone at equal levels, so merging another record of the same
    // level does not change the zone.
    link<ToMd>(c.Survey_UTMZone, sur.UTMZone, kl[L::LSurveyUTMZone], lv(sur, SurveyMDRecord::LUTMZone), true);

    auto& line = Line_MD;
    link<ToMd>(c.Line_Name, line.Name, kl[L::LLineName], lv(line, LineMDRecord::LName));
    link<ToMd>(c.Line_Number, line.Number, kl[L::LLineNumber], lv(line, LineMDRecord::LNumber), true);
    link<ToMd>(c.Line_Azimuth, line.Azimuth, kl[L::LLineAzimuth], lv(line, LineMDRecord::LAzimuth), true);

    // The x azimuth and the sense of Z are the heading and roll of Rx.HPR.
    int& hpr_level = lv(Rx_MD, RxMDRecord::LHPR);
    // The level must be higher here, not just equal, and the triple is replaced as a whole:
    // XAzimuth 30 with ZPositive 2 becomes 30, 0, 180.
    if constexpr (ToMd) {
        if (kl[L::LXAzimuth] > hpr_level) {
            Rx_MD.HPR = {c.XAzimuth, 0.0f, c.ZPositive == 2 ? 180.0f : 0.0f};
            hpr_level = kl[L::LXAzimuth];
        }
    } else if (hpr_level > kl[L::LXAzimuth]) {
        c.XAzimuth = Rx_MD.HPR[0];
        // Either sign of roll counts: 180 and -180 give 2, while 0 and 90 give 1. Both header
        // fields come from the one triple and so take its level.
        c.ZPositive = std::abs(Rx_MD.HPR[2]) > 90.0f ? 2 : 1;
        kl[L::LXAzimuth] = hpr_level;
        kl[L::LZPositive] = hpr_level;
    }

    auto& stn = Stn_MD;
    link<ToMd>(c.Stn_TrkBeg, stn.TrkBeg, kl[L::LStnTrkBeg], lv(stn, StnMDRecord::LTrkBeg));
    link<ToMd>(c.Stn_TrkInc, stn.TrkInc, kl[L::LStnTrkInc], lv(stn, StnMDRecord::LTrkInc));
    link<ToMd>(c.Stn_TrkUnitScale, stn.TrkUnitScale, kl[L::LStnTrkUnitScale], lv(stn, StnMDRecord::LTrkUnitScale));
    link<ToMd>(c.Stn_Beg, stn.Beg, kl[L::LStnBeg], lv(stn, StnMDRecord::LBeg));
    link<ToMd>(c.Stn_Inc, stn.Inc, kl[L::LStnInc], lv(stn, StnMDRecord::LInc));
    link<ToMd>(c.Stn_UnitScale, stn.UnitScale, kl[L::LStnUnitScale], lv(stn, StnMDRecord::LUnitScale));
    link<ToMd>(c.Stn_Left, stn.Left, kl[L::LStnLeft], lv(stn, StnMDRecord::LLeft));
    link<ToMd>(c.Stn_Right, stn.Right, kl[L::LStnRight], lv(stn, StnMDRecord::LRight));

    auto& unit = Unit_MD;
    link<ToMd>(c.Unit_Length, unit.Length, kl[L::LUnitLength], lv(unit, UnitMDRecord::LLength));
    link<ToMd>(c.Unit_E, unit.E, kl[L::LUnitE], lv(unit, UnitMDRecord::LE));
    link<ToMd>(c.Unit_B, unit.B, kl[L::LUnitB], lv(unit, UnitMDRecord::LB));
    link<ToMd>(c.Unit_Phase, unit.Phase, kl[L::LUnitPhase], lv(unit, UnitMDRecord::LPhase));
}

}  // namespace

int csline_from_md(CSLineRecord& c, const JobMDRecord& Job_MD, const SurveyMDRecord& Survey_MD,
                   const LineMDRecord& Line_MD, const StnMDRecord& Stn_MD, const RxMDRecord& Rx_MD,
                   const UnitMDRecord& Unit_MD) {
    exchange<false>(c, Job_MD, Survey_MD, Line_MD, Stn_MD, Rx_MD, Unit_MD);
    return 0;
}

int csline_to_md(const CSLineRecord& CSLine, JobMDRecord& Job_MD, SurveyMDRecord& Survey_MD, LineMDRecord& Line_MD,
                 StnMDRecord& Stn_MD, RxMDRecord& Rx_MD, UnitMDRecord& Unit_MD) {
    // The header is only read in this direction.
    exchange<true>(const_cast<CSLineRecord&>(CSLine), Job_MD, Survey_MD, Line_MD, Stn_MD, Rx_MD, Unit_MD);
    return 0;
}

void mtd_stnscale_check(double& trk_beg, double& trk_inc, double& beg, double& inc) {
    const auto missing = [](double v) { return v <= MissingTestR8; };
    if (missing(trk_beg)) {
        if (!missing(beg)) {
            trk_beg = beg;
        } else {
            trk_beg = 0.0;
            beg = 0.0;
        }
    }
    // Magnitudes are compared so that a descending numbering keeps its negative increment: with
    // trk_inc 0 and inc -25, trk_inc becomes -25.
    if (missing(trk_inc) || std::fabs(trk_inc) < 1.0E-6) {
        if (!missing(inc) && std::fabs(inc) > 1.0E-6) {
            trk_inc = inc;
        } else {
            trk_inc = 1.0;
            inc = 1.0;
        }
    }
    // The receiver values are complete by now, so these copies cannot pass on a missing value.
    if (missing(beg)) beg = trk_beg;
    if (missing(inc) || std::fabs(inc) < 1.0E-6) inc = trk_inc;
}

// Blank texts and missing numbers are left out, while the array type and the four units are
// written at each call, so the list is never empty.
int CSLine_to_MdRecords(const CSLineRecord& c, MdRecordBuffers& buf) {
    Pairs pairs;
    const std::pair<const char*, const std::string*> job[] = {{"Job.Name", &c.Job_Name},
                                                              {"Job.Area", &c.Job_Area},
                                                              {"Job.For", &c.Job_For},
                                                              {"Job.By", &c.Job_By},
                                                              {"Job.Number", &c.Job_Number}};
    for (const auto& [key, text] : job)
        if (!blank(*text)) pairs.emplace_back(key, mdp_text_value(*text, MdpQuote::Always));
    if (!blank(c.Job_Date)) pairs.emplace_back("Job.Date", mdp_text_value(c.Job_Date));
    pairs.emplace_back("Survey.Array", label(sRank, c.Survey_Array));
    if (!blank(c.Line_Name)) pairs.emplace_back("Line.Name", mdp_text_value(c.Line_Name, MdpQuote::Always));
    if (is_present(c.Line_Number))
        pairs.emplace_back("Line.Number", str_write_r8_fit(c.Line_Number, "(F12.3)", "(F0.3)"));
    if (is_present(c.Line_Azimuth))
        pairs.emplace_back("Line.Azimuth", str_write_r4_fit(c.Line_Azimuth, "(F12.3)", "(F0.3)"));
    const std::pair<const char*, double> stations[] = {{"Stn.TrkBeg", c.Stn_TrkBeg}, {"Stn.TrkInc", c.Stn_TrkInc},
                                                       {"Stn.Beg", c.Stn_Beg},       {"Stn.Inc", c.Stn_Inc},
                                                       {"Stn.Left", c.Stn_Left},     {"Stn.Right", c.Stn_Right}};
    for (const auto& [key, value] : stations)
        if (is_present(value)) pairs.emplace_back(key, str_write_r8_fit(value, "(F12.3)", "(F0.3)"));
    // Text alone is not enough for the datum and the projection: their level must be above 0 as
    // well.
    if (c.KeyLevel[L::LSurveyDatum] > 0 && !blank(c.Survey_Datum))
        pairs.emplace_back("Survey.Datum", mdp_text_value(c.Survey_Datum));
    if (c.KeyLevel[L::LSurveyProj] > 0 && !blank(c.Survey_Proj))
        pairs.emplace_back("Survey.Proj", mdp_text_value(c.Survey_Proj));
    // 0 and magnitudes above 60 are not written; a negative zone such as -33 passes.
    if (c.Survey_UTMZone != 0 && std::abs(c.Survey_UTMZone) <= 60)
        pairs.emplace_back("Survey.UTMZone", str_write_i4(c.Survey_UTMZone));
    // The line's default orientation, when somebody gave its x azimuth or
    // sense of z: a reader takes it as the receivers' orientation.
    if (csline_orientation_given(c)) {
        // Same mapping as in exchange, so the sense of Z survives a round trip: 2 is written as
        // 180, which is above 90 and is taken back as 2.
        const float roll = c.ZPositive == 2 ? 180.0f : 0.0f;
        pairs.emplace_back("Rx.HPR", str_write_r4_fit(c.XAzimuth, "(F12.1)", "(F0.1)") + "," +
                                         str_write_r4(0.0f, "(F12.1)") + "," + str_write_r4(roll, "(F12.1)"));
    }
    pairs.emplace_back("Unit.Length", label(sLengthUnit, c.Unit_Length));
    pairs.emplace_back("Unit.E", label(sEUnit, c.Unit_E));
    pairs.emplace_back("Unit.B", label(sBUnit, c.Unit_B));
    pairs.emplace_back("Unit.Phase", label(sPhaseUnit, c.Unit_Phase));
    return append_all(pairs, buf, "CSLine_to_MdRecords");
}

// Example with one flag over three blocks: the first gives the key, which sets the flag and
// returns false; the second and third lack it and both return true. Nothing here clears the flag,
// and a null pointer returns false throughout.
bool tx_key_written_missing(bool given, bool* held) {
    const bool missing = !given && held && *held;
    if (held && given) *held = true;
    return missing;
}

int CSTx_to_MdRecords(const CSTxRecord& tx, int u, MdRecordBuffers& buf, TxKeysHeld* held) {
    Pairs pairs;
    if (is_present(tx.Tx_TrkStn)) {
        const std::string stn = str_write_r8_fit(tx.Tx_TrkStn, "(F12.3)", "(F0.3)");
        pairs.emplace_back("Tx.TrkStn", stn);
        pairs.emplace_back("Tx.Stn", stn);
    }
    const int type = std::clamp(tx.Tx_Type, 1, 3);
    pairs.emplace_back("Tx.Type", label(sTxType, type));
    // Type 1 writes neither centre, azimuth nor length and leaves the held flags alone. Types
    // outside 1 to 3 were clamped above, so 0 counts as 1 and 9 as 3.
    if (type != 1) {
        const auto& kl = tx.KeyLevel;
        // Hands on a null pointer when the caller tracks nothing; absent keys are then simply left
        // out.
        const auto missing = [&](bool given, bool TxKeysHeld::*key) {
            return tx_key_written_missing(given, held ? &(held->*key) : nullptr);
        };
        // Both coordinates must be present and the level set; one coordinate alone counts as no
        // centre.
        const bool center = kl[CSTxRecord::LTxCenter] > 0 && is_present(tx.Tx_Center[0]) && is_present(tx.Tx_Center[1]);
        // Called before the branch, because the call also marks a given key as held for later
        // blocks; the tests for azimuth and length rely on the same effect.
        const bool center_missing = missing(center, &TxKeysHeld::center);
        if (center) {
            pairs.emplace_back("Tx.CenterX", str_write_r8_fit(tx.Tx_Center[0], "(F14.3)", "(F0.3)"));
            pairs.emplace_back("Tx.CenterY", str_write_r8_fit(tx.Tx_Center[1], "(F14.3)", "(F0.3)"));
        } else if (center_missing) {
            pairs.emplace_back("Tx.CenterX", "*");
            pairs.emplace_back("Tx.CenterY", "*");
        }
        const bool azimuth = kl[CSTxRecord::LTxAzimuth] > 0 && is_present(tx.Tx_Azimuth);
        if (missing(azimuth, &TxKeysHeld::azimuth))
            pairs.emplace_back("Tx.Azimuth", "*");
        else if (azimuth)
            pairs.emplace_back("Tx.Azimuth", str_write_r4_fit(tx.Tx_Azimuth, "(F14.1)", "(F0.1)"));
        const bool length = kl[CSTxRecord::LTxLength] >= 1 && is_present(tx.Tx_Length);
        if (missing(length, &TxKeysHeld::length)) {
            pairs.emplace_back("Tx.Length", "*");
        } else if (length) {
            const int unit = std::clamp(u, 1, 2);
            // The stored length is divided by the factor of the chosen unit, whose name follows
            // after a blank. A u of 0 is taken as 1, and 5 as 2.
            const float value = tx.Tx_Length / LengthUnitFactor[unit - 1];
            pairs.emplace_back("Tx.Length", std::string(str_trim(str_write_r4_fit(value, "(F12.3)", "(F0.3)"))) + " " +
                                                sLengthUnit[unit - 1]);
        }
    }
    return append_all(pairs, buf, "CSTx_to_MdRecords");
}

}  // namespace kestrel
