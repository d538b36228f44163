// What the review windows' dialogs share: the dialog loaded for a view's
// life, and the tick interval of their sliders.
#pragma once

namespace kestrel {

// Loads the dialog; unloads it on every way out of the view.
class DialogLife {
public:
    explicit DialogLife(int id);
    ~DialogLife();
    DialogLife(const DialogLife&) = delete;
    DialogLife& operator=(const DialogLife&) = delete;

private:
    int id_;
};

// The slider's tick interval for n items: the smallest power of two that
// leaves at most 20 ticks.
int slider_tick_interval(int n);

}  // namespace kestrel
