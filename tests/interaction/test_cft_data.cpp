/*
 * Checks how a colour fill table turns a percent into a colour and how its rows are read from
 * text. A new table already holds a five-row ramp, which a successful read replaces and a read
 * without a valid row leaves in place. Reading limits the values, sorts the rows and removes
 * repeated percents, and lookup then interpolates between neighbouring rows and holds the end
 * colours beyond them.
 */
#include "interaction/cft_data.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>

#include "kit/kit.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using RGB = std::array<int, 3>;

RGB colour(const ColourFillTable& t, float percent) {
    RGB c{};
    cft_get(t, percent, c[0], c[1], c[2]);
    return c;
}

class ColourTable : public testing::KitTest {
protected:
    // Reads from memory; the file name serves the messages, and no such file has to exist.
    int read(ColourFillTable& t, const std::string& text) {
        std::istringstream in(text);
        return CFT_Read(t, in, "test.clr");
    }
};

TEST_F(ColourTable, BuiltInRamp) {
    const ColourFillTable t;
    EXPECT_EQ(t.nColourRows, 5);
    EXPECT_EQ(colour(t, 0), (RGB{0, 0, 255}));
    EXPECT_EQ(colour(t, 12.5f), (RGB{0, 128, 255}));
    EXPECT_EQ(colour(t, 50), (RGB{0, 255, 0}));
    EXPECT_EQ(colour(t, 100), (RGB{255, 0, 0}));
    EXPECT_EQ(colour(t, -10), (RGB{0, 0, 255}));
    EXPECT_EQ(colour(t, 150), (RGB{255, 0, 0}));
}

TEST_F(ColourTable, InitializeWithoutAFileKeepsTheBuiltInRamp) {
    ColourFillTable t;
    // The row count is spoiled on purpose, so finding 5 afterwards proves that initializing put
    // the ramp back.
    t.nColourRows = 1;
    cft_initialize(t, (dir() / "no-such-colours.clr").string());
    EXPECT_EQ(t.nColourRows, 5);
    EXPECT_NE(log_text().find("Initializing color fill tables"), std::string::npos);
    // A missing colour file is a normal case and must not be reported as a read error.
    EXPECT_EQ(err_text().find("CFT_Read"), std::string::npos);
}

TEST_F(ColourTable, ReadsAFileAndSkipsCommentLines) {
    const fs::path file = dir() / "grey.clr";
    write_text(file, "ColorMap grey\n! a comment\n\"quoted\"\n\n0 0 0 0\n100,255,255,255\n");
    ColourFillTable t;
    cft_initialize(t, file.string());
    EXPECT_EQ(t.nColourRows, 2);
    // Halfway between 0 and 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(colour(t, 50), (RGB{128, 128, 128}));
    EXPECT_NE(log_text().find("Reading color-fill RGB values from " + file.string()), std::string::npos);
}

TEST_F(ColourTable, ClampsSortsAndDropsRepeatedPercents) {
    ColourFillTable t;
    // The first row is limited to 100 percent with colour 255, 0, 10, the two rows at 60 become
    // one, and the row at 10 moves to the front.
    EXPECT_EQ(read(t, "120, 300, -5, 10\n60 1 2 3\n 60 9 9 9\n10 4 5 6\n"), 0);
    ASSERT_EQ(t.nColourRows, 3);
    EXPECT_EQ(t.percent[0], 10.0f);
    EXPECT_EQ(t.percent[1], 60.0f);
    EXPECT_EQ(t.percent[2], 100.0f);
    EXPECT_EQ((RGB{int(t.red[2]), int(t.green[2]), int(t.blue[2])}), (RGB{255, 0, 10}));
    // Below the first row, at 10 percent, that row's colour is held rather than extrapolated.
    EXPECT_EQ(colour(t, 0), (RGB{4, 5, 6}));
    EXPECT_EQ(colour(t, 100), (RGB{255, 0, 10}));
}

TEST_F(ColourTable, OneRowGivesOneColourEverywhere) {
    ColourFillTable t;
    EXPECT_EQ(read(t, "30 10 20 30\n"), 0);
    EXPECT_EQ(colour(t, -5), (RGB{10, 20, 30}));
    EXPECT_EQ(colour(t, 77), (RGB{10, 20, 30}));
}

TEST_F(ColourTable, OnlyCommentsKeepsTheTableAndWritesTheErrorFile) {
    ColourFillTable t;
    EXPECT_EQ(read(t, "! nothing\n/ here\n"), 1);
    EXPECT_EQ(t.nColourRows, 5);
    EXPECT_NE(err_text().find("CFT_Read.ERROR: Did not find any valid color-fill values in"), std::string::npos);
    EXPECT_NE(err_text().find("test.clr"), std::string::npos);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(ColourTable, FirstBadLineIsShownTheOthersSkipped) {
    ColourFillTable t;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(read(t, "0 0 0 0\n50 abc 1 1\n60 1 1\n100 255 255 255\n"), 0);
    EXPECT_EQ(t.nColourRows, 2);
    ASSERT_EQ(ui().boxes().size(), 1u);
    const std::string& box = ui().boxes()[0].text;
    EXPECT_NE(box.find("CFT_Read.ERROR while reading test.clr"), std::string::npos);
    EXPECT_NE(box.find("reading (percent_range,red,green,blue) values from line 2"), std::string::npos);
    EXPECT_NE(box.find("50 abc 1 1"), std::string::npos);
}

TEST_F(ColourTable, StoresAtMostOneHundredAndOneRows) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += std::to_string(i * 0.5) + " 1 2 3\n";
    ColourFillTable t;
    EXPECT_EQ(read(t, text), 0);
    EXPECT_EQ(t.nColourRows, MaxColourRows);
    // The rows step by 0.5, so index 100 holds 50.0: the first 101 rows stay and the other 49 are
    // dropped.
    EXPECT_EQ(t.percent[100], 50.0f);
}

}  // namespace
}  // namespace kestrel
