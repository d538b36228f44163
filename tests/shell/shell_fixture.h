// Test support of the shell: a test folder that is also the current
// directory (the program's run log goes there), sounding-file texts built
// from a few curves, and the scripted inputs of a load.
#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "shell/program.h"
#include "support/kit_fixture.h"

namespace kestrel::testing {

struct CurveSpec {
    double rx = 100.0;  // receiver station (receiver numbering)
    std::string cmp = "ZXY";
    double tx = 0.0;  // transmitter station; 0 natural source
    std::vector<double> freqs = {1.0, 4.0, 16.0, 64.0, 256.0, 1024.0};
    double rho = 100.0;
    double phase = 785.0;  // mrad
};

struct LineSpec {
    std::string name = "L1";
    std::vector<CurveSpec> curves;
};

inline std::string avg_text(const std::vector<LineSpec>& lines) {
    std::ostringstream out;
    out << "\\ Test survey\n";
    for (const auto& line : lines) {
        out << "$Line.Name = \"" << line.name << "\"\n";
        out << "$Stn.TrkBeg = 100\n$Stn.TrkInc = 1\n$Stn.Beg = 1000\n$Stn.Inc = 50\n";
        double tx = -1.0;
        for (const auto& c : line.curves) {
            if (c.tx != tx) {
                tx = c.tx;
                out << "$Tx.TrkStn = " << c.tx << "\n$Tx.Type = " << (c.tx > 0.0 ? "Bipole" : "Natural") << "\n";
            }
            out << "$Rx.TrkStn = " << c.rx << "\n$Rx.Cmp = " << c.cmp << "\n";
            out << "Skp, Freq, Amps, Resistivity, %Rho, Phase, SPhz, Z.mag, Coher\n";
            for (double f : c.freqs)
                out << "2, " << f << ", " << (c.tx > 0.0 ? 10 : -1) << ", " << c.rho << ", 3.0, " << c.phase
                    << ", 15.0, " << std::sqrt(5.0 * f * c.rho) << ", 0.9\n";
        }
    }
    return out.str();
}

// Two stations of one line, Zxy and Zyx each.
inline std::string two_station_text(const std::string& line = "L1") {
    return avg_text({{line,
                      {{100.0, "ZXY"},
                       {100.0, "ZYX", 0.0, {1.0, 4.0, 16.0, 64.0, 256.0, 1024.0}, 100.0, -2356.0},
                       {101.0, "ZXY"},
                       {101.0, "ZYX", 0.0, {1.0, 4.0, 16.0, 64.0, 256.0, 1024.0}, 100.0, -2356.0}}}});
}

class ShellTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir());
    }
    void TearDown() override {
        std::filesystem::current_path(old_cwd_);
        KitTest::TearDown();
    }

    std::string path(const std::string& name) const { return (dir() / name).string(); }
    std::string write_survey(const std::string& name, const std::string& text) {
        write_text(dir() / name, text);
        return path(name);
    }

    // logtext_reset, which starts the load, the save and the merge, drains
    // the pending messages up to the first key press: a key queued before the
    // inputs of a later dialog (or before later menu selections) keeps them.
    void barrier() { ui().key('.'); }
    // A load without a metadata side file: its chooser is cancelled.
    void no_side_file() { ui().answer_file(std::nullopt); }
    // A save through dialog 111 with its settings as shown, or with another
    // base name.
    void continue_save(const std::optional<std::string>& base = std::nullopt) {
        barrier();
        if (base) ui().field(IDF_OUTPUT_FILE_NAME, *base);
        ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    }
    void cancel_save() {
        barrier();
        ui().push(IDF_OUTPUT_FORMATS_CANCEL);
    }

    int boxes_titled(const std::string& title) {
        int n = 0;
        for (const auto& b : ui().boxes()) n += b.title == title;
        return n;
    }

private:
    std::filesystem::path old_cwd_;
};

}  // namespace kestrel::testing
