// The retained picture of one window: every drawing command in window
// fractions (0..1, origin lower left) together with the graphics state it was
// drawn with, so that a renderer can replay it at any pixel size (the window
// on every paint, a PNG hardcopy at its own size).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit {

inline constexpr std::int32_t PackedWhite = 0xFFFFFF;
inline constexpr std::int32_t PackedBlack = 0;

struct Point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point&) const = default;
};

// A clip rectangle in window fractions; a command draws only inside it when on.
struct Clip {
    bool on = false;
    Point lo;
    Point hi{1.0, 1.0};
    bool operator==(const Clip&) const = default;
};

// Everything that decides how a command looks. Sizes that scale with the
// picture are fractions of the window: text heights of its height, text and
// marker widths and circle radii of its width. Line widths are pixels of the
// window the command was drawn in (see DisplayList::reference).
struct GraphicsState {
    std::int32_t colour = PackedBlack;  // red + 256 green + 65536 blue
    LineStyle line_style = LineStyle::Solid;
    double line_width = 1.0;
    Fill fill = Fill::Hollow;
    PlotMode mode = PlotMode::Normal;
    std::string font_family = "Arial";
    double char_width = 0.01;
    double char_height = 0.02;
    bool bold = false;
    bool italic = false;
    Justify justify = Justify::Left;
    double angle = 0.0;  // degrees anticlockwise
    Clip clip;
    bool operator==(const GraphicsState&) const = default;
};

enum class Shape {
    Polyline,   // points joined in order
    Polygon,    // closed; filled or hollow by state.fill
    Rectangle,  // two opposite corners; filled or hollow by state.fill
    Circle,     // centre; radius `size` (fraction of the window width)
    Marker,     // centre; `marker` shape, `size` across (fraction of the window width)
    Arrow,      // tail and head; head length `size` as a fraction of the arrow's length
    Text,       // anchor at the bottom of the text line, justified by state.justify
};

struct Command {
    Shape shape = Shape::Polyline;
    GraphicsState state;
    std::vector<Point> points;
    double size = 0.0;
    int marker = 0;
    std::string text;
    bool operator==(const Command&) const = default;
};

class DisplayList {
public:
    // Empties the list; the window shows `background` only.
    void clear(std::int32_t background = PackedWhite);
    // Appends a command. An exclusive-or command identical to one already in
    // the list erases that one instead, as drawing it twice on the screen would.
    void add(Command command);

    const std::vector<Command>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    std::int32_t background() const { return background_; }

    // Pixel size of the window when the commands were drawn; a renderer scales
    // line widths by the ratio of its own width to this one.
    Size reference() const { return reference_; }
    void set_reference(Size size);

    // A number that every change of the list renews, to one no list had
    // before, but for drawing and erasing exclusive-or commands at its end (a
    // zoom box, a cursor); a copy keeps it. A picture painted from the
    // commands before xor_tail() stays true while the number is the same.
    std::uint64_t revision_before_xor_tail() const { return revision_; }
    // Where the trailing run of exclusive-or commands begins.
    std::size_t xor_tail() const;

private:
    void renew();

    std::vector<Command> commands_;
    std::int32_t background_ = PackedWhite;
    Size reference_{640, 480};
    std::uint64_t revision_ = new_revision();

    static std::uint64_t new_revision();
};

// One line per command with its geometry and the state that shows, numbers
// rounded to four decimals: the form golden display lists are compared in.
std::string describe(const DisplayList& list);
std::string describe(const Command& command);

}  // namespace kit
