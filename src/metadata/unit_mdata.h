// The Unit group: the units of lengths, times, voltages, fields, phases and
// resistivities, each a 1-based row of a unit label list. The defaults are
// those of a CSAMT survey.
#pragma once

#include <array>

#include "metadata/md_keys.h"

namespace kestrel {

struct UnitMDRecord {
    enum Slot { LLength, LTime, LV, LE, LB, LPhase, LPhaseSign, LdBdt, LRes, LIP, NSlots };

    int Length = 1;     // sLengthUnit: m
    int Time = 2;       // sTimeUnit: msec
    int V = 3;          // sVUnit: mV/A
    int E = 1;          // sEUnit: nV/Am
    int B = 1;          // sBUnit: pT/A
    int Phase = 1;      // sPhaseUnit: mrad
    int PhaseSign = 1;  // sPhaseSign: EM
    int dBdt = 1;       // sDBDTUnit: uV/A
    int Res = 1;        // sResUnit: ohm-m
    int IP = 1;         // sIPUnit: mrad
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NSlots> nWarn{};  // one per field
};

void unit_md_initialize(UnitMDRecord& rec, int mode);
// Status of the enumeration, or 3 for a keyword the group does not know.
int Unit_MD_Read(const MetadataLine& ln, int level, UnitMDRecord& rec);

}  // namespace kestrel
