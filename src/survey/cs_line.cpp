#include "survey/cs_line.h"

#include <algorithm>
#include <utility>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

using L = CSLineRecord;

// Takes a value of a group record into the line header when the group's
// level reaches the stored one (or passes it, with `strict`).
template <class T, class U>
void merge(T& field, const U& value, int& stored_level, int group_level, bool strict = false) {
    if (strict ? group_level > stored_level : group_level >= stored_level) {
        field = value;
        stored_level = group_level;
    }
}

bool blank(std::string_view s) { return str_trim(s).empty(); }

std::string quoted(std::string_view s) { return "\"" + std::string(str_trim(s)) + "\""; }

const std::string& label(const std::vector<std::string>& labels, int index) {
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

void MdRecordBuffers::append(std::string name, std::string value) {
    sName[count] = std::move(name);
    sValue[count] = std::move(value);
    ++count;
}

int csline_initialize(CSLineRecord& CSLine) {
    CSLine = CSLineRecord{};
    return 0;
}

int csline_from_md(CSLineRecord& c, const JobMDRecord& Job_MD, const SurveyMDRecord& Survey_MD,
                   const LineMDRecord& Line_MD, const StnMDRecord& Stn_MD, const RxMDRecord& Rx_MD,
                   const UnitMDRecord& Unit_MD) {
    auto& kl = c.KeyLevel;
    const auto& job = Job_MD.KeyLevel;
    merge(c.Job_Name, Job_MD.Name, kl[L::LJobName], job[JobMDRecord::LName]);
    merge(c.Job_Area, Job_MD.Area, kl[L::LJobArea], job[JobMDRecord::LArea]);
    merge(c.Job_For, Job_MD.For, kl[L::LJobFor], job[JobMDRecord::LFor]);
    merge(c.Job_By, Job_MD.By, kl[L::LJobBy], job[JobMDRecord::LBy]);
    merge(c.Job_Number, Job_MD.Number, kl[L::LJobNumber], job[JobMDRecord::LNumber]);
    merge(c.Job_Date, Job_MD.Date, kl[L::LJobDate], job[JobMDRecord::LDate]);

    const auto& sur = Survey_MD.KeyLevel;
    if (Survey_MD.Rank > 0) merge(c.Survey_Array, Survey_MD.Rank, kl[L::LSurveyArray], sur[SurveyMDRecord::LArray]);
    merge(c.Survey_Datum, Survey_MD.Datum, kl[L::LSurveyDatum], sur[SurveyMDRecord::LDatum]);
    merge(c.Survey_Proj, Survey_MD.Proj, kl[L::LSurveyProj], sur[SurveyMDRecord::LProj]);
    merge(c.Survey_UTMZone, Survey_MD.UTMZone, kl[L::LSurveyUTMZone], sur[SurveyMDRecord::LUTMZone], true);

    const auto& line = Line_MD.KeyLevel;
    merge(c.Line_Name, Line_MD.Name, kl[L::LLineName], line[LineMDRecord::LName]);
    merge(c.Line_Number, Line_MD.Number, kl[L::LLineNumber], line[LineMDRecord::LNumber], true);
    merge(c.Line_Azimuth, Line_MD.Azimuth, kl[L::LLineAzimuth], line[LineMDRecord::LAzimuth], true);

    const int hpr_level = Rx_MD.KeyLevel[RxMDRecord::LHPR];
    if (hpr_level > kl[L::LXAzimuth]) {
        c.XAzimuth = Rx_MD.HPR[0];
        c.ZPositive = std::abs(Rx_MD.HPR[2]) > 90.0f ? 2 : 1;
        kl[L::LXAzimuth] = hpr_level;
        kl[L::LZPositive] = hpr_level;
    }

    const auto& stn = Stn_MD.KeyLevel;
    merge(c.Stn_TrkBeg, Stn_MD.TrkBeg, kl[L::LStnTrkBeg], stn[StnMDRecord::LTrkBeg]);
    merge(c.Stn_TrkInc, Stn_MD.TrkInc, kl[L::LStnTrkInc], stn[StnMDRecord::LTrkInc]);
    merge(c.Stn_TrkUnitScale, Stn_MD.TrkUnitScale, kl[L::LStnTrkUnitScale], stn[StnMDRecord::LTrkUnitScale]);
    merge(c.Stn_Beg, Stn_MD.Beg, kl[L::LStnBeg], stn[StnMDRecord::LBeg]);
    merge(c.Stn_Inc, Stn_MD.Inc, kl[L::LStnInc], stn[StnMDRecord::LInc]);
    merge(c.Stn_UnitScale, Stn_MD.UnitScale, kl[L::LStnUnitScale], stn[StnMDRecord::LUnitScale]);
    merge(c.Stn_Left, Stn_MD.Left, kl[L::LStnLeft], stn[StnMDRecord::LLeft]);
    merge(c.Stn_Right, Stn_MD.Right, kl[L::LStnRight], stn[StnMDRecord::LRight]);

    const auto& unit = Unit_MD.KeyLevel;
    merge(c.Unit_Length, Unit_MD.Length, kl[L::LUnitLength], unit[UnitMDRecord::LLength]);
    merge(c.Unit_E, Unit_MD.E, kl[L::LUnitE], unit[UnitMDRecord::LE]);
    merge(c.Unit_B, Unit_MD.B, kl[L::LUnitB], unit[UnitMDRecord::LB]);
    merge(c.Unit_Phase, Unit_MD.Phase, kl[L::LUnitPhase], unit[UnitMDRecord::LPhase]);
    return 0;
}

int CSLine_to_MdRecords(const CSLineRecord& c, MdRecordBuffers& buf) {
    Pairs pairs;
    const std::pair<const char*, const std::string*> job[] = {
        {"Job.Name", &c.Job_Name}, {"Job.Area", &c.Job_Area}, {"Job.For", &c.Job_For},
        {"Job.By", &c.Job_By},     {"Job.Number", &c.Job_Number}};
    for (const auto& [key, text] : job)
        if (!blank(*text)) pairs.emplace_back(key, quoted(*text));
    if (!blank(c.Job_Date)) pairs.emplace_back("Job.Date", c.Job_Date);
    pairs.emplace_back("Survey.Array", label(sRank, c.Survey_Array));
    if (!blank(c.Line_Name)) pairs.emplace_back("Line.Name", quoted(c.Line_Name));
    if (is_present(c.Line_Number)) pairs.emplace_back("Line.Number", str_write_r8(c.Line_Number, "(F12.3)"));
    if (is_present(c.Line_Azimuth)) pairs.emplace_back("Line.Azimuth", str_write_r4(c.Line_Azimuth, "(F12.3)"));
    const std::pair<const char*, double> stations[] = {{"Stn.TrkBeg", c.Stn_TrkBeg}, {"Stn.TrkInc", c.Stn_TrkInc},
                                                       {"Stn.Beg", c.Stn_Beg},       {"Stn.Inc", c.Stn_Inc},
                                                       {"Stn.Left", c.Stn_Left},     {"Stn.Right", c.Stn_Right}};
    for (const auto& [key, value] : stations)
        if (is_present(value)) pairs.emplace_back(key, str_write_r8(value, "(F12.3)"));
    if (c.KeyLevel[L::LSurveyDatum] > 0 && !blank(c.Survey_Datum))
        pairs.emplace_back("Survey.Datum", std::string(str_trim(c.Survey_Datum)));
    if (c.KeyLevel[L::LSurveyProj] > 0 && !blank(c.Survey_Proj))
        pairs.emplace_back("Survey.Proj", std::string(str_trim(c.Survey_Proj)));
    if (c.Survey_UTMZone != 0 && std::abs(c.Survey_UTMZone) <= 60)
        pairs.emplace_back("Survey.UTMZone", str_write_i4(c.Survey_UTMZone));
    if (is_present(c.XAzimuth)) {
        const float roll = c.ZPositive == 2 ? 180.0f : 0.0f;
        pairs.emplace_back("Rx.HPR", str_write_r4(c.XAzimuth, "(F12.1)") + "," + str_write_r4(0.0f, "(F12.1)") + "," +
                                         str_write_r4(roll, "(F12.1)"));
    }
    pairs.emplace_back("Unit.Length", label(sLengthUnit, c.Unit_Length));
    pairs.emplace_back("Unit.E", label(sEUnit, c.Unit_E));
    pairs.emplace_back("Unit.B", label(sBUnit, c.Unit_B));
    pairs.emplace_back("Unit.Phase", label(sPhaseUnit, c.Unit_Phase));
    return append_all(pairs, buf, "CSLine_to_MdRecords");
}

int CSTx_to_MdRecords(const CSTxRecord& tx, int u, MdRecordBuffers& buf) {
    Pairs pairs;
    if (is_present(tx.Tx_TrkStn)) {
        const std::string stn = str_write_r8(tx.Tx_TrkStn, "(F12.3)");
        pairs.emplace_back("Tx.TrkStn", stn);
        pairs.emplace_back("Tx.Stn", stn);
    }
    const int type = std::clamp(tx.Tx_Type, 1, 3);
    pairs.emplace_back("Tx.Type", label(sTxType, type));
    if (type != 1) {
        const auto& kl = tx.KeyLevel;
        if (kl[CSTxRecord::LTxCenter] > 0 && is_present(tx.Tx_Center[0]) && is_present(tx.Tx_Center[1])) {
            pairs.emplace_back("Tx.CenterX", str_write_r8(tx.Tx_Center[0], "(F14.3)"));
            pairs.emplace_back("Tx.CenterY", str_write_r8(tx.Tx_Center[1], "(F14.3)"));
        }
        if (kl[CSTxRecord::LTxAzimuth] > 0 && is_present(tx.Tx_Azimuth))
            pairs.emplace_back("Tx.Azimuth", str_write_r4(tx.Tx_Azimuth, "(F14.1)"));
        if (kl[CSTxRecord::LTxLength] >= 1 && is_present(tx.Tx_Length)) {
            const int unit = std::clamp(u, 1, 2);
            const float length = tx.Tx_Length / LengthUnitFactor[unit - 1];
            pairs.emplace_back("Tx.Length", std::string(str_trim(str_write_r4(length, "(F12.3)"))) + " " +
                                                sLengthUnit[unit - 1]);
        }
    }
    return append_all(pairs, buf, "CSTx_to_MdRecords");
}

}  // namespace kestrel
