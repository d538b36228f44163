#include "kit/display_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace kit {

std::uint64_t DisplayList::new_revision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void DisplayList::renew() { revision_ = new_revision(); }

void DisplayList::clear(std::int32_t background) {
    commands_.clear();
    background_ = background;
    renew();
}

namespace {

bool is_xor(const Command& c) { return c.state.mode == PlotMode::Xor; }

}  // namespace

void DisplayList::add(Command command) {
    if (is_xor(command)) {
        auto twin = std::find(commands_.rbegin(), commands_.rend(), command);
        if (twin != commands_.rend()) {
            const auto at = commands_.erase(std::next(twin).base());
            if (!std::all_of(at, commands_.end(), is_xor)) renew();
            return;
        }
        commands_.push_back(std::move(command));
        return;
    }
    commands_.push_back(std::move(command));
    renew();
}

std::size_t DisplayList::xor_tail() const {
    std::size_t i = commands_.size();
    while (i > 0 && is_xor(commands_[i - 1])) --i;
    return i;
}

void DisplayList::set_reference(Size size) {
    if (size.width == reference_.width && size.height == reference_.height) return;
    reference_ = size;
    renew();
}

namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    if (s == "-0.0000") s = "0.0000";
    return s;
}

std::string colour(std::int32_t packed) {
    return "rgb(" + std::to_string(packed & 0xFF) + "," + std::to_string((packed >> 8) & 0xFF) + "," +
           std::to_string((packed >> 16) & 0xFF) + ")";
}

const char* shape_name(Shape s) {
    switch (s) {
        case Shape::Polyline: return "polyline";
        case Shape::Polygon: return "polygon";
        case Shape::Rectangle: return "rectangle";
        case Shape::Circle: return "circle";
        case Shape::Marker: return "marker";
        case Shape::Arrow: return "arrow";
        case Shape::Text: return "text";
    }
    return "?";
}

const char* style_name(LineStyle s) {
    switch (s) {
        case LineStyle::Dotted: return "dotted";
        case LineStyle::Dashed: return "dashed";
        case LineStyle::DashDot: return "dashdot";
        default: return "solid";
    }
}

}  // namespace

std::string describe(const Command& c) {
    const GraphicsState& st = c.state;
    std::string s = shape_name(c.shape);
    s += " " + colour(st.colour);
    if (c.shape == Shape::Text) {
        s += " font " + st.font_family + " " + num(st.char_width) + "x" + num(st.char_height);
        if (st.bold) s += " bold";
        if (st.italic) s += " italic";
        s += st.justify == Justify::Left ? " left" : st.justify == Justify::Centre ? " centre" : " right";
        s += " angle " + num(st.angle);
    } else {
        if (st.line_style != LineStyle::Solid) s += std::string(" ") + style_name(st.line_style);
        if (st.line_width != 1.0) s += " width " + num(st.line_width);
    }
    if ((c.shape == Shape::Polygon || c.shape == Shape::Rectangle || c.shape == Shape::Circle) &&
        st.fill == Fill::Solid)
        s += " filled";
    if (st.mode == PlotMode::Xor) s += " xor";
    if (st.clip.on)
        s += " clip " + num(st.clip.lo.x) + "," + num(st.clip.lo.y) + "," + num(st.clip.hi.x) + "," + num(st.clip.hi.y);
    if (c.shape == Shape::Marker) s += " shape " + std::to_string(c.marker);
    if (c.shape == Shape::Marker || c.shape == Shape::Circle || c.shape == Shape::Arrow) s += " size " + num(c.size);
    s += " :";
    for (const Point& p : c.points) s += " " + num(p.x) + "," + num(p.y);
    if (c.shape == Shape::Text) s += " \"" + c.text + "\"";
    return s;
}

std::string describe(const DisplayList& list) {
    std::string s = "background " + colour(list.background()) + "\n";
    for (const Command& c : list.commands()) s += describe(c) + "\n";
    return s;
}

}  // namespace kit
