/*
 * Pins the shared constants and the label tables, so that an edit to either shows up here. The
 * first half covers the missing-value tests in both float widths and the physical and size
 * constants. The second half covers the label vectors, their upper-case twins and the unit
 * factors, which belong together by row: a value v of an enumeration stands for row v - 1 in its
 * label vector and in its twin.
 */
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/enm_data.h"
#include "foundation/prm_data.h"

namespace kestrel {
namespace {

TEST(PrmData, PresenceTestsDifferBetweenWidths) {
    struct Case {
        double value;
        bool present_r4;
        bool present_r8;
    };
    // A value is present when it is greater than the limit of its width, and the limit itself
    // counts as missing. So -9.5E31 is missing as a float, being below -9.0E31, but present as a
    // double, being above -9.9E31.
    const Case cases[] = {
        {-1.0E32, false, false},                                           // MissingValue
        {-9.5E31, false, true},                                            // between the two tests
        {-9.0E31, false, true},                                            // exactly MissingTestR4
        {-9.9E31, false, false},                                           // exactly MissingTestR8
        {-8.9E31, true, true},   {0.0, true, true}, {1.0E32, true, true},  // HugeValue
    };
    for (const auto& c : cases) {
        // The cast picks the float overload; the next line passes the double as it is.
        EXPECT_EQ(is_present(static_cast<float>(c.value)), c.present_r4) << c.value;
        EXPECT_EQ(is_present(c.value), c.present_r8) << c.value;
    }
    EXPECT_FALSE(is_present(MissingValue));
    EXPECT_FALSE(is_present(MissingValueR8));
    // -9.0E31 is present as a double, so this holds only while MissingTestR4 is a float constant.
    EXPECT_FALSE(is_present(MissingTestR4));
    EXPECT_FALSE(is_present(MissingTestR8));
}

TEST(PrmData, ConstantValues) {
    EXPECT_EQ(MissingValue, -1.0E32f);
    // The float -1.0E32f widened to double is not equal to the double -1.0E32, so this constant
    // must not be derived from MissingValue.
    EXPECT_EQ(MissingValueR8, -1.0E32);
    EXPECT_EQ(HugeValue, 1.0E32f);
    EXPECT_EQ(SkipWeight, 1.0E-5f);
    EXPECT_EQ(PhaseLimit, 3141.6f);
    EXPECT_EQ(FeetToMetres, 0.3048f);
    EXPECT_EQ(CagniardFactor, 5.0f);
    // EXPECT_FLOAT_EQ allows a few units in the last place, which the rounding in products such as
    // DegToRad * 180 needs. The constants checked with EXPECT_EQ must match exactly.
    EXPECT_FLOAT_EQ(Pi, 3.14159265f);
    EXPECT_FLOAT_EQ(Mu0, 1.25663706e-6f);
    EXPECT_FLOAT_EQ(TwoPiMu0, 7.89568352e-6f);
    EXPECT_FLOAT_EQ(DegToRad * 180.0f, Pi);
    EXPECT_FLOAT_EQ(RadToDeg * DegToRad, 1.0f);
    EXPECT_EQ(MaxFreq, 256);
    EXPECT_EQ(MaxCSTx, 4);
    EXPECT_EQ(MaxLines, 32);
    EXPECT_EQ(PathLength, 1088);
    EXPECT_EQ(MessageLength, 128);
}

TEST(PrmData, ProgramTexts) {
    EXPECT_EQ(ProgramName, "kestrel");
    EXPECT_EQ(ProgramNameUp, "KESTREL");
    EXPECT_EQ(ProgramVersion.size(), 5u);
    EXPECT_LE(ProgramDate.size(), 16u);
    // day/Mon/yyyy and mm/dd/yy
    ASSERT_EQ(ProgramDate.size(), 11u);
    EXPECT_EQ(ProgramDate[2], '/');
    EXPECT_EQ(ProgramDate[6], '/');
    // ASSERT ends the test on a wrong length, so the indexes after it are not read from a text
    // that is too short.
    ASSERT_EQ(ProgramDateMDY.size(), 8u);
    EXPECT_EQ(ProgramDateMDY[2], '/');
    EXPECT_EQ(ProgramDateMDY[5], '/');
}

std::string upper(const std::string& s) {
    std::string u = s;
    // std::toupper is undefined for negative values other than EOF, which a plain char may hold,
    // so each character goes through unsigned char first.
    for (auto& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

TEST(EnmData, TwinsAreTheLabelsInUpperCase) {
    struct Pair {
        const char* name;
        const std::vector<std::string>& labels;
        const std::vector<std::string>& twin;
        // The row count is written out by hand and not taken from the vectors, so a label added to
        // both vectors still fails until the count here is changed.
        std::size_t rows;
    };
    const Pair pairs[] = {
        {"sTrkType", sTrkType, sTrkTypeUp, 6},
        {"sDataKind", sDataKind, sDataKindUp, 3},
        {"sAcqMethod", sAcqMethod, sAcqMethodUp, 5},
        {"sSigSource", sSigSource, sSigSourceUp, 3},
        {"sGainMode", sGainMode, sGainModeUp, 5},
        {"sSurveyType", sSurveyType, sSurveyTypeUp, 7},
        {"sLineType", sLineType, sLineTypeUp, 3},
        {"sLoopConfig", sLoopConfig, sLoopConfigUp, 6},
        {"sRank", sRank, sRankUp, 3},
        {"sElectrodeArray", sElectrodeArray, sElectrodeArrayUp, 7},
        {"sChCmp", sChCmp, sChCmpUp, 14},
        {"sUpDown", sUpDown, sUpDownUp, 2},
        {"sXYZ", sXYZ, sXYZUp, 3},
        {"sZType", sZType, sZTypeUp, 16},
        {"sTimeUnit", sTimeUnit, sTimeUnitUp, 3},
        {"sVUnit", sVUnit, sVUnitUp, 8},
        {"sEUnit", sEUnit, sEUnitUp, 6},
        {"sBUnit", sBUnit, sBUnitUp, 6},
        {"sPhaseUnit", sPhaseUnit, sPhaseUnitUp, 2},
        {"sDBDTUnit", sDBDTUnit, sDBDTUnitUp, 2},
        {"sResUnit", sResUnit, sResUnitUp, 1},
        {"sIPUnit", sIPUnit, sIPUnitUp, 3},
        {"sChNumberType", sChNumberType, sChNumberTypeUp, 4},
        {"sTaper", sTaper, sTaperUp, 3},
        {"sAverageKind", sAverageKind, sAverageKindUp, 2},
        {"sOddDigit", sOddDigit, sOddDigitUp, 5},
        {"sCacFldZdb", sCacFldZdb, sCacFldZdbUp, 3},
        {"sTxType", sTxType, sTxTypeUp, 3},
    };
    for (const auto& p : pairs) {
        // Both sizes are asserted first because the loop indexes both vectors up to rows.
        ASSERT_EQ(p.labels.size(), p.rows) << p.name;
        ASSERT_EQ(p.twin.size(), p.rows) << p.name;
        for (std::size_t i = 0; i < p.rows; ++i) EXPECT_EQ(p.twin[i], upper(p.labels[i])) << p.name << " row " << i + 1;
    }
}

TEST(EnmData, LengthUnitTwinIsOneCharacterWide) {
    EXPECT_EQ(sLengthUnit, (std::vector<std::string>{"m", "ft"}));
    // "ft" has the twin "F" and not "FT", so this pair breaks the upper-case rule and is left out
    // of the table in the test before.
    EXPECT_EQ(sLengthUnitUp, (std::vector<std::string>{"M", "F"}));
    EXPECT_EQ(LengthUnitFactor[0], 1.0f);
    EXPECT_EQ(LengthUnitFactor[1], FeetToMetres);
    // This factor is the double 0.3048. The widened float FeetToMetres is about 0.30480000377 and
    // would not compare equal.
    EXPECT_EQ(LengthUnitFactorR8[1], 0.3048);
}

TEST(EnmData, RowsAreTheEnumerationValues) {
    // ZCmp 1..16 index sZType directly (value v is row v).
    EXPECT_EQ(sZType[5 - 1], "Zvec");
    EXPECT_EQ(sZType[16 - 1], "Ryyr");
    EXPECT_EQ(sZType[2 - 1], "Zxy");
    // The other tables follow the same rule, so a label put in the middle of one would shift the
    // meaning of every value after it.
    EXPECT_EQ(sChCmp[7 - 1], "Exr");
    EXPECT_EQ(sChCmpUp[14 - 1], "OFF");
    EXPECT_EQ(sTxType[1 - 1], "Natural");
    EXPECT_EQ(sTrkTypeUp[5 - 1], "VYO");
    EXPECT_EQ(sChNumberTypeUp[2 - 1], "STN # OFFSET");
    EXPECT_EQ(sResUnit[0], "ohm-");
    EXPECT_EQ(sPhaseSign, (std::vector<std::string>{"EM", "IP"}));
}

TEST(EnmData, UnitFactorsHaveOneRowPerLabel) {
    // A factor is found by the row of its label, so both tables need the same length.
    // EUnitFactor[1], for example, goes with the second label of sEUnit.
    EXPECT_EQ(TimeUnitFactor.size(), sTimeUnit.size());
    EXPECT_EQ(VUnitFactor.size(), sVUnit.size());
    EXPECT_EQ(EUnitFactor.size(), sEUnit.size());
    EXPECT_EQ(BUnitFactor.size(), sBUnit.size());
    EXPECT_EQ(PhaseUnitFactor.size(), sPhaseUnit.size());
    EXPECT_EQ(EUnitFactor[1], 1.0E-6f);
    EXPECT_EQ(BUnitFactor[3], 1.0E-12f);
    EXPECT_FLOAT_EQ(PhaseUnitFactor[1], DegToRad);
}

TEST(EnmData, LengthUnitOfASurvey) {
    const struct {
        int unit;
        const char* label;
        // Codes 0 and 3 lie outside the two rows. 0 reads as metres; 3 gets the label "ft" but the
        // factor 1.0, since only code 2 gives the feet factor. That factor is the widened float,
        // hence the cast.
        double metres;
    } cases[] = {{1, "m", 1.0}, {2, "ft", static_cast<double>(FeetToMetres)}, {0, "m", 1.0}, {3, "ft", 1.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(length_unit_label(c.unit), c.label) << c.unit;
        EXPECT_EQ(metres_per_length_unit(c.unit), c.metres) << c.unit;
    }
}

}  // namespace
}  // namespace kestrel
