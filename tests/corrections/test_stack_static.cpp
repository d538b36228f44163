/*
 * Checks that stack_static overwrites ARes_mag with SRes over the first nFreq points, leaves SRes
 * itself unchanged, sets DataChanged to 1, returns 0 and logs a message.
 */
#include <gtest/gtest.h>

#include "corrections/stack_static.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using testing::KitTest;

class StackStatic : public KitTest {};

// Missing corrected values are copied too; points past nFreq are left alone.
TEST_F(StackStatic, TheCorrectedResistivityBecomesTheObservedOne) {
    Survey sv;
    MTDRecord rec;
    rec.set_nfreq(3);
    rec.ARes_mag = {10.0f, 20.0f, 30.0f};
    rec.SRes = {5.0f, MissingValue, 15.0f};
    // Lowered to 2 after three values were stored, so index 2 keeps its 30 instead of taking 15.
    rec.nFreq = 2;
    sv.hMTD = {rec, MTDRecord{}};
    sv.NMTD = 2;
    int DataChanged = 0;
    EXPECT_EQ(stack_static(sv, DataChanged), 0);
    EXPECT_EQ(DataChanged, 1);
    EXPECT_EQ(sv.hMTD[0].ARes_mag, (std::vector<float>{5.0f, MissingValue, 30.0f}));
    EXPECT_EQ(sv.hMTD[0].SRes, (std::vector<float>{5.0f, MissingValue, 15.0f}));
    EXPECT_TRUE(log_has("to allow multiple filter/static-correction operations."));
}

}  // namespace
}  // namespace kestrel
