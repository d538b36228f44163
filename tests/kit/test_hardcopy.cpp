/*
 * Writes the picture of an open window to a PNG file and reads it back with Qt to check size,
 * format and colours. The failure cases check the false result together with kit::last_error().
 * Each test works in a temporary folder of its own.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

#include "kit/kit.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

class Hardcopy : public ::testing::Test {
protected:
    void SetUp() override {
        kit::install_scripted(kit_test::resources());
        kit::open_main_window({"main", -1, -1, 400, 300});
        std::random_device rd;
        // The random number keeps test runs at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("kestrel-kit-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code remove_all() does not throw, so a failed clean-up cannot fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

// Takes fractions counted from the lower left, as the drawing calls do, while image rows count
// from the top. fx must stay below 1 and fy above 0, or the pixel falls outside the image.
QColor pixel(const QImage& image, double fx, double fy) {
    return image.pixelColor(static_cast<int>(fx * image.width()), static_cast<int>((1.0 - fy) * image.height()));
}

TEST_F(Hardcopy, WritesA24BitPngOfTheGivenSize) {
    kit::set_fill(kit::Fill::Solid);
    kit::set_colour("RED");
    kit::rectangle(0.0, 0.0, 0.5, 0.5);  // lower left quarter
    kit::set_colour("BLUE");
    kit::rectangle(0.5, 0.5, 1.0, 1.0);  // upper right quarter
    kit::set_plot_mode(kit::PlotMode::Xor);
    kit::set_colour("RED");
    kit::rectangle(0.0, 0.5, 0.25, 1.0);  // red exclusive-or on white shows cyan
    const auto path = (dir_ / "window.png").string();
    ASSERT_TRUE(kit::hardcopy_png(0, path, 1200, 900));

    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1200);
    EXPECT_EQ(image.height(), 900);
    EXPECT_FALSE(image.hasAlphaChannel());
    // The PNG header: 8 bits per sample, colour type 2 (RGB without alpha).
    std::ifstream png(path, std::ios::binary);
    // 8 bytes of signature, 8 of chunk length and type, and 4 each of width and height put the bit
    // depth at byte 24 and the colour type at 25.
    char header[26] = {};
    png.read(header, sizeof header);
    EXPECT_EQ(header[24], 8);
    EXPECT_EQ(header[25], 2);
    EXPECT_EQ(pixel(image, 0.25, 0.25), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, 0.75, 0.75), QColor(0, 0, 255));
    EXPECT_EQ(pixel(image, 0.75, 0.25), QColor(255, 255, 255));
    EXPECT_EQ(pixel(image, 0.1, 0.75), QColor(0, 255, 255));
}

TEST_F(Hardcopy, UnwritablePathSetsTheKitError) {
    const auto path = (dir_ / "no-such-folder" / "x.png").string();
    EXPECT_FALSE(kit::hardcopy_png(0, path, 100, 100));
    const int e = kit::last_error();
    EXPECT_TRUE(e == kit::OsError || e == kit::FileWriteError) << e;
    EXPECT_FALSE(std::filesystem::exists(path));
    // This folder exists, so the failure can come from nothing but window 7, which was never
    // opened.
    EXPECT_FALSE(kit::hardcopy_png(7, (dir_ / "y.png").string(), 100, 100));
    EXPECT_EQ(kit::last_error(), kit::WindowNotOpen);
}

}  // namespace
