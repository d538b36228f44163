// A fixture for the station-file tests: a fresh scripted kit with the main
// window open, a StationFile, and readers of station-file texts.
#pragma once

#include <array>
#include <sstream>
#include <string>

#include "interaction/cft_data.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "survey/stn_file.h"

namespace kestrel::testing {

class StnTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
    }

    // Reads a station-file text through the reading core (quiet by default:
    // the "quiet" messages go to the error file, no map).
    int read(const std::string& text, double dLine = 10.0, std::array<float, 3> hpr = {90.0f, 0.0f, 0.0f},
             int quiet = 1) {
        std::istringstream in(text);
        return stn_read_stream(stn, in, "test.stn", dLine, hpr, quiet);
    }

    // Station i's values with the references added.
    double S(int i) const { return stn.fStnS[i] + static_cast<double>(stn.iStnRefS); }
    double L(int i) const { return stn.fStnL[i] + static_cast<double>(stn.iStnRefL); }
    double X(int i) const { return stn.fStnX[i] + static_cast<double>(stn.iStnRefX); }
    double Y(int i) const { return stn.fStnY[i] + static_cast<double>(stn.iStnRefY); }

    StationFile stn;
    ColourFillTable cft;
};

}  // namespace kestrel::testing
