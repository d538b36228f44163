// The metadata-line grammar, the legacy key aliases, the dispatch by group,
// the source levels and the program's own flag.
#include <gtest/gtest.h>

#include "md_fixture.h"

namespace kestrel::testing {
namespace {

using Parser = MetadataTest;

// The strict comparison proves the order and also that no legacy key occurs twice. Adding or
// removing a pair means changing the expected size as well.
TEST(MdpAlias, TableIsSortedAndCompleteAndExact) {
    const auto table = MDP_Alias();
    EXPECT_EQ(table.size(), 143u);
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].legacy, table[i].legacy);
    EXPECT_EQ(mdp_alias_lookup("COMPANY"), "JOB.BY");
    EXPECT_EQ(mdp_alias_lookup("XMTR"), "TX.TRKSTN");
    EXPECT_EQ(mdp_alias_lookup("ADCARDSN"), "TRK.ADCARDSN");
    EXPECT_EQ(mdp_alias_lookup("CH.BOX"), "CH.TRKBOX");
    EXPECT_EQ(mdp_alias_lookup("COMPANYX"), "COMPANYX");
    EXPECT_EQ(mdp_alias_lookup("JOB.NAME"), "JOB.NAME");
    for (const auto& pair : table) EXPECT_EQ(mdp_alias_lookup(pair.legacy), pair.current) << pair.legacy;
    // Unknown keys come back unchanged, including the empty one and keys that sort at the ends of
    // the table. The hex escape stops at T, which is no hex digit, so that text is the byte C9
    // followed by TAT.
    for (std::string_view other : {"", "\xC9TAT", "~", "A", "ZZZZ"}) EXPECT_EQ(mdp_alias_lookup(other), other);
}

// Status 1 means the text is not a usable metadata line, 2 that it is addressed to another
// program, 3 that no reader took the key, and 0 that the line is done with, which does not prove
// that a value was stored.
struct StatusCase {
    const char* line;
    int status;
};

class ParserStatus : public MetadataTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ParserStatus, StatusOfLine) { EXPECT_EQ(line(GetParam().line), GetParam().status) << GetParam().line; }

// An unknown keyword has no uniform status: Job returns 3, while Survey and the program's own
// group return 0. The rows go through line(), so a row that shows a box does not fit here.
INSTANTIATE_TEST_SUITE_P(Grammar, ParserStatus,
                         ::testing::Values(StatusCase{"Job.Name=x", 1},            // no "$"
                                           StatusCase{"$Job.Name x", 1},           // no "="
                                           StatusCase{"a=b $Job.Name", 1},         // "$" after "="
                                           StatusCase{"$ VELOX: AXIS=1", 2},       // another program's prefix
                                           StatusCase{"$ Vesk.MxBat=12.5", 3},     // group not dispatched
                                           StatusCase{"$ Data.Skip=1", 3},         //
                                           StatusCase{"$ NCYCLE=5", 3},            // mapped once, to TS.NCYCLE
                                           StatusCase{"$ Foo.Bar=", 0},            // blank value
                                           StatusCase{"$ FOO=1", 0},               // program group, unknown keyword
                                           StatusCase{"$ Job.Colour=1", 3},        // unknown Job keyword
                                           StatusCase{"$ Survey.Colour=1", 0},     // unknown Survey keyword
                                           StatusCase{"$ Survey.Direction=N", 0},  //
                                           StatusCase{"$ Job. Name=x", 3}));       // keyword starts with a blank

TEST_F(Parser, BlanksAndCaseDoNotMatter) {
    for (const char* text : {"$ Survey.Type=MT", "$Survey.Type = MT", "$ survey.type=mt"}) {
        // Starting afresh for each spelling keeps a value stored by the previous one from passing
        // the checks.
        mdp_initialize(md);
        EXPECT_EQ(line(text), 0) << text;
        EXPECT_EQ(md.Survey_MD.Type, 4) << text;
        EXPECT_EQ(md.Survey_MD.TypeText, "MT") << text;
    }
}

// The three spellings, prefix with colon, dotted group and bare key, set the same flag. A missing
// value reads as false without a box.
TEST_F(Parser, ProgramPrefixAndUndottedKeyReachTheFlag) {
    EXPECT_EQ(line("$ Kestrel: WCC_Correction=Yes"), 0);
    EXPECT_TRUE(md.WCC_Correction);
    EXPECT_EQ(line("$ KESTREL.WCC_Correction=No"), 0);
    EXPECT_FALSE(md.WCC_Correction);
    EXPECT_EQ(line("$ WCC_Correction=Y", LevelMde), 0);  // no level: the last line wins
    EXPECT_TRUE(md.WCC_Correction);
    EXPECT_EQ(line("$ WCC_Correction=*"), 0);
    EXPECT_FALSE(md.WCC_Correction);
}

TEST_F(Parser, UnreadableFlagIsReportedAndFalse) {
    // The flag starts as true so that the check proves the failed read writes false and does not
    // just leave the flag alone. The status is still 0.
    md.WCC_Correction = true;
    EXPECT_EQ(line_boxed("$ WCC_Correction=maybe"), 0);
    EXPECT_FALSE(md.WCC_Correction);
    EXPECT_TRUE(err_has("Yes/No, True/False or 1/0 response from maybe"));
}

TEST_F(Parser, LegacyKeysReachTheirGroups) {
    line("$ COMPANY=Acme Surveys");
    EXPECT_EQ(md.Job_MD.By, "Acme Surveys");
    line("$ STNHIGH=250");
    EXPECT_DOUBLE_EQ(md.Stn_MD.TrkEnd, 250.0);
    line("$ STNFIRST=10");
    line("$ STNLAST=90");
    EXPECT_DOUBLE_EQ(md.Stn_MD.Left, 10.0);
    EXPECT_DOUBLE_EQ(md.Stn_MD.Right, 90.0);
    EXPECT_EQ(line("$ TS.NCYCLE=7"), 0);  // TS.NCYCLE is itself mapped to TX.NCYCLE
    EXPECT_EQ(md.Tx_MD.NCycle, 7);
    line("$ TX1=100:200");
    EXPECT_DOUBLE_EQ(md.Tx_MD.XYZ[1][0], 100.0);
    EXPECT_EQ(md.Tx_MD.nTxXYZ, 1);
}

TEST_F(Parser, CurrentKeyOfTrkEndIsRead) {
    EXPECT_EQ(line("$ Stn.TrkEnd=300"), 0);
    EXPECT_DOUBLE_EQ(md.Stn_MD.TrkEnd, 300.0);
}

TEST_F(Parser, ValuesSplitAtCommasUnlessQuoted) {
    // The unquoted comma ends the field, and Job.Name takes the first field only.
    line("$ Job.Name=Smith, Jones");
    EXPECT_EQ(md.Job_MD.Name, "Smith");
    line("$ Job.Name=\"Smith, Jones\"");
    EXPECT_EQ(md.Job_MD.Name, "Smith, Jones");
    line("$ Job.Comment=a=b:c");  // "=" and ":" after the first "=" belong to the value
    EXPECT_EQ(md.Job_MD.Comment, "a=b:c");
}

// What a writer puts after "=" for a text, and what the parser gives back
// from it: the text whole, but for its double quotes, which the parser turns
// into blanks in any form.
TEST_F(Parser, ATextValueComesBackFromItsWrittenForm) {
    // WhenNeeded quotes a text holding "," or ";", since both split fields, and writes nothing for
    // an empty one. OrBlank differs in writing a quoted empty text for it, and Always quotes
    // regardless. Inner quotes become blanks before the ends are trimmed, so a quoted word is
    // written bare.
    const struct {
        std::string_view text;
        MdpQuote quote;
        std::string_view written;
        std::string_view read;
    } cases[] = {
        {"North", MdpQuote::WhenNeeded, "North", "North"},
        {"west end", MdpQuote::WhenNeeded, "west end", "west end"},
        {"  padded  ", MdpQuote::WhenNeeded, "padded", "padded"},
        {"1000, west end", MdpQuote::WhenNeeded, "\"1000, west end\"", "1000, west end"},
        {"NAD83;CSRS", MdpQuote::WhenNeeded, "\"NAD83;CSRS\"", "NAD83;CSRS"},
        {"New job", MdpQuote::Always, "\"New job\"", "New job"},
        {"", MdpQuote::Always, "\"\"", ""},
        {"12\" pipe, 4", MdpQuote::WhenNeeded, "\"12  pipe, 4\"", "12  pipe, 4"},
        {"\"quoted\"", MdpQuote::WhenNeeded, "quoted", "quoted"},
        {"a\"b;c", MdpQuote::Always, "\"a b;c\"", "a b;c"},
        {"\"\"", MdpQuote::WhenNeeded, "\"\"", ""},
        {"", MdpQuote::WhenNeeded, "", "before"},
        {"", MdpQuote::OrBlank, "\"\"", ""},
        {"A;1", MdpQuote::OrBlank, "\"A;1\"", "A;1"},
    };
    for (const auto& c : cases) {
        const std::string written = mdp_text_value(c.text, c.quote);
        EXPECT_EQ(written, c.written) << c.text;
        // A known earlier name separates a line that clears the value from one that leaves it
        // alone: an empty text under WhenNeeded gives a blank value and "before" stays, while the
        // quoted empty text clears it.
        md.Job_MD.Name = "before";
        line("$Job.Name=" + written);
        EXPECT_EQ(md.Job_MD.Name, c.read) << c.text;
    }
}

// Blanks are dropped before the dot but not after it: "Job. Name" keeps its blank in the keyword
// and ends with status 3.
TEST_F(Parser, BlanksBeforeTheDotDoNotMatter) {
    EXPECT_EQ(line("$ Job .Name=North"), 0);
    EXPECT_EQ(md.Job_MD.Name, "North");
}

TEST_F(Parser, BlankKeywordWarns) {
    EXPECT_EQ(line_boxed("$=5"), 1);
    // The key is printed as it was read, so an empty one leaves two blanks between "in" and
    // "from".
    EXPECT_TRUE(err_has("MDP_Read_Value.WARNING: No keyword name in  from line"));
    EXPECT_EQ(line_boxed("$ Job.=5"), 1);
    EXPECT_TRUE(err_has("MDP_Read_Value.WARNING: No keyword name in Job. from line"));
    EXPECT_TRUE(err_has("$ Job.=5"));
}

TEST_F(Parser, KeyIsCutTo32Characters) {
    // 32 characters end inside the keyword "NAMEXYZ": cut to "NAME".
    const std::string key = "Job." + std::string(24, ' ') + "NAMEXYZ";
    // 4 + 24 + 7 = 35 characters, so the cut at 32 removes "XYZ". The assertion guards that
    // arithmetic if the text above is edited.
    ASSERT_EQ(key.size(), 35u);
    EXPECT_EQ(line("$" + key + "=x"), 3);  // the keyword keeps its leading blanks
    EXPECT_EQ(line("$Job.NAME" + std::string(30, 'X') + "=x"), 3);
    // "Survey.UTMZONE" has 14 characters and 18 blanks bring it to 32, so the Q is cut off. The
    // trailing blanks left behind do not stop the keyword from matching.
    EXPECT_EQ(line("$Survey.UTMZONE" + std::string(18, ' ') + "Q=12"), 0);
    EXPECT_EQ(md.Survey_MD.UTMZone, 12);
}

// A line replaces a stored value when its level is equal or higher. LevelMde is below LevelAvg, so
// the third line is ignored and the fourth, equal to the stored level, wins.
TEST_F(Parser, SourceLevels) {
    line("$ Job.Name=from mde", LevelMde);
    line("$ Job.Name=from avg", LevelAvg);
    EXPECT_EQ(md.Job_MD.Name, "from avg");
    line("$ Job.Name=mde again", LevelMde);
    EXPECT_EQ(md.Job_MD.Name, "from avg");
    line("$ Job.Name=avg again", LevelAvg);
    EXPECT_EQ(md.Job_MD.Name, "avg again");
    EXPECT_EQ(md.Job_MD.KeyLevel[JobMDRecord::LName], LevelAvg);
}

// With 0 the values and key levels are reset but the warning counters stay, so the repeated fault
// shows no second box. With 1 the counters are cleared too.
TEST_F(Parser, PartialInitialisationKeepsWarningCounters) {
    line_boxed("$ Stn.Number=1e12");
    EXPECT_EQ(md.Stn_MD.nWarn[StnMDRecord::WNumber], 1);
    mdp_initialize_md(md, 0);
    EXPECT_DOUBLE_EQ(md.Stn_MD.Number, 0.0);
    EXPECT_EQ(md.Stn_MD.KeyLevel[StnMDRecord::LNumber], 0);
    EXPECT_EQ(md.Stn_MD.nWarn[StnMDRecord::WNumber], 1);
    line("$ Stn.Number=1e12");  // the second warning goes to the error file only
    EXPECT_EQ(md.Stn_MD.nWarn[StnMDRecord::WNumber], 2);
    mdp_initialize_md(md, 1);
    EXPECT_EQ(md.Stn_MD.nWarn[StnMDRecord::WNumber], 0);
}

// The flag lies outside the groups: mdp_initialize_md leaves it alone even with 1, and only the
// full mdp_initialize clears it.
TEST_F(Parser, WccFlagSurvivesGroupInitialisation) {
    line("$ WCC_Correction=1");
    mdp_initialize_md(md, 1);
    EXPECT_TRUE(md.WCC_Correction);
    mdp_initialize(md);
    EXPECT_FALSE(md.WCC_Correction);
}

// The new pair goes in at index count, after which count grows by one. With three entries and a
// count of 1, two are free, and that is enough. The keyword is matched in any case but written
// back in its fixed spelling.
TEST(KlrRecords, AppendsWhenTwoEntriesAreFree) {
    std::vector<std::string> names(3), values(3);
    int count = 1;
    EXPECT_EQ(KLR_to_MdRecords(true, count, names, values), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names[1], "KESTREL.WCC_Correction");
    EXPECT_EQ(values[1], "Yes");
    std::string name, value;
    EXPECT_EQ(klr_md_write("wcc_correction", false, name, value), 0);
    EXPECT_EQ(name, "KESTREL.WCC_Correction");
    EXPECT_EQ(value, "No");
}

// One free entry is not enough: a count of 2 out of 3 is refused with a box, and the count stays
// as it was.
TEST_F(Parser, KlrRecordsReportsFullBuffers) {
    std::vector<std::string> names(3), values(3);
    int count = 2;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(KLR_to_MdRecords(true, count, names, values), -1);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(err_has("KLR_to_MdRecords.ERROR: Not enough room left in sName(:) & sValue(:) buffers."));
}

}  // namespace
}  // namespace kestrel::testing
