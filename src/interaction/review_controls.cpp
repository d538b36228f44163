/*
 * Ties a dialog's loading to an object's life and spaces slider ticks.
 */
#include "interaction/review_controls.h"

#include "kit/kit.h"

namespace kestrel {

namespace {

constexpr int MaxSliderTicks = 20;

}  // namespace

DialogLife::DialogLife(int id) : id_(id) { kit::dialog_load(id); }

DialogLife::~DialogLife() {
    // dialog_unload takes no id, so the dialog is selected first.
    if (kit::dialog_loaded(id_)) {
        kit::dialog_select(id_);
        kit::dialog_unload();
    }
}

// The division is integral: 41 items give 2, since 41 / 2 is 20.
int slider_tick_interval(int n) {
    int t = 1;
    while (n / t > MaxSliderTicks) t *= 2;
    return t;
}

}  // namespace kestrel
