// The pieces the dialog templates are built from: a control at its place, grid
// columns, real fields, the Continue and Cancel buttons and runs of labels
// numbered one after another.
#pragma once

#include <string>

#include "kit/resources.h"

namespace kestrel::dialog_parts {

kit::Control control(int id, kit::ControlType type, int x, int y, int width, int height, std::string text = {});

kit::GridColumn grid_column(kit::GridColumnType type, std::string header, int width, std::string format,
                            bool read_only);

// A real field 64 by 12 dialog units that shows its value with the edit
// descriptor format.
kit::Control real_field(int id, int x, int y, std::string format);

// Push buttons 50 by 14 dialog units; Continue is the one Return presses.
kit::Control continue_button(int id, int x, int y);
kit::Control cancel_button(int id, int x, int y);

// For dialogs whose caller runs the message loop: the button reports itself as
// a message instead of closing the dialog.
kit::Control without_closing(kit::Control button);

// Labels 10 dialog units high that take the ids after base one by one, in the
// order they are made.
class NumberedLabels {
public:
    explicit NumberedLabels(int base) : last_id_(base) {}
    kit::Control operator()(int x, int y, int width, std::string text);

private:
    int last_id_;
};

}  // namespace kestrel::dialog_parts
