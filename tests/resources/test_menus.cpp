/*
 * Checks the menus in the resource table by looking each one up by id and comparing its contents
 * with literal expected values. A recursive walk flattens a menu into its commands, and the lists
 * of ids, texts and prompts are all drawn from that walk. Flattening hides separators and popup
 * headings, so separate tests look at the unflattened items. The main menu, 30001, has tests of
 * its own, while the six others share one parameterised test. The helpers pass around pointers
 * into the table, so it must stay in place while a test runs.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/menus.h"
#include "resources/resource_table.h"

namespace kestrel {
namespace {

// Returns a reference into the table, not a copy. The pointers gathered by collect point at these
// same items, so returning by value here would leave them dangling.
const kit::MenuTemplate& menu(int id) { return resource_table().menus.at(id); }

// Every command item of a menu, popups opened, in order.
void collect(const std::vector<kit::MenuItem>& items, std::vector<const kit::MenuItem*>& out) {
    // Goes depth first, so the commands of a popup appear at the position of the popup itself. An
    // item without children counts as a command. Separators therefore have to be skipped first,
    // because they would otherwise be collected as commands if they have no children.
    for (const auto& item : items) {
        if (item.separator) continue;
        if (item.items.empty())
            out.push_back(&item);
        else
            collect(item.items, out);
    }
}

// Order and repeats are kept, which the tests on sequence and on count depend on.
std::vector<const kit::MenuItem*> commands(int id) {
    std::vector<const kit::MenuItem*> out;
    collect(menu(id).items, out);
    return out;
}

std::vector<int> command_ids(int id) {
    std::vector<int> ids;
    for (const auto* item : commands(id)) ids.push_back(item->id);
    return ids;
}

// Keyed by id, so the order is lost, and if an id occurred twice the later prompt would win.
// Repeats show up in command_ids, which keeps them.
std::map<int, std::string> prompts(int id) {
    std::map<int, std::string> out;
    for (const auto* item : commands(id)) out[item->id] = item->prompt;
    return out;
}

TEST(Menus, TheSevenMenuBarsAreInTheResourceTable) {
    std::set<int> ids;
    // Compared as a set, so the order in which the program lists its menus does not matter, but an
    // additional or absent id does.
    for (const auto& m : program_menus()) ids.insert(m.id);
    EXPECT_EQ(ids, (std::set<int>{30001, 30002, 30003, 30004, 30005, 30006, 30007}));
}

TEST(Menus, MainMenuTopLevelInOrder) {
    std::vector<std::string> texts;
    std::vector<bool> is_popup;
    // Walks the top level only and does not skip separators, so one added to the main bar would
    // lengthen both lists and fail the test. An entry counts as a popup when it has children: here
    // File, Drop Data, Static Corrections and Remedial Action, at positions 0, 3, 5 and 8.
    for (const auto& item : menu(30001).items) {
        texts.push_back(item.text);
        is_popup.push_back(!item.items.empty());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"File", "Edit Survey Cfg", "Review Data", "Drop Data",
                                               "&Merge NS and CS Data", "Static Corrections", "D+  Interpolation",
                                               "Plot Curves", "Remedial Action", "E&xit"}));
    EXPECT_EQ(is_popup, (std::vector<bool>{true, false, false, true, false, true, false, false, true, false}));
}

TEST(Menus, MainMenuCommandsInOrder) {
    // The ids follow the menu from left to right with popups opened in place. The first four come
    // from File, the next two are the plain entries 40013 and 40005, and then the three of Drop
    // Data follow. Moving a command to another popup changes this list even if the set of commands
    // stays the same.
    EXPECT_EQ(command_ids(30001),
              (std::vector<int>{40002, 40023, 40003, 40004, 40013, 40005, 40021, 40015, 40020, 40014,
                                40027, 40029, 40007, 40008, 40009, 40010, 40017, 40016, 40026, 40012,
                                40018, 40028, 40030, 40024, 40025, 40031, 40038, 40011}));
    // Runs parallel to the ids above: the text at a position belongs to the id at that position,
    // for example "Load Stn File" to 40023. The ampersands mark access keys and are part of the
    // compared text.
    std::vector<std::string> texts;
    for (const auto* item : commands(30001)) texts.push_back(item->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Open",
                                               "Load Stn File",
                                               "&Save",
                                               "Save &As",
                                               "Edit Survey Cfg",
                                               "Review Data",
                                               "Auto Skip",
                                               "Drop Skipped Data",
                                               "Window Data and Drop",
                                               "&Merge NS and CS Data",
                                               "Stack Static Corrections",
                                               "Use OKAPI *ARS.csv File",
                                               "Use *.STC File",
                                               "Trimmed Moving Average",
                                               "Fixed-Length Moving Average",
                                               "Adaptive Moving Average",
                                               "D+  Interpolation",
                                               "Plot Curves",
                                               "|Z| from smoothed phase(Z)",
                                               "Robust 2D Smoothing Filter",
                                               "Correct capacitive coupling",
                                               "Rescale station numbers",
                                               "Set station lat,lon from UTM east,north",
                                               "Shift Ey stations",
                                               "Review CSAMT H Data",
                                               "Correct CSAMT H Azimuth",
                                               "Review CSAMT synchronization",
                                               "E&xit"}));
}

TEST(Menus, MainMenuHoldsTheMainCommandSet) {
    // 40002 to 40031 except 40006, 40019 and 40022, and 40038.
    std::set<int> expected;
    // The range holds 30 ids. Leaving out three and adding 40038 gives 28, the length of the
    // ordered list in the previous test.
    for (int id = 40002; id <= 40031; ++id)
        if (id != 40006 && id != 40019 && id != 40022) expected.insert(id);
    expected.insert(40038);
    const auto ids = command_ids(30001);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), expected);
    // Converting to a set would hide a command listed twice, so the sizes are compared as well.
    EXPECT_EQ(ids.size(), expected.size());
}

TEST(Menus, MainMenuPrompts) {
    // Whole maps are compared, so a command without a prompt still needs an entry with an empty
    // string. Texts must match character for character, including spelling and spacing, so an edit
    // to a prompt in the resources has to be repeated here.
    const std::map<int, std::string> expected = {
        {40002, ""},
        {40003, ""},
        {40004, ""},
        {40005, "Review data pseudosections or sounding curves."},
        {40007, "Read static correction offsets from a *.stc file."},
        {40008, "Apply a five-point robust moving average to high frequency data to estimate static offsets."},
        {40009, "Apply a fixed-length moving average to high frequency data to estimate static offsets."},
        {40010, "Apply an adaptive moving average to high frequency data to estimate static offsets."},
        {40011, ""},
        {40012, "Apply a 2d robust moving average over stn # and frequency."},
        {40013, ""},
        {40014, "Merge NS and CS data into unified soundings."},
        {40015, "Irreversibly drop skipped data from data set."},
        {40016, "Plot sounding data curves."},
        {40017, ""},
        {40018, "Estimate and correct for setup wire to ground capacitive coupling."},
        {40020, "Window data and drop outliers."},
        {40021, "Automattically set skip flags for Zxy, Zyx, Zvec and Zdt data."},
        {40023, "Read stn file and interpolate on stn to (east,north,elevation)."},
        {40024, "Shift Ey trk station numbers."},
        {40025, "QC CS Real(H) & Imag(H) sections."},
        {40026, "Estimate |Z| from Hilbert transform of smoothed phase(Z)"},
        {40027, "Sets source apparent resistivity to current filtered or corrected values."},
        {40028, "Shift and scale trk and client station numbers."},
        {40029, "Apply OKAPI *arc.csv static corrections"},
        {40030, "Caculate station latitude and longitude from UTM meters eastings and northings."},
        {40031, "Fix CSAMT H component azimuths, if possible."},
        {40038, "View phase(E) and phase(H) pseudosections to verify synchronization."},
    };
    EXPECT_EQ(prompts(30001), expected);
}

TEST(Menus, PromptsOfCommandsOutsideTheMenuNameTheirPopups) {
    std::map<std::string, std::string> popup_prompts;
    // Popup headings have no place in prompts(), because collect replaces them with their
    // children. They are therefore picked up here from the top level and keyed by their text.
    for (const auto& item : menu(30001).items)
        if (!item.items.empty()) popup_prompts[item.text] = item.prompt;
    // The lookup with at throws when a popup has been renamed or removed, which fails the test
    // instead of comparing against an empty default.
    EXPECT_EQ(popup_prompts.at("Static Corrections"), "Apply static corrections.");
    EXPECT_EQ(popup_prompts.at("Drop Data"), "Drop Data");
    EXPECT_EQ(popup_prompts.at("File"), "");
}

// Expected contents of one menu. commands and texts are parallel and in flattened order, while
// prompts is keyed by id. Texts and prompts are given per menu because the same id can be worded
// differently: 40011 is "E&xit" in the main menu but "Exit Review" in 30002.
struct ReviewMenuCase {
    int id;
    std::vector<int> commands;
    std::vector<std::string> texts;
    std::map<int, std::string> prompts;
};

// Carries no state and exists only to bind the test body to its parameter type.
class ReviewMenus : public ::testing::TestWithParam<ReviewMenuCase> {};

// Runs once for each case listed in the instantiation below. The ids are compared first, so a
// wrong order shows up there before the texts and prompts are examined.
TEST_P(ReviewMenus, ItemsAndPrompts) {
    const auto& c = GetParam();
    EXPECT_EQ(command_ids(c.id), c.commands);
    std::vector<std::string> texts;
    for (const auto* item : commands(c.id)) texts.push_back(item->text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(prompts(c.id), c.prompts);
}

// Shared by menus 30003 and 30006. Menu 30005 words the prompt of the same command 40032
// differently and spells it out. The double space is part of the compared text.
const std::string ZoomInPrompt = "Click to set rubber-band-box corner, then drag to select  zoom-in area.";

// One case per menu from 30002 to 30007. The lambda at the end names each case after its menu id,
// so a failure reads as ItemsAndPrompts/30003 and not as a bare index. GoogleTest needs these
// names to be distinct, so a menu id may appear only once in the list. In 30007 the prompts are
// empty, yet each command still has its entry, since prompts() records every command it meets.
INSTANTIATE_TEST_SUITE_P(
    Menus, ReviewMenus,
    ::testing::Values(ReviewMenuCase{30002,
                                     {40003, 40011},
                                     {"Save Data", "Exit Review"},
                                     {{40003, "Save data to files."}, {40011, "Exit data review"}}},
                      ReviewMenuCase{30003,
                                     {40032, 40033, 40041, 40042, 40039, 40036, 40003, 40011},
                                     {"Zoom In", "Zoom All", "Pan Left", "Pan Right", "Export PNG", "Flip Z phase",
                                      "Save Data", "Exit Review"},
                                     {{40032, ZoomInPrompt},
                                      {40033, "Return to default plot extent."},
                                      {40041, ""},
                                      {40042, ""},
                                      {40039, "Export pseudosection plot to a png plot file."},
                                      {40036, "Flip impedance phase by 1000*pi mrad."},
                                      {40003, "Save edited data in files."},
                                      {40011, "Exit data quality review."}}},
                      ReviewMenuCase{30004,
                                     {40003, 40011},
                                     {"Save Data", "Exit Review"},
                                     {{40003, "Save data to files."}, {40011, "Exit data review"}}},
                      ReviewMenuCase{30005,
                                     {40032, 40035, 40033},
                                     {"Zoom In", "Zoom Back", "Zoom All"},
                                     {{40032, "Select new plot extent with a rubber-band box"},
                                      {40035, "Zoom back by a factor of two."},
                                      {40033, "Return to derfault plot extent."}}},
                      ReviewMenuCase{30006,
                                     {40032, 40033, 40041, 40042, 40040, 40039, 40034, 40011},
                                     {"Zoom In", "Zoom All", "Pan Left", "Pan Right", "Flip Tx Polarity",
                                      "Export  Plot to PNG", "Save Data", "Exit Review"},
                                     {{40032, ZoomInPrompt},
                                      {40033, "Return to default plot extent."},
                                      {40041, ""},
                                      {40042, ""},
                                      {40040, "Flip E and H polarity"},
                                      {40039, "Export phase(E) + phase(H) pseudosection plot to png file."},
                                      {40034, "Save modified data in files.and exit review"},
                                      {40011, "Exit synchronization review without saving changes."}}},
                      ReviewMenuCase{30007,
                                     {40032, 40033, 40041, 40042, 40043, 40011},
                                     {"Zoom In", "Zoom All", "Pan Left", "Pan Right", "Update Data", "Exit Review"},
                                     {{40032, ""}, {40033, ""}, {40041, ""}, {40042, ""}, {40043, ""}, {40011, ""}}}),
    [](const auto& info) { return std::to_string(info.param.id); });

// Examines the raw items, because the flattened list of 30006 shows neither its separators nor the
// fact that 40039 sits inside a popup.
TEST(Menus, SyncReviewMenuHasSeparatorsBetweenAllItemsAndAnExportPopup) {
    const auto& items = menu(30006).items;
    // Eight entries with seven separators between them make 15, which puts the separators at the
    // odd indices. The size check is an ASSERT because the fixed index 10 below would otherwise
    // read past the end of a shorter list.
    ASSERT_EQ(items.size(), 15u);
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].separator, i % 2 == 1) << i;
    // Index 10 is the sixth visible entry, after Zoom In, Zoom All, Pan Left, Pan Right and Flip
    // Tx Polarity at 0, 2, 4, 6 and 8. This is the heading of the popup. Its single child carries
    // the longer text "Export  Plot to PNG", which the parameterised test expects.
    EXPECT_EQ(items[10].text, "Export  Plot");
    ASSERT_EQ(items[10].items.size(), 1u);
    EXPECT_EQ(items[10].items[0].id, 40039);
}

}  // namespace
}  // namespace kestrel
