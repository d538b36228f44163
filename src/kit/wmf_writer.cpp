/*
 * Turns a display list into the bytes of a placeable 16-bit metafile. write_wmf chooses the
 * resolution, records the page setup and the background, then hands the page's strokes in order to
 * a Metafile. That object remembers the pen, brush, font, mode and text settings, so a setting is
 * recorded again only when it changes. Records gather in memory because the headers hold sizes and
 * an object count known only after the last stroke, so writing to the stream has to be the final
 * step.
 */
#include "kit/wmf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/page_geometry.h"

namespace kit {
namespace {

// Record functions of the metafile format (MS-WMF).
enum : std::uint16_t {
    MetaEof = 0x0000,
    MetaSetBkMode = 0x0102,
    MetaSetMapMode = 0x0103,
    MetaSetRop2 = 0x0104,
    MetaSetPolyFillMode = 0x0106,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaDeleteObject = 0x01F0,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaTextOut = 0x0521,
};

constexpr std::uint16_t MapAnisotropic = 8;
constexpr std::uint16_t Transparent = 1;
constexpr std::uint16_t Winding = 2;
constexpr std::uint16_t CopyPen = 13;
constexpr std::uint16_t XorPen = 7;
constexpr std::uint16_t PenSolid = 0, PenDash = 1, PenDot = 2, PenDashDot = 3, PenNull = 5;
constexpr std::uint16_t BrushSolid = 0, BrushNull = 1;
constexpr std::uint16_t AlignLeft = 0, AlignRight = 2, AlignCentre = 6, AlignBottom = 8;

using Words = std::vector<std::uint16_t>;

std::uint16_t word(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(v)); }

Words colourref(std::int32_t packed) {
    const auto v = static_cast<std::uint32_t>(packed & 0xFFFFFF);
    return {static_cast<std::uint16_t>(v & 0xFFFF), static_cast<std::uint16_t>(v >> 16)};
}

// Text as the format stores it: bytes, padded to whole words.
Words packed_bytes(std::string s) {
    // The loop below reads bytes in pairs, so an odd length needs this extra zero. The first byte
    // of a pair is the low one: "abc" gives 0x6261, 0x0063.
    if (s.size() % 2) s.push_back('\0');
    Words w;
    for (std::size_t i = 0; i < s.size(); i += 2)
        w.push_back(
            static_cast<std::uint16_t>(static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + 1]) << 8));
    return w;
}

class Metafile {
public:
    // line_scale_ takes line widths from the reference page to logical units: 6120 units across a
    // reference 1224 wide gives 5.0. A reference without width leaves it at 1.
    Metafile(Size page, int resolution, Size reference)
        : width_(page.width * resolution), height_(page.height * resolution) {
        line_scale_ = reference.width > 0 ? static_cast<double>(width_) / reference.width : 1.0;
    }

    int width() const { return width_; }
    int height() const { return height_; }

    void record(std::uint16_t function, const Words& params) {
        // Sizes count 16-bit words, including the two of the size itself and the function: a
        // record with 2 parameters has size 5. The largest is kept for the header.
        const std::uint32_t size = 3 + static_cast<std::uint32_t>(params.size());
        body_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
        body_.push_back(static_cast<std::uint16_t>(size >> 16));
        body_.push_back(function);
        body_.insert(body_.end(), params.begin(), params.end());
        max_record_ = std::max(max_record_, size);
    }

    // Window fractions to logical coordinates (y down), held well inside 16 bits.
    int x(double fx) const { return static_cast<int>(std::lround(std::clamp(fx, -0.5, 1.5) * width_)); }
    int y(double fy) const { return static_cast<int>(std::lround((1.0 - std::clamp(fy, -0.5, 1.5)) * height_)); }

    void points(std::uint16_t function, const std::vector<Point>& pts) {
        // The point count comes first, then x before y, the reverse of the order in the move,
        // line, text and window records.
        Words w = {word(static_cast<int>(pts.size()))};
        for (const Point& p : pts) {
            w.push_back(word(x(p.x)));
            w.push_back(word(y(p.y)));
        }
        record(function, w);
    }

    // Without a stroke the null pen is selected, so a polygon is filled but gets no outline. A
    // solid width is scaled and rounded, never below 1: 0.5 at a scale of 5.0 is 2.5, stored as 3.
    void pen(const GraphicsState& st, bool stroke) {
        std::uint16_t style = PenNull;
        if (stroke) {
            switch (st.line_style) {
                case LineStyle::Dotted: style = PenDot; break;
                case LineStyle::Dashed: style = PenDash; break;
                case LineStyle::DashDot: style = PenDashDot; break;
                default: style = PenSolid; break;
            }
        }
        // Patterned pens are one unit wide; GDI draws wider ones solid.
        const int width =
            style == PenSolid ? std::max(1, static_cast<int>(std::lround(st.line_width * line_scale_))) : 1;
        Words w = {style, word(width), 0};
        const Words c = colourref(st.colour);
        w.insert(w.end(), c.begin(), c.end());
        use(MetaCreatePenIndirect, w, pen_);
    }

    void brush(const GraphicsState& st, bool fill) {
        Words w = {fill ? BrushSolid : BrushNull};
        const Words c = colourref(st.colour);
        w.insert(w.end(), c.begin(), c.end());
        w.push_back(0);
        use(MetaCreateBrushIndirect, w, brush_);
    }

    void font(const GraphicsState& st) {
        const int height = std::max(1, static_cast<int>(std::lround(st.char_height * height_)));
        const int width = std::max(1, static_cast<int>(std::lround(st.char_width * width_)));
        const int angle = static_cast<int>(std::lround(st.angle * 10.0));
        Words w = {word(height),
                   word(width),
                   word(angle),
                   word(angle),
                   word(st.bold ? 700 : 400),
                   static_cast<std::uint16_t>(st.italic ? 1 : 0),
                   0,
                   0,
                   0};
        // The name field holds 32 bytes with its terminating zero, so 31 characters are kept. Only
        // the bytes in use are written: "Arial" takes 3 words.
        std::string face = st.font_family.substr(0, 31);
        face.push_back('\0');
        const Words f = packed_bytes(face);
        w.insert(w.end(), f.begin(), f.end());
        use(MetaCreateFontIndirect, w, font_);
    }

    void mode(PlotMode m) {
        const int rop = m == PlotMode::Xor ? XorPen : CopyPen;
        if (rop_ == rop) return;
        record(MetaSetRop2, {word(rop)});
        rop_ = rop;
    }

    void text_colour(std::int32_t packed) {
        if (text_colour_ == (packed & 0xFFFFFF)) return;
        record(MetaSetTextColor, colourref(packed));
        text_colour_ = packed & 0xFFFFFF;
    }

    void text_align(int align) {
        if (text_align_ == align) return;
        record(MetaSetTextAlign, {word(align)});
        text_align_ = align;
    }

    // Call after the last record, since the sizes come from body_. The header states 72 *
    // resolution units per inch, 720 at resolution 10, which gives the page its physical size.
    void write(std::ostream& out, int resolution) const {
        auto put16 = [&](std::uint16_t v) {
            const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
            out.write(b, 2);
        };
        auto put32 = [&](std::uint32_t v) {
            put16(static_cast<std::uint16_t>(v & 0xFFFF));
            put16(static_cast<std::uint16_t>(v >> 16));
        };
        // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
        const std::uint16_t header[10] = {
            0xCDD7, 0x9AC6, 0, 0, 0, word(width_), word(height_), static_cast<std::uint16_t>(72 * resolution), 0, 0};
        std::uint16_t checksum = 0;
        for (std::uint16_t h : header) checksum ^= h;
        for (std::uint16_t h : header) put16(h);
        put16(checksum);
        // Metafile header: memory metafile, 9 words, version 3.0.
        const std::uint32_t total = 9 + static_cast<std::uint32_t>(body_.size()) + 3;
        // total counts words of the standard metafile: its 9-word header, the body and the 3-word
        // end record, but not the placeable header ahead of it.
        put16(1);
        put16(9);
        put16(0x0300);
        put32(total);
        put16(static_cast<std::uint16_t>(slots_));
        put32(std::max<std::uint32_t>(max_record_, 3));
        put16(0);
        for (std::uint16_t w : body_) put16(w);
        put32(3);
        put16(MetaEof);
    }

private:
    // slot is the object's index in the player's table, -1 before the first selection; params are
    // kept to recognise a repeated request.
    struct Selected {
        int slot = -1;
        Words params;
    };

    // Creates and selects an object unless the same one is selected, then
    // deletes the one it replaces: at most four objects ever exist.
    void use(std::uint16_t create, const Words& params, Selected& current) {
        if (current.slot >= 0 && current.params == params) return;
        // Playback gives a new object the lowest free slot, so the same choice has to be made
        // here. With pen, brush and font in 0, 1 and 2, a new pen takes 3 and frees 0, and the
        // next change takes 0.
        int slot = 0;
        while (slot == pen_.slot || slot == brush_.slot || slot == font_.slot) ++slot;
        record(create, params);
        record(MetaSelectObject, {word(slot)});
        // The old object goes only after the new one is selected, because GDI does not delete an
        // object that is in use.
        if (current.slot >= 0) record(MetaDeleteObject, {word(current.slot)});
        current = {slot, params};
        slots_ = std::max(slots_, slot + 1);
    }

    int width_;
    int height_;
    double line_scale_ = 1.0;
    Words body_;
    std::uint32_t max_record_ = 0;
    Selected pen_, brush_, font_;
    int slots_ = 1;
    // -1 matches no real setting, so the first call of mode(), text_colour() and text_align()
    // always records.
    int rop_ = -1;
    long text_colour_ = -1;
    int text_align_ = -1;
};

// The command must have a point: points[0] is the anchor, at the bottom of the text and at its
// left, centre or right by justify.
void label(Metafile& m, const Command& c) {
    const GraphicsState& st = c.state;
    m.font(st);
    m.text_colour(st.colour);
    const int justify = st.justify == Justify::Centre  ? AlignCentre
                        : st.justify == Justify::Right ? AlignRight
                                                       : AlignLeft;
    m.text_align(AlignBottom | justify);
    // The count is the text's own bytes, without the padding, and must keep the same 4000 limit as
    // the substr below.
    Words w = {word(static_cast<int>(std::min<std::size_t>(c.text.size(), 4000)))};
    const Words t = packed_bytes(c.text.substr(0, 4000));
    w.insert(w.end(), t.begin(), t.end());
    w.push_back(word(m.y(c.points[0].y)));
    w.push_back(word(m.x(c.points[0].x)));
    m.record(MetaTextOut, w);
}

}  // namespace

int wmf_resolution(Size page) {
    // The floor of 1 avoids a division by zero. A side of 792 gives 20, cut to 10; 2000 gives 8;
    // above 16000 the quotient is 0, raised to 1.
    const int largest = std::max({page.width, page.height, 1});
    return std::clamp(16000 / largest, 1, 10);
}

void write_wmf(std::ostream& out, const DisplayList& list, Size page) {
    const int resolution = wmf_resolution(page);
    Metafile m(page, resolution, list.reference());
    m.record(MetaSetMapMode, {MapAnisotropic});
    m.record(MetaSetWindowOrg, {0, 0});
    m.record(MetaSetWindowExt, {word(m.height()), word(m.width())});
    m.record(MetaSetBkMode, {Transparent});
    m.record(MetaSetPolyFillMode, {Winding});
    GraphicsState background;
    background.colour = list.background();
    m.mode(PlotMode::Normal);
    m.pen(background, false);
    m.brush(background, true);
    m.points(MetaPolygon, {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}});
    for (const PageStroke& s : page_strokes(list, page.width, page.height)) {
        const GraphicsState& st = s.command->state;
        m.mode(st.mode);
        switch (s.kind) {
            case PageStroke::Kind::Line:
                m.pen(st, true);
                // A single segment as a move and a line, as players expect it.
                if (s.points.size() == 2) {
                    m.record(MetaMoveTo, {word(m.y(s.points[0].y)), word(m.x(s.points[0].x))});
                    m.record(MetaLineTo, {word(m.y(s.points[1].y)), word(m.x(s.points[1].x))});
                } else {
                    m.points(MetaPolyline, s.points);
                }
                break;
            case PageStroke::Kind::Area:
                // An area that is not outlined gets the null pen; otherwise the outline has the
                // fill's colour.
                m.pen(st, s.outlined);
                m.brush(st, true);
                m.points(MetaPolygon, s.points);
                break;
            case PageStroke::Kind::Label: label(m, *s.command); break;
        }
    }
    m.write(out, resolution);
}

}  // namespace kit
