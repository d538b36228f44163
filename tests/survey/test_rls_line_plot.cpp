#include <vector>

#include <gtest/gtest.h>

#include "kit/scripted.h"
#include "support/kit_fixture.h"
#include "survey/rls_line_plot.h"

namespace kestrel {
namespace {

class RlsLinePlot : public testing::KitTest {};

// The map is cleared again when the user has seen it (the log text takes the
// window back), so this checks the waiting only.
TEST_F(RlsLinePlot, WaitsForAKeyAMousePressOrTheTimer) {
    kit::open_main_window({});
    // Six stations 50 m apart running east-north-east.
    std::vector<double> x, y;
    for (int i = 0; i < 6; ++i) {
        x.push_back(500000.0 + 43.3 * i);
        y.push_back(4000000.0 + 25.0 * i + (i % 2 ? 1.0 : -1.0));
    }
    struct {
        double x0, y0;
        float azimuth;
    } f{x[0], y[0], 60.0f};
    for (int how = 0; how < 3; ++how) {
        ui().expose(0);
        ui().timer(1);  // another timer is ignored
        if (how == 0) ui().key('q');
        if (how == 1) ui().mouse_down(500000.0, 4000000.0);
        if (how == 2) ui().timer(821);
        int status = -1;
        linefit_plot(6, x, y, f.x0, f.y0, f.azimuth, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ui().pending_inputs(), 0u);
    }
    EXPECT_TRUE(ui().boxes().empty());  // no kit error
}

TEST_F(RlsLinePlot, FewerThanTwoStationsDrawNothing) {
    int status = -1;
    linefit_plot(1, std::vector<double>{1.0}, std::vector<double>{2.0}, 1.0, 2.0, 90.0f, status);
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace kestrel
