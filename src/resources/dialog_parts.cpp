/*
 * Fills in the kit's controls and grid columns for the dialog templates. The button, real-field
 * and label helpers all go through control(), which sets id, type, place and text, and then add
 * what differs.
 */
#include "resources/dialog_parts.h"

#include <utility>

namespace kestrel::dialog_parts {

kit::Control control(int id, kit::ControlType type, int x, int y, int width, int height, std::string text) {
    kit::Control c;
    c.id = id;
    c.type = type;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.text = std::move(text);
    return c;
}

kit::GridColumn grid_column(kit::GridColumnType type, std::string header, int width, std::string format,
                            bool read_only) {
    kit::GridColumn c;
    c.type = type;
    c.header = std::move(header);
    c.width = width;
    c.format = std::move(format);
    c.read_only = read_only;
    return c;
}

kit::Control real_field(int id, int x, int y, std::string format) {
    kit::Control c = control(id, kit::ControlType::RealField, x, y, 64, 12);
    c.format = std::move(format);
    return c;
}

kit::Control continue_button(int id, int x, int y) {
    kit::Control c = control(id, kit::ControlType::PushButton, x, y, 50, 14, "Continue");
    c.is_default = true;
    return c;
}

kit::Control cancel_button(int id, int x, int y) {
    return control(id, kit::ControlType::PushButton, x, y, 50, 14, "Cancel");
}

// Takes the button by value, so it can wrap a call such as cancel_button(...) directly, and a
// button passed by name stays as it was.
kit::Control without_closing(kit::Control button) {
    button.closes = false;
    return button;
}

// Counts up before use: with base 1000 the first label gets 1001 and the next 1002. A copy of the
// object would go on from the same number and repeat ids.
kit::Control NumberedLabels::operator()(int x, int y, int width, std::string text) {
    return control(++last_id_, kit::ControlType::Label, x, y, width, 10, std::move(text));
}

}  // namespace kestrel::dialog_parts
