#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/posted_labels.h"

namespace kestrel {
namespace {

TEST(LabelStep, CloseStationsArePostedEveryFewOnes) {
    struct Case {
        std::vector<double> xs;
        int step;
    };
    const Case cases[] = {
        {{0, 10, 20}, 1},      // room to spare
        {{0, 6, 12}, 1},       // exactly the label and its gap
        {{0, 3, 6, 9}, 2},     // half of that: every other station
        {{0, 1, 2, 3}, 6},     // the closest pair decides
        {{0, 10, 11, 30}, 6},  // the closest pair decides
        {{5}, 1},              // one station
        {{}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(label_step(c.xs, 5.0, 1.0), c.step) << c.xs.size();
}

TEST(PostedStations, InsideTheFrameAndEveryFewOnes) {
    // Labels 4 wide with a gap of 1 at a spacing of 3: every other station;
    // the first reaches over the frame's left edge and one is out of view.
    const std::vector<double> gxs = {0.5, 3.5, 6.5, 9.5, 12.5, NAN};
    const std::vector<bool> posted = posted_stations(gxs, 1.0, 20.0, 4.0, 1.0);
    EXPECT_EQ(posted, (std::vector<bool>{false, true, false, true, false, false}));
}

}  // namespace
}  // namespace kestrel
