#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The Qt parts of the kit (hardcopy, the Qt backend) run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
