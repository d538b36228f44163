// A small resource table for the kit's own tests: one menu and dialogs that
// hold every kind of control.
#pragma once

#include "kit/resources.h"

namespace kit_test {

inline constexpr int MenuMain = 100;
inline constexpr int CmdOpen = 501;
inline constexpr int CmdExit = 502;

inline constexpr int DlgValues = 10;
inline constexpr int IdOK = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdApply = 3;  // does not close the dialog
inline constexpr int FldReal = 11;
inline constexpr int FldName = 12;
inline constexpr int FldCount = 13;
inline constexpr int FldCheck = 14;
inline constexpr int FldRadioA = 15;
inline constexpr int FldRadioB = 16;
inline constexpr int FldRadioC = 17;
inline constexpr int FldList = 18;
inline constexpr int FldCombo = 19;
inline constexpr int FldTrack = 20;
inline constexpr int FldSpin = 21;
inline constexpr int FldGrid = 22;
inline constexpr int FldCentred = 23;
inline constexpr int FldRight = 24;

// Each call builds a fresh table and returns it by value, so a test can change its own copy
// without touching another's.
inline kit::ResourceTable resources() {
    using kit::Control;
    using kit::ControlType;
    kit::ResourceTable t;

    kit::MenuTemplate m;
    m.id = MenuMain;
    kit::MenuItem file;
    file.text = "&File";
    file.items.push_back({CmdOpen, "&Open", "Open a file", false, {}});
    // An entry without a command id or text sits between the two commands, which makes CmdExit the
    // third entry of the submenu, not the second.
    file.items.push_back({0, "", "", true, {}});
    file.items.push_back({CmdExit, "E&xit", "Exit program", false, {}});
    // push_back copies the item, so the submenu has to be complete by now; entries added to `file`
    // later would not reach the menu.
    m.items.push_back(file);
    t.menus[m.id] = m;

    kit::DialogTemplate d;
    d.id = DlgValues;
    d.caption = "Values";
    d.width = 220;
    d.height = 160;
    // Appends a control and hands back a reference to the stored element, so the caller can set
    // the members that only some control types use. The next call may reallocate d.controls and
    // leave earlier references dangling, so finish with one control before adding another.
    auto add = [&d](int id, ControlType type, int x, int y, std::string text = {}) -> Control& {
        Control c;
        c.id = id;
        c.type = type;
        c.x = x;
        c.y = y;
        c.text = std::move(text);
        d.controls.push_back(c);
        return d.controls.back();
    };
    Control& real = add(FldReal, ControlType::RealField, 10, 10);
    real.min = 0.0;
    real.max = 1000.0;
    real.format = "(1P,G10.4E1)";
    add(FldName, ControlType::TextField, 10, 25).length = 8;
    Control& count = add(FldCount, ControlType::IntegerField, 10, 40);
    count.min = 1;
    count.max = 99;
    add(FldCheck, ControlType::CheckBox, 10, 55, "Smooth");
    // The returned reference is used at once and not kept. A is the only one of the three radios
    // set here, so the group starts with one choice made.
    add(FldRadioA, ControlType::Radio, 10, 70, "A").checked = true;
    add(FldRadioB, ControlType::Radio, 40, 70, "B");
    add(FldRadioC, ControlType::Radio, 70, 70, "C");
    add(FldList, ControlType::DropDown, 10, 85);
    add(FldCombo, ControlType::ComboBox, 80, 85);
    Control& track = add(FldTrack, ControlType::Trackbar, 10, 100);
    track.min = 0;
    track.max = 10;
    track.ticks = 1;
    Control& spin = add(FldSpin, ControlType::IntegerSpin, 80, 100);
    spin.min = 1;
    spin.max = 20;
    Control& grid = add(FldGrid, ControlType::Grid, 120, 10);
    grid.width = 90;
    grid.height = 80;
    grid.rows = 2;
    // The columns are filled by position, so the order of the values matters. Only the Real column
    // has a narrow range, 0 to 50; the others carry -1e300 to 1e300, which leaves them practically
    // unbounded.
    grid.columns = {{kit::GridColumnType::CheckBox, "Use", 20, "", -1e300, 1e300, false},
                    {kit::GridColumnType::Text, "Name", 30, "", -1e300, 1e300, false},
                    {kit::GridColumnType::Real, "Value", 30, "(F8.2)", 0.0, 50.0, false},
                    {kit::GridColumnType::DropDown, "Kind", 30, "", -1e300, 1e300, false}};
    add(FldCentred, ControlType::Label, 10, 115, "128/8192").align = kit::Align::Centre;
    add(FldRight, ControlType::Label, 60, 115, "8192").align = kit::Align::Right;
    add(IdOK, ControlType::PushButton, 10, 140, "OK").is_default = true;
    add(IdCancel, ControlType::PushButton, 60, 140, "Cancel");
    add(IdApply, ControlType::PushButton, 110, 140, "Apply").closes = false;
    // The template is copied into the table under its own id, so this must follow the last add;
    // later changes to `d` would be lost.
    t.dialogs[d.id] = d;
    return t;
}

}  // namespace kit_test
