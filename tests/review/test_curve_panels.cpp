/*
 * Checks where qcc_initialize places the three panels of the curve page, and that points convert
 * between plot units, panel centimetres and window units.
 */
#include <gtest/gtest.h>

#include "review/curve_panels.h"

namespace kestrel {
namespace {

// Window units run from 0 to 9999 with y downwards, so bottom is larger than top. The first two
// panels overlap between 6229 and 6721 because their margins do; their plot areas only meet, at
// 11.5 cm.
struct WindowRect {
    int left, bottom, right, top;
};

TEST(CurvePanels, TheThreePanelsOfThePage) {
    const CurvePanels p = qcc_initialize();
    const WindowRect expected[] = {{2206, 6721, 9999, 0}, {2206, 9999, 9999, 6229}, {0, 9999, 9999, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i].wleft, expected[i].left);
        EXPECT_EQ(p[i].wbottom, expected[i].bottom);
        EXPECT_EQ(p[i].wright, expected[i].right);
        EXPECT_EQ(p[i].wtop, expected[i].top);
    }
    // The plot areas on the page: 9..33 by 11.5..29.5 and by 1.5..11.5 cm.
    const CurvePanel& res = p[ResistivityPanel];
    // pleft and its like are measured from the panel's own corner, so the panel's place on the
    // page is added.
    EXPECT_FLOAT_EQ(res.left + res.pleft, 9.0f);
    EXPECT_FLOAT_EQ(res.left + res.pright, 33.0f);
    EXPECT_FLOAT_EQ(res.bottom + res.pbottom, 11.5f);
    EXPECT_FLOAT_EQ(res.bottom + res.ptop, 29.5f);
    EXPECT_FLOAT_EQ(res.plot_height, 18.0f);
    const CurvePanel& phase = p[PhasePanel];
    EXPECT_FLOAT_EQ(phase.bottom + phase.ptop, 11.5f);
    EXPECT_FLOAT_EQ(phase.bottom + phase.pbottom, 1.5f);
    // 16 points on the 20.5 cm resistivity panel.
    EXPECT_NEAR(res.chars[3][0] * res.panel_height, 16 * 0.03528f, 1e-6f);
}

TEST(CurvePanels, ConversionsGoBothWays) {
    CurvePanel p = qcc_initialize()[PhasePanel];
    // Frequency is placed by its logarithm and phase linearly: 100 is two of the four decades from
    // 1 to 10000, and 800 is half of 1600. The 1.5 cm added to both results is the margin before
    // the plot area.
    p.xmin = 1.0f;
    p.xmax = 10000.0f;
    p.ymin = 0.0f;
    p.ymax = 1600.0f;
    float x = 0, y = 0, f = 0, v = 0;
    qcc_pgunits_to_grunits(p, 100.0f, 800.0f, x, y);
    EXPECT_NEAR(x, 1.5f + 12.0f, 1e-4f);  // half way along 24 cm
    EXPECT_NEAR(y, 1.5f + 5.0f, 1e-4f);   // half way up 10 cm
    qcc_grunits_to_pgunits(p, x, y, f, v);
    EXPECT_NEAR(f, 100.0f, 1e-3f);
    EXPECT_NEAR(v, 800.0f, 1e-3f);
    // The window's corners are the panel's.
    qcc_winunits_to_grunits(p, static_cast<float>(p.wleft), static_cast<float>(p.wbottom), x, y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    qcc_winunits_to_grunits(p, static_cast<float>(p.wright), static_cast<float>(p.wtop), x, y);
    EXPECT_FLOAT_EQ(x, p.panel_width);
    EXPECT_FLOAT_EQ(y, p.panel_height);
}

}  // namespace
}  // namespace kestrel
