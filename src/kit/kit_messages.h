// The kit's messages, message boxes and file choosers (part of kit/kit.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// ---------------------------------------------------------------- messages

enum MessageKind : int {
    NoMessage = -1,
    KeyDown = 1,
    MenuSelect = 2,
    PushButton = 3,
    MouseButtonDown = 4,
    MouseButtonUp = 5,
    MouseMove = 6,
    Expose = 7,
    Resize = 8,
    CloseRequest = 9,
    FieldChanged = 10,
    TabChanged = 11,
    DialogClosed = 12,  // a dialog was closed other than through its buttons
    TimerExpired = 13,
};

// Key codes besides plain characters.
inline constexpr int KeyEscape = 27;
inline constexpr int KeyReturn = 13;
inline constexpr int KeyCursorUp = 258;
inline constexpr int KeyCursorDown = 259;
inline constexpr int KeyCursorRight = 260;
inline constexpr int KeyCursorLeft = 261;

// Mouse buttons.
inline constexpr int MouseLeft = 1;
inline constexpr int MouseMiddle = 2;
inline constexpr int MouseRight = 3;
// The wheel, one press per notch.
inline constexpr int MouseWheelAway = 4;    // away from the user
inline constexpr int MouseWheelToward = 5;  // towards the user

struct Message {
    int kind = NoMessage;
    int window = 0;  // handle of the window the message is for (0: the main window)
    // KeyDown: key code; MenuSelect: command id; PushButton: control id;
    // FieldChanged: id of the control that changed; mouse: button;
    // TimerExpired: timer id; DialogClosed: dialog id.
    int value1 = 0;
    // FieldChanged: id of the control that lost the focus (or value1);
    // PushButton / FieldChanged / DialogClosed: 0.
    int value2 = 0;
    int value3 = 0;  // mouse and key modifiers (0: none)
    int dialog = 0;  // dialog id of PushButton / FieldChanged / DialogClosed
    double x = 0.0;  // mouse point in the current user units of that window
    double y = 0.0;
};

// Blocks until a message is pending and removes it.
Message wait_message();
// Removes and returns the next pending message; kind NoMessage when none.
Message peek_message();
// Switches the delivery of one message kind on or off (MouseMove and
// FieldChanged start off; every other kind is always delivered).
void enable_messages(int kind, bool on);
// True when messages of the kind are delivered.
bool messages_enabled(int kind);
// Starts (milliseconds > 0) or stops (0) the message timer with an id.
void set_timer(int milliseconds, int id);

// ---------------------------------------------------------------- message boxes

enum Buttons : int { OK = 0, OKCancel = 1, RetryCancel = 2, YesNo = 3, YesNoCancel = 4, AbortRetryIgnore = 5 };
enum Icon : int { NoIcon = 0, StopIcon = 1, QuestionIcon = 2, ExclamationIcon = 3, InformationIcon = 4 };
// Answers.
inline constexpr int AnswerOK = 1;      // OK, Yes or Retry
inline constexpr int AnswerCancel = 0;  // Cancel or Ignore
inline constexpr int AnswerNo = 2;      // No or Abort

// Shows a modal box; lines of text are separated by '\r' or '\n'.
// default_button is 1, 2 or 3. Returns one of the answers above.
int message_box(int buttons, int icon, int default_button, std::string_view text, std::string_view title);
void bell();
// Shows a line in the main window's status bar, where it stays until the
// next one or a menu hint replaces it: what a command did, said without a box.
void show_status(std::string_view text);

// ---------------------------------------------------------------- file choosers

enum class FileMode { Open, Save };
// filter: descriptions and patterns separated by '|' ("CSAMT/MT file|*.avg|").
// Returns the chosen path, or nothing for Cancel.
std::optional<std::string> select_file(FileMode mode, std::string_view filter, std::string_view title,
                                       std::string_view start_path);
std::optional<std::string> select_directory(std::string_view title, std::string_view start_dir);

}  // namespace kit
